#pragma once

#include "analysis/cdot.h"

#include <QStringList>

#include <utility>
#include <vector>

// A field of fifteen problems of a small firm with 24 influences, cycles
// among them, six root problems: what the graph tests and screenshots show.
struct SampleField {
    QStringList problems;
    // (influencing, influenced), problem numbers from 1.
    std::vector<std::pair<int, int>> influences;
};
const SampleField& FifteenProblems();
