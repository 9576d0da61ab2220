#include "exchange/csvformula.h"

namespace {

constexpr char kGuard = '\'';

bool StartsFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r\n").find(text.front()) != std::string_view::npos;
}

} // namespace

bool NeedsFormulaGuard(std::string_view text)
{
    // Spaces too, since a spreadsheet may be told to trim them.
    const std::size_t start = text.find_first_not_of("' ");
    return start != std::string_view::npos && StartsFormula(text.substr(start));
}

std::string_view WithoutFormulaGuard(std::string_view cell)
{
    return !cell.empty() && cell.front() == kGuard && NeedsFormulaGuard(cell) ? cell.substr(1) : cell;
}
