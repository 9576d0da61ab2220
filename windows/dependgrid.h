#pragma once

#include "field/problemfield.h"

#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <string_view>

class CDependCombo;
class CWorkWindow;

// The item text of a pick, as the cell shows it.
std::string_view PickText(Pick pick);

// What the cells ask of the table window they stand in.
class CDependGridHost {
public:
    virtual int GetProblemCount() const = 0;
    // Problem k (1 … n) of the table; empty outside it.
    virtual QString TableProblem(int k) const = 0;
    virtual const CPicks& Picks() const = 0;
    // A group field's votes, shown in the cells; null for one person's table.
    virtual const CProblemField::Group* GroupPart() const = 0;
    virtual void SetPick(int row, int column, Pick pick) = 0;
    virtual void ScrollIntoView(int row, int column) = 0;
    // The window itself: its colours and its client area.
    virtual const CWorkWindow& Window() const = 0;

protected:
    ~CDependGridHost() = default;
};

// The cells of the dependency table in one widget that paints them from the
// table's picks: the blank boxes on and above the diagonal, and below it the
// drop-down cells, drawn as a combo box draws itself. The table's one real
// combo box stands over the cell the user works in. The cells take the
// keyboard: keys move between the drop-down cells and set them.
class CDependGrid : public QWidget {
    Q_OBJECT
public:
    CDependGrid(CDependGridHost& table, QWidget* parent);

    CDependCombo* Combo() const { return m_pCombo; }
    int ProblemCount() const;

    // Where a cell stands in this widget, 139 × 60, and where its drop-down
    // field shows at the top of it.
    static QRect CellPlace(int row, int column);
    QRect DropDownPlace(int row, int column) const;
    // The drop-down cell at a point of this widget; false where there is none.
    bool DropDownAt(const QPoint& point, int& row, int& column) const;

    // The drop-down cell the user works in; the combo box stands over it once
    // the user has come to the cells.
    int CurrentRow() const { return m_nRow; }
    int CurrentColumn() const { return m_nColumn; }
    // Makes a drop-down cell the current one and scrolls the table so that it is in sight.
    void SetCurrentCell(int row, int column);
    // The cells have the keyboard, or the list of the current one is open.
    bool HoldsKeyboard() const;
    void OpenList();

    // Brings the keyboard to the next pair after the current one, row by row
    // and round, that the votes left open and the group has not settled; false when none is.
    bool GoToNextDispute();

    // A pick was set: the cell is drawn again and a screen reader told.
    void OnPickChanged(int row, int column);
    // Every pick was set at once.
    void OnPicksReplaced();

    // The drop-down cells counted row by row from 0, as the analysis reads them.
    static int CellIndex(int row, int column);
    static void CellOfIndex(int index, int& row, int& column);
    // What a screen reader tells of a drop-down cell.
    QString CellName(int row, int column) const;
    QString CellValue(int row, int column) const;
    QString CellDescription(int row, int column) const;

signals:
    // The keyboard came to the cells, left them, or moved to another cell.
    void KeyboardCellChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void MoveTo(int row, int column, bool scroll);
    // What a pick changes in the cell: the drop-down field, or in a group's table the whole cell.
    QRect ChangedPlace(int row, int column) const;
    void PlaceCombo();
    bool NextCell(int& row, int& column) const;
    bool PreviousCell(int& row, int& column) const;
    void SetHover(const QPoint& point);
    void TellScreenReader(int type, int row, int column);

    CDependGridHost& m_table;
    CDependCombo* m_pCombo = nullptr;
    int m_nComboHeight = 0;
    int m_nRow = 2;
    int m_nColumn = 1;
    // The drop-down cell under the pointer (row 0: none) and the part of it.
    int m_nHoverRow = 0;
    int m_nHoverColumn = 0;
    QStyle::SubControl m_hoverControl = QStyle::SC_None;
};
