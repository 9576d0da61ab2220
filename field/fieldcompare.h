#pragma once

#include "analysis/agreement.h"
#include "analysis/micmac.h"
#include "field/picks.h"

#include <string>
#include <vector>

// One side of a comparison: a table's problem texts (problem k at k - 1) and its picks.
struct CComparedTable {
    std::vector<std::string> problems;
    CPicks picks;
};

// For each of our problems, the number of the same problem in their list, or
// 0 when they lack it, matched by text as the group's merge matches them.
std::vector<int> MatchProblems(const std::vector<std::string>& ours, const std::vector<std::string>& theirs);

// A pair of problems both tables hold that they picked differently; both
// picks as our table reads the pair (theirs turned where their list has the
// two the other way round).
struct CPickDifference {
    CPairPlace place;   // in our table
    Pick ours = Pick::None;
    Pick theirs = Pick::None;
};

// A problem both tables hold whose class (by direct influences) or level
// differs between them.
struct CProblemShift {
    int ours = 0;     // its number in our list
    int theirs = 0;   // and in theirs
    MicmacClass ourClass = MicmacClass::Autonomous;
    MicmacClass theirClass = MicmacClass::Autonomous;
    int ourLevel = 0;
    int theirLevel = 0;
};

// The open field beside another: what each lacks, the pairs picked
// otherwise, root problems and the structure that changed.
struct CFieldComparison {
    std::vector<int> added;                  // our problems they lack
    std::vector<int> gone;                   // their problems we lack
    std::vector<CPickDifference> pairs;      // in our table's order
    std::vector<int> rootsGained;            // our root problems that are not root problems there
    std::vector<int> rootsLost;              // their root problems that are not root problems here
    std::vector<CProblemShift> shifts;       // in our order

    bool Same() const
    {
        return added.empty() && gone.empty() && pairs.empty() && rootsGained.empty() && rootsLost.empty() &&
               shifts.empty();
    }
};

CFieldComparison CompareTables(const CComparedTable& ours, const CComparedTable& theirs);
