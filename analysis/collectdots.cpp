#include "analysis/collectdots.h"

void CollectDots(const CCellSource& table, std::vector<CDot>& dots)
{
    const int n = table.GetProblemCount();
    if (n < 2)
        return;
    const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
    dots.reserve(dots.size() + cells);
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column) {
            const std::string_view text = table.GetCellText(row, column);
            if (text == "-->")
                dots.emplace_back(row, column, 1);
            else if (text == "<--")
                dots.emplace_back(column, row, 1);
            else if (text == "0")
                dots.emplace_back(row, column, 0);
        }
    }
}
