#pragma once

#include "analysis/collectdots.h"
#include "field/picks.h"
#include "field/problemfield.h"
#include "windows/dependgrid.h"
#include "windows/workwindow.h"

#include <QFont>
#include <QRect>
#include <QStringList>

#include <vector>

class CMyButton;
class CTableField;
class CGroupBar;
class CNotice;

// The table in which the user says which problem influences which.
class CDependTable : public CWorkWindow, public CCellSource, public CDependGridHost {
    Q_OBJECT
public:
    CDependTable(CSharedState& frame, CDocument& document);
    ~CDependTable() override;

    int GetProblemCount() const override { return static_cast<int>(Problems().size()); }
    // 1 <= column < row <= n.
    Pick GetCell(int row, int column) const override;
    // The item the cell shows; 1 <= column < row <= n.
    std::string_view GetCellText(int row, int column) const;
    // Of the problem list as it was when TABLE was pressed, as the model keeps it.
    QString TableProblem(int k) const override;

    // What the drop-down cells show: the model's table.
    const CPicks& Picks() const override;
    const CProblemField::Group* GroupPart() const override;
    // The user picks an item in a cell: one step of the undo stack.
    void SetPick(int row, int column, Pick pick) override;

    // «Связей: m из k»: pairs picked as an influence, all pairs; while a
    // cell holds the keyboard, its row's and its column's problems too.
    QString StatusText() const override;

    // Tells whether the list changed since TABLE, over the table.
    bool SaysOutdated() const;

    // Where the cell of a row and a column stands in the client area now,
    // scrolled: a drop-down cell below the diagonal, a blank box elsewhere.
    QRect CellRect(int row, int column) const;
    // Scrolls the least that brings the whole cell into sight.
    void ScrollIntoView(int row, int column) override;
    const CWorkWindow& Window() const override { return *this; }
    // The cells, drawn in one widget.
    CDependGrid* Grid() const { return m_pGrid; }
    // The heads, each made when it first comes into sight or is asked for.
    CTableField* CornerField() { return Head(0); }
    CTableField* ColumnHead(int column) { return Head(column); }
    CTableField* RowHead(int row) { return Head(GetProblemCount() + row); }
    CTableField* TitleField() const { return m_pTitle; }
    // The share, the next dispute and the participants of a group field's table; null for one person's.
    CGroupBar* GroupBar() const { return m_pGroupBar; }
    CTableField* HelpField() const { return m_pHelp; }

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(QPainter& painter) override;
    void OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition) override;
    // Tab in a text field of the table goes to the cells.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The model's table, as TABLE took the list over.
    const CProblemList& Problems() const;
    // Head 0 is the corner, 1 … n the column heads, n + 1 … 2n the row heads.
    CTableField* Head(int index);
    QRect HeadPlace(int index) const;
    void MakeHeadsInSight();
    void OnPickChanged(int row, int column);
    void UpdateOutdated();
    void MakeGroupBar();
    // Problem k's text on one line, cut when long.
    QString StatusProblem(int k) const;

    QRect m_rcClient;
    QFont m_fontTitle;
    QFont m_fontText;
    CMyButton* m_pBtnSwitch = nullptr;
    CMyButton* m_pBtnAnalyse = nullptr;
    CTableField* m_pHelp = nullptr;
    CTableField* m_pTitle = nullptr;
    CGroupBar* m_pGroupBar = nullptr;
    CDependGrid* m_pGrid = nullptr;
    CNotice* m_pOutdated = nullptr;
    // The corner, the column heads 1 … n, the row heads 1 … n; null until made.
    std::vector<CTableField*> m_Heads;
    int m_nTableWidth = 0;
    int m_nTableHeight = 0;
    int m_nHScrollPos = 0;
    int m_nVScrollPos = 0;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
};
