#pragma once

#include "field/problemfield.h"
#include "report/structurefacts.h"
#include "windows/workwindow.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CGraf;
class CNotice;
class CStructureChart;
class CStructureTable;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// «Структура поля»: the structural analysis of the last analysis of the
// field. The influence–dependence chart beside the table of problems, their
// loops and their levels; a problem chosen in the chart or the table is
// chosen in the other and on the graph too, a loop chosen is emphasised
// there. When the field changes afterwards it says so until brought up to date.
class CStructureWindow : public CWorkWindow {
    Q_OBJECT
public:
    CStructureWindow(CSharedState& frame, CDocument& document);

    // The analysis the window shows, of problems 1 … n of the graph as computed.
    const CStructureFacts& Facts() const { return m_facts; }
    // Tells whether the field changed since the structure was computed.
    bool SaysOutdated() const;

    // «Обновить»: a new analysis where the table changed since the last one,
    // then the structure computed again.
    void Refresh();
    // «Сохранить отчёт о структуре...».
    void SaveReport();

    CStructureChart* Chart() const { return m_pChart; }
    CStructureTable* Table() const { return m_pTable; }
    QListWidget* LoopList() const { return m_pLoops; }
    QListWidget* LevelList() const { return m_pLevels; }
    QTabWidget* Parts() const { return m_pParts; }
    QPushButton* RefreshButton() const { return m_pRefresh; }
    QPushButton* ReportButton() const { return m_pReport; }
    QRadioButton* IndirectSwitch() const { return m_pIndirect; }

protected:
    bool OnCreate() override;

private:
    void BuildControls();
    // The facts of the model's graph as it is now, every part filled from them.
    void Compute();
    void UpdateOutdated();
    // The graph window when it shows the analysis this window computed.
    CGraf* SameGraf() const;
    void SelectOnGraf(int k) const;
    void OnLoopChosen(int row);
    void OnLoopActivated(int row);
    std::vector<std::pair<int, int>> LoopArcs(int row) const;

    // What the structure was computed from.
    CProblemList m_problems;
    std::vector<CDot> m_dots;
    CStructureFacts m_facts;

    QLabel* m_pSummary = nullptr;
    QPushButton* m_pRefresh = nullptr;
    QPushButton* m_pReport = nullptr;
    QRadioButton* m_pDirect = nullptr;
    QRadioButton* m_pIndirect = nullptr;
    CStructureChart* m_pChart = nullptr;
    QTabWidget* m_pParts = nullptr;
    CStructureTable* m_pTable = nullptr;
    QLabel* m_pStability = nullptr;
    QLabel* m_pLoopSummary = nullptr;
    QListWidget* m_pLoops = nullptr;
    QListWidget* m_pLevels = nullptr;
    CNotice* m_pOutdated = nullptr;
};
