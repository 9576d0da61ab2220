#include "field/picks.h"

#include "common/strings.h"

#include <array>

std::string_view PickText(Pick pick)
{
    static constexpr std::array<std::string_view, kPickCount> texts = {Text::CellNone, Text::CellRight,
                                                                      Text::CellLeft};
    return texts[static_cast<std::size_t>(pick)];
}

CPicks::CPicks(int problemCount)
    : m_nProblems(problemCount),
      m_lower(problemCount > 1 ? static_cast<std::size_t>(problemCount) * static_cast<std::size_t>(problemCount - 1) / 2
                               : 0,
              Pick::None)
{
}

void CPicks::Set(int row, int column, Pick pick)
{
    Pick& cell = m_lower[Index(row, column)];
    m_nInfluences -= cell != Pick::None;
    m_nInfluences += pick != Pick::None;
    cell = pick;
}

std::optional<CPicks> PicksOfDots(const std::vector<CDot>& dots)
{
    int n = 0;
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
            if (dot == CDot(row, column, 0))
                picks.Set(row, column, Pick::None);
            else if (dot == CDot(row, column, 1))
                picks.Set(row, column, Pick::RowOnColumn);
            else if (dot == CDot(column, row, 1))
                picks.Set(row, column, Pick::ColumnOnRow);
            else
                return std::nullopt;
        }
    }
    return picks;
}
