#pragma once

#include <string>
#include <vector>

class CDocument;
class QWidget;

// What the user does to the list of problems, whichever window or key asks:
// each edit one step of the document's undo stack, with the row it concerns
// brought into sight when it is undone or made again. Questions and words to
// the user belong to the given window. Rows are counted from 0.
class CProblemListEditor {
public:
    CProblemListEditor(CDocument& document, QWidget& owner);

    // ADD: an empty row after the last.
    void Add();
    // FINISH: every row locked and taken over as the list.
    void Finish();
    // The first line goes into row k, each further one into a row added
    // after the last, as far as the field's size allows; the user learns
    // what did not fit.
    void PasteList(int k, const std::vector<std::string>& lines);
    // An empty row in front of row k; false when the field is full or there is no such place.
    bool Insert(int k);
    bool CanInsert() const;
    // Whether the user, told what goes with it, wants row k deleted.
    bool ConfirmDelete(int k) const;
    void Delete(int k);
    // Row k changes places with its neighbour (step −1 or 1); false when it cannot.
    bool Move(int k, int step);
    bool CanMove(int k, int step) const;

private:
    int RowCount() const;

    CDocument& m_document;
    QWidget& m_owner;
};
