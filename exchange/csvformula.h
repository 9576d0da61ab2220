#pragma once

#include <string_view>

// A spreadsheet takes a cell that starts with =, +, -, @ or a line or tab
// character (spaces before them aside) for a formula and runs it. Such a
// text goes out behind an apostrophe, which makes the cell plain text, and
// comes back without it. A text that already starts with apostrophes before
// one of those gets one more, so that reading takes off exactly what writing
// put on.

// Whether the text goes out behind an apostrophe.
bool NeedsFormulaGuard(std::string_view text);

// The text of a cell without the apostrophe that NeedsFormulaGuard asked for.
std::string_view WithoutFormulaGuard(std::string_view cell);
