#pragma once

#include "field/fieldcompare.h"
#include "windows/workwindow.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QTabWidget;

// «Сравнить с...»: the open field beside another file, read as a list of
// differences: problems added and gone, pairs picked otherwise (each a
// click away from its cell), root problems gained and lost, problems whose
// class or level changed.
class CCompareWindow : public CWorkWindow {
    Q_OBJECT
public:
    struct CSides {
        std::string otherName;                 // the other file, as the user knows it
        std::vector<std::string> ours;         // our problem texts, problem k at k - 1
        std::vector<std::string> theirs;       // theirs
        CFieldComparison comparison;
    };
    CCompareWindow(CSharedState& frame, CDocument& document, CSides sides);

    const CFieldComparison& Comparison() const { return m_sides.comparison; }
    QLabel* Summary() const { return m_pSummary; }
    QTabWidget* Parts() const { return m_pParts; }
    QListWidget* ProblemList() const { return m_pProblems; }
    QListWidget* PairList() const { return m_pPairs; }
    QListWidget* StructureList() const { return m_pStructure; }

signals:
    // The user asks to see the cell of a pair in the dependency table.
    void cellRequested(int row, int column);

protected:
    bool OnCreate() override;

private:
    void Fill();
    void OnPairChosen(int row);

    CSides m_sides;
    QLabel* m_pSummary = nullptr;
    QTabWidget* m_pParts = nullptr;
    QListWidget* m_pProblems = nullptr;
    QListWidget* m_pPairs = nullptr;
    QListWidget* m_pStructure = nullptr;
};
