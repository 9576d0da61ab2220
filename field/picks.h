#pragma once

#include "analysis/collectdots.h"

#include <cstddef>
#include <optional>
#include <vector>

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
    Pick GetCell(int row, int column) const override { return At(row, column); }

    // 1 <= column < row <= n.
    Pick At(int row, int column) const { return m_lower[PairIndex(row, column)]; }
    void Set(int row, int column, Pick pick);

    // The pair's place in the order of Lower(), 1 <= column < row.
    static std::size_t PairIndex(int row, int column)
    {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(row - 2) / 2 +
               static_cast<std::size_t>(column - 1);
    }
    // n(n - 1) / 2.
    std::size_t PairCount() const { return m_lower.size(); }
    // Pairs picked as an influence either way.
    std::size_t InfluenceCount() const { return m_nInfluences; }
    const std::vector<Pick>& Lower() const { return m_lower; }

    friend bool operator==(const CPicks& a, const CPicks& b) { return a.m_lower == b.m_lower; }

private:
    int m_nProblems = 0;
    std::vector<Pick> m_lower;
    std::size_t m_nInfluences = 0;
};

// The picks a list of influences was collected from: the inverse of
// CollectDots. Empty when the list is not one entry per cell of a table in the
// order the analysis makes it.
std::optional<CPicks> PicksOfDots(const std::vector<CDot>& dots);
