/*
 * Takes a sample field through the table window to its graph by the same clicks a user makes. Each
 * step needs the window left by the one before, and null reports that the chain broke.
 */
#include "testsupport.h"

#include "app/mainfrm.h"
#include "samplefield.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QTest>

#include <algorithm>

CDependTable* openTable(CMainFrame* frame, const SampleField& field)
{
    return openTable(frame, field.problems);
}

CGraf* analyseField(CMainFrame* frame, const SampleField& field)
{
    return openTable(frame, field) ? pressAnalyse(frame, field) : nullptr;
}

CGraf* fifteenProblemGraph(CMainFrame* frame)
{
    if (!sizeWorkClients(frame, QSize(1000, 700)))
        return nullptr;
    CGraf* graf = analyseField(frame, FifteenProblems());
    // Both checks matter: all fifteen vertices must exist, and the graph must have been painted,
    // before a caller may use it.
    return graf && graf->Points().size() == std::size_t(15) && graphPainted(graf) ? graf : nullptr;
}

CGraf* pressAnalyse(CMainFrame* frame, const SampleField& field)
{
    CDependTable* table = frame->m_pDependTable;
    if (!table)
        return nullptr;
    // Items: 1 is "-->" (the row influences the column), 2 is "<--".
    for (const auto& [from, to] : field.influences) {
        // For {2, 3} the cell is row 3, column 2 with item 2.
        if (!pickCell(table, std::max(from, to), std::min(from, to), from > to ? 1 : 2))
            return nullptr;
    }
    click(table->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
    return frame->m_pGraf;
}
