#include "analysis/collectdots.h"

CDot CellDot(int row, int column, Pick pick)
{
    switch (pick) {
    case Pick::RowOnColumn:
        return CDot(row, column, 1);
    case Pick::ColumnOnRow:
        return CDot(column, row, 1);
    case Pick::None:
        break;
    }
    return CDot(row, column, 0);
}

void CollectDots(const CCellSource& table, std::vector<CDot>& dots)
{
    const int n = table.GetProblemCount();
    if (n < 2)
        return;
    const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
    dots.reserve(dots.size() + cells);
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            dots.push_back(CellDot(row, column, table.GetCell(row, column)));
    }
}
