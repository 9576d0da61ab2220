#pragma once

#include "field/problemfield.h"

#include <QWidget>

#include <functional>

class CDocument;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;

// The row of a group field's table window over its cells: the share a pick
// needs to be the group's, the way to the next dispute, and the participants
// (renamed, removed, one more added). Each change is one step of the undo
// stack; the table is made again from it.
class CGroupBar : public QWidget {
    Q_OBJECT
public:
    // nextDispute: the window's command that goes to the next dispute.
    CGroupBar(CDocument& document, QAction* nextDispute, QWidget* parent);

    QComboBox* ShareChooser() const { return m_pShare; }
    QPushButton* ParticipantsButton() const { return m_pParticipants; }

signals:
    void addParticipantWanted();
    void agreementWanted();

private:
    void FillShares();
    void OnShareChosen(int index);
    void FillParticipants();
    void Rename(std::size_t p);
    void Remove(std::size_t p);
    // The step is pushed once the control that asked for it is done: it
    // remakes the window this bar stands in.
    void PushLater(const QString& text, std::function<CProblemField(const CProblemField&)> edit);

    CDocument& m_document;
    QComboBox* m_pShare = nullptr;
    QPushButton* m_pParticipants = nullptr;
    QMenu* m_pMenu = nullptr;
};
