/*
 * Compares two tables of problems: which problems each side lacks, which shared pairs are picked
 * differently, and where root problems, classes and levels differ. Everything rests on the match
 * by text made first, which gives each of our problems its number in their list, or 0. The later
 * passes look the other side up through that match or its inverse, so the two tables may hold
 * their problems in different orders. Roots and structure are worked out afresh from the picks of
 * each side, and neither table is changed.
 */
#include "field/fieldcompare.h"

#include "analysis/collectdots.h"
#include "analysis/rootproblems.h"
#include "analysis/structure.h"
#include "field/problemmatch.h"

#include <algorithm>

namespace {

// Problems are numbered from 1 and vectors from 0. k must not be 0, so a match of 0 has to be
// ruled out before it comes here.
std::size_t At(int k)
{
    return static_cast<std::size_t>(k - 1);
}

std::size_t Count(int n)
{
    return static_cast<std::size_t>(std::max(n, 0));
}

// The pick of problems a and b (different) read as a row a and a column b,
// whichever way round the table holds them.
Pick PickOf(const CPicks& picks, int a, int b)
{
    // Picks are read with the larger number as the row, so for a below b the pick is turned: a =
    // 2, b = 5 reads At(5, 2), and RowOnColumn there, 5 on 2, becomes ColumnOnRow for row 2 and
    // column 5.
    if (a > b)
        return picks.At(a, b);
    const Pick stored = picks.At(b, a);
    if (stored == Pick::RowOnColumn)
        return Pick::ColumnOnRow;
    if (stored == Pick::ColumnOnRow)
        return Pick::RowOnColumn;
    return Pick::None;
}

struct CAnalysed {
    std::vector<bool> roots;
    CStructure structure;
};

CAnalysed Analyse(const CPicks& picks)
{
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    const int n = picks.GetProblemCount();
    const COutDegrees degrees(dots, n);
    CAnalysed analysed{std::vector<bool>(Count(n)), AnalyseStructure(dots, n)};
    for (int k = 1; k <= n; ++k)
        analysed.roots[At(k)] = degrees.IsRootProblem(k);
    return analysed;
}

} // namespace

std::vector<int> MatchProblems(const std::vector<std::string>& ours, const std::vector<std::string>& theirs)
{
    const ProblemMatch::CMatch joined = ProblemMatch::Match({ours, theirs}, ProblemMatch::Keep::All);
    // The joined list starts with ours, in our order.
    std::vector<int> match(ours.size(), 0);
    // Places count from 0: place 2 becomes problem 3, and -1 becomes the 0 of no match.
    for (std::size_t k = 0; k < ours.size(); ++k)
        match[k] = joined.places[1][k] + 1;
    return match;
}

CFieldComparison CompareTables(const CComparedTable& ours, const CComparedTable& theirs)
{
    const int n = ours.picks.GetProblemCount();
    const int m = theirs.picks.GetProblemCount();
    std::vector<std::string> ourTexts = ours.problems;
    std::vector<std::string> theirTexts = theirs.problems;
    // The picks decide how many problems a table has; the texts are cut or filled up with empty
    // ones to that number, so that a match is also a valid index into the analyses.
    ourTexts.resize(Count(n));
    theirTexts.resize(Count(m));
    const std::vector<int> match = MatchProblems(ourTexts, theirTexts);
    std::vector<bool> matched(Count(m), false);

    CFieldComparison result;
    for (int k = 1; k <= n; ++k) {
        if (match[At(k)] == 0)
            result.added.push_back(k);
        else
            matched[At(match[At(k)])] = true;
    }
    for (int k = 1; k <= m; ++k) {
        if (!matched[At(k)])
            result.gone.push_back(k);
    }

    for (int row = 2; row <= n; ++row) {
        const int theirRow = match[At(row)];
        if (theirRow == 0)
            continue;
        for (int column = 1; column < row; ++column) {
            const int theirColumn = match[At(column)];
            if (theirColumn == 0)
                continue;
            const Pick here = ours.picks.At(row, column);
            const Pick there = PickOf(theirs.picks, theirRow, theirColumn);
            if (here != there)
                result.pairs.push_back({{row, column}, here, there});
        }
    }

    const CAnalysed here = Analyse(ours.picks);
    const CAnalysed there = Analyse(theirs.picks);
    for (int k = 1; k <= n; ++k) {
        const int other = match[At(k)];
        if (here.roots[At(k)] && (other == 0 || !there.roots[At(other)]))
            result.rootsGained.push_back(k);
        if (other == 0)
            continue;
        const MicmacClass ourClass = here.structure.micmac.problems[At(k)].directClass;
        const MicmacClass theirClass = there.structure.micmac.problems[At(other)].directClass;
        const int ourLevel = here.structure.levels.levelOf[At(k)];
        const int theirLevel = there.structure.levels.levelOf[At(other)];
        if (ourClass != theirClass || ourLevel != theirLevel)
            result.shifts.push_back({k, other, ourClass, theirClass, ourLevel, theirLevel});
    }
    // The match turned round, from their number to ours. 0 stays where we lack the problem, and
    // their root problem then counts as lost.
    std::vector<int> ourNumber(Count(m), 0);
    for (int k = 1; k <= n; ++k) {
        if (match[At(k)] != 0)
            ourNumber[At(match[At(k)])] = k;
    }
    for (int k = 1; k <= m; ++k) {
        const int mine = ourNumber[At(k)];
        if (there.roots[At(k)] && (mine == 0 || !here.roots[At(mine)]))
            result.rootsLost.push_back(k);
    }
    return result;
}
