#pragma once

#include "analysis/collectdots.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What the cell of a row and a column says about its pair. The values are the
// cell's item indexes, in the order its list shows them: "0", "-->", "<--".
enum class Pick : std::uint8_t { None = 0, RowOnColumn = 1, ColumnOnRow = 2 };

inline constexpr int kPickCount = 3;
// The item text of a pick, as the cell shows it and the analysis reads it.
std::string_view PickText(Pick pick);

// The picks below the diagonal of a table of n problems: the cell of row i and
// column j for 1 <= j < i <= n, kept row by row (row 2, column 1; row 3,
// columns 1 and 2; ...), the order in which the analysis reads them. The
// dependency table draws its cells from them and the field files store them.
class CPicks final : public CCellSource {
public:
    CPicks() = default;
    explicit CPicks(int problemCount);
    CPicks(const CPicks&) = default;
    CPicks& operator=(const CPicks&) = default;
    ~CPicks() = default;

    int GetProblemCount() const override { return m_nProblems; }
    std::string_view GetCellText(int row, int column) const override { return PickText(At(row, column)); }

    // 1 <= column < row <= n.
    Pick At(int row, int column) const { return m_lower[Index(row, column)]; }
    void Set(int row, int column, Pick pick);

    // n(n - 1) / 2.
    std::size_t PairCount() const { return m_lower.size(); }
    // Pairs picked as an influence either way.
    std::size_t InfluenceCount() const { return m_nInfluences; }
    const std::vector<Pick>& Lower() const { return m_lower; }

    friend bool operator==(const CPicks& a, const CPicks& b) { return a.m_lower == b.m_lower; }

private:
    static std::size_t Index(int row, int column)
    {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(row - 2) / 2 +
               static_cast<std::size_t>(column - 1);
    }

    int m_nProblems = 0;
    std::vector<Pick> m_lower;
    std::size_t m_nInfluences = 0;
};

// The picks a list of influences was collected from: the inverse of
// CollectDots. Empty when the list is not one entry per cell of a table in the
// order the analysis makes it.
std::optional<CPicks> PicksOfDots(const std::vector<CDot>& dots);
