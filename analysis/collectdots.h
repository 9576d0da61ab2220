#pragma once

#include "analysis/cdot.h"

#include <cstdint>
#include <vector>

// What the cell of a row and a column says about its pair: no influence, the
// row's problem on the column's, or the column's on the row's. The values are
// the cell's item indexes, in the order its list shows them.
enum class Pick : std::uint8_t { None = 0, RowOnColumn = 1, ColumnOnRow = 2 };

inline constexpr int kPickCount = 3;

// Read access to the cells of a dependency table, so that the collection
// does not depend on the window that holds them.
class CCellSource {
public:
    virtual int GetProblemCount() const = 0;
    // 1 <= column < row <= n.
    virtual Pick GetCell(int row, int column) const = 0;

protected:
    ~CCellSource() = default;
};

// The entry of one cell below the diagonal.
CDot CellDot(int row, int column, Pick pick);

// Appends one entry per cell below the diagonal, row by row.
void CollectDots(const CCellSource& table, std::vector<CDot>& dots);
