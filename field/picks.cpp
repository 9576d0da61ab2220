/*
 * Stores a table's picks as one triangle below the diagonal and turns a list of dots back into
 * such a triangle. Set keeps the influence count in step with the cells, so reading it needs no
 * scan.
 */
#include "field/picks.h"

#include <algorithm>
#include <array>

// 4 problems give 4 * 3 / 2 = 6 cells; with one problem or fewer there are no pairs.
CPicks::CPicks(int problemCount)
    : m_nProblems(problemCount),
      m_lower(problemCount > 1 ? static_cast<std::size_t>(problemCount) * static_cast<std::size_t>(problemCount - 1) / 2
                               : 0,
              Pick::None)
{
}

void CPicks::Set(int row, int column, Pick pick)
{
    Pick& cell = m_lower[PairIndex(row, column)];
    // The old pick leaves the count before the new one enters, so changing one influence into the
    // other leaves it unchanged.
    m_nInfluences -= cell != Pick::None;
    m_nInfluences += pick != Pick::None;
    cell = pick;
}

std::optional<CPicks> PicksOfDots(const std::vector<CDot>& dots)
{
    // The index found here is cast to Pick, so the order must match the enum's values.
    static constexpr std::array<Pick, kPickCount> picksInOrder = {Pick::None, Pick::RowOnColumn, Pick::ColumnOnRow};
    int n = 0;
    // 6 dots stop at n = 3, a table of 4 problems; 7 stop at n = 4, whose 10 entries do not match,
    // and are refused.
    while (static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2 < dots.size())
        ++n;
    if (static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2 != dots.size())
        return std::nullopt;
    // n(n + 1) / 2 entries come from a table of n + 1 problems.
    CPicks picks(dots.empty() ? 0 : n + 1);
    std::size_t k = 0;
    for (int row = 2; row <= picks.GetProblemCount(); ++row) {
        for (int column = 1; column < row; ++column, ++k) {
            const CDot& dot = dots[k];
            const auto pick = static_cast<Pick>(std::ranges::find_if(picksInOrder, [&](Pick p) {
                                                    return CellDot(row, column, p) == dot;
                                                }) - picksInOrder.begin());
            if (static_cast<int>(pick) == kPickCount)
                return std::nullopt;
            picks.Set(row, column, pick);
        }
    }
    return picks;
}
