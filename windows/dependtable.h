#pragma once

#include "analysis/collectdots.h"
#include "field/problemfield.h"
#include "windows/workwindow.h"

#include <QFont>
#include <QRect>
#include <QStringList>

#include <vector>

class CDependCell;
class CDependCombo;
class CMyButton;
class CTableField;

// The table in which the user says which problem influences which.
class CDependTable : public CWorkWindow, public CCellSource {
    Q_OBJECT
public:
    explicit CDependTable(CSharedState& frame);
    ~CDependTable() override;

    int GetProblemCount() const override { return static_cast<int>(m_TableProblems.size()); }
    // 1 <= column < row <= n.
    std::string_view GetCellText(int row, int column) const override;
    // The window's own copy of the problem list, taken when it opened.
    const QStringList& TableProblems() const { return m_TableProblems; }

    void OnCommand(int command) override;

    // The window's part of a saved field. A table made for the saved part's
    // problems is filled again from it.
    void WriteField(CProblemField& field) const;
    void ReadField(const CProblemField::Table& table);

    // The drop-down cell of a row and a column (from 1, column < row).
    CDependCell* DropDownCell(int row, int column) const;
    // Where the cell of a row and a column stands in the client area now,
    // scrolled; on and above the diagonal it is a blank box drawn there.
    QRect CellRect(int row, int column) const;
    CTableField* CornerField() const { return m_Heads.front(); }
    CTableField* ColumnHead(int column) const;
    CTableField* RowHead(int row) const;
    CTableField* TitleField() const { return m_pTitle; }
    CTableField* HelpField() const { return m_pHelp; }

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(QPainter& painter) override;
    void showEvent(QShowEvent* event) override;
    void OnClose() override;
    void OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition) override;

private:
    std::size_t CellIndex(int row, int column) const;

    QRect m_rcClient;
    QFont m_fontTitle;
    QFont m_fontText;
    CMyButton* m_pBtnSwitch = nullptr;
    CMyButton* m_pBtnAnalyse = nullptr;
    CTableField* m_pHelp = nullptr;
    CTableField* m_pTitle = nullptr;
    CDependCombo* m_pCombo = nullptr;
    QStringList m_TableProblems;
    // n × n, row by row: drop-down cells below the diagonal, null where the
    // blank boxes are drawn.
    std::vector<CDependCell*> m_Cells;
    // The corner, the column heads 1 … n, the row heads 1 … n.
    std::vector<CTableField*> m_Heads;
    int m_nTableWidth = 0;
    int m_nTableHeight = 0;
    int m_nHScrollPos = 0;
    int m_nVScrollPos = 0;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
};
