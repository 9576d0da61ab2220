#pragma once

#include "analysis/cdot.h"

#include <QStringList>

#include <utility>
#include <vector>

class CDependTable;
class CMainFrame;
class CGraf;

// A field of fifteen problems of a small firm with 24 influences, cycles
// among them, six root problems: what the graph tests and screenshots show.
struct SampleField {
    QStringList problems;
    // (influencing, influenced), problem numbers from 1.
    std::vector<std::pair<int, int>> influences;
};
const SampleField& FifteenProblems();

// Types nothing: sets the problem list and opens the table.
CDependTable* openTable(CMainFrame* frame, const SampleField& field);
// Sets the table's cells and presses ANALYSE. The graph window it opens, or null.
CGraf* pressAnalyse(CMainFrame* frame, const SampleField& field);
// Both.
CGraf* analyseField(CMainFrame* frame, const SampleField& field);
// The fifteen problems analysed in a 1000 x 700 client, the vertices placed.
CGraf* fifteenProblemGraph(CMainFrame* frame);
