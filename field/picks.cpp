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
