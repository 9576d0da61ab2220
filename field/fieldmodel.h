#pragma once

#include "field/problemfield.h"

#include <QObject>

#include <string>
#include <unordered_map>
#include <vector>

// One text of the field that the user types in place: a problem's row, or a
// title, help text or head of a window.
struct CTextSlot {
    enum class Kind { Row, EntryTitle, EntryHelp, TableTitle, TableHelp, TableHead };
    Kind kind = Kind::Row;
    // The problem of a row; the head's place for a head (0 the corner, then
    // the column heads, then the row heads).
    ProblemId id = 0;
    friend bool operator==(const CTextSlot&, const CTextSlot&) = default;
};

// The problem field and what changes in it; the document holds it with the
// undo stack its setters are run by. The work windows are views of it: they
// read it, send their edits as commands on that stack and repaint from what
// it says changed. Saving, the autosave, the report and the analysis read it.
class CFieldModel : public QObject {
    Q_OBJECT
public:
    // Table holds a group field's group part too.
    enum Part { Committed = 1, Entry = 2, Table = 4, Graph = 8 };
    Q_DECLARE_FLAGS(Parts, Part)

    const CProblemField& Field() const { return m_field; }
    // The whole field replaced: a field opened or made anew.
    void Reset(CProblemField field);
    // The given parts taken from another state of the field, as undo and redo do.
    void ReplaceParts(Parts parts, const CProblemField& from);

    std::optional<std::string> Text(const CTextSlot& slot) const;
    // An empty window text shows what the window gave it.
    void SetText(const CTextSlot& slot, const std::optional<std::string>& text);
    // 1 <= column < row <= n of the table.
    void SetPick(int row, int column, Pick pick);
    // A group field's settlement of the pair, or none; the table shows what follows.
    void SetSettlement(int row, int column, std::optional<Pick> settlement);
    void SetPositions(std::vector<CPoint> positions);

    // The list TABLE takes over now.
    std::span<const CProblem> ListForTable() const { return ::ListForTable(m_field); }
    // The table's place (1 … n) of a problem, 0 when it is not in the table.
    int TablePlace(ProblemId id) const;
    // The table no longer shows the list as it is now.
    bool IsTableOutdated() const;
    // The graph no longer shows the table as it is now, or the table the list.
    bool IsGraphOutdated() const;

    // Asks the views to bring into sight what an undo or redo changed.
    void Reveal(Part part, int first, int second = 0);

signals:
    void reset();
    void partsChanged(CFieldModel::Parts parts);
    // A text the user types in place changed: by a step of its own, or with
    // the part it belongs to (after that part's partsChanged).
    void textChanged(const CTextSlot& slot);
    void pickChanged(int row, int column);
    void positionsChanged();
    // Any change of what the field holds.
    void changed();
    void revealRequested(CFieldModel::Part part, int first, int second);

private:
    std::optional<std::string>* TextPlace(const CTextSlot& slot);
    // The texts that the parts taken from another state change, rows that stay by their problem.
    std::vector<CTextSlot> TextsChangedBy(Parts parts, const CProblemField& from) const;
    // The place of a problem's row in the entry window, or the number of rows.
    std::size_t RowPlace(ProblemId id) const;
    void IndexRows();
    // Counts again how far the graph is behind the table; a pick then keeps the count.
    void CountGraphLag();
    // Whether the graph's entry for the cell differs from the table's.
    bool GraphDiffersAt(int row, int column) const;
    // The pick set with the graph's lag kept, no signal.
    void PutPick(int row, int column, Pick pick);

    CProblemField m_field;
    // Picks made since the analysis cost the user a frame each at hundreds of
    // problems when the graph was compared whole: the lag is kept instead.
    bool m_bGraphOfOtherList = false;
    std::size_t m_nCellsBehind = 0;
    // Every row's text is looked up each time the rows change; searched for,
    // thousands of rows made each ADD take seconds.
    std::unordered_map<ProblemId, std::size_t> m_rowPlaces;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CFieldModel::Parts)
