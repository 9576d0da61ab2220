#include "exchange/csvtable.h"

#include "common/strings.h"
#include "exchange/csvformula.h"

#include <string_view>

namespace {

constexpr char kSeparator = ';';

// Quotes where a reader could take the text for more than one cell, trim
// it or run it as a formula.
void AppendCell(QByteArray& out, std::string_view text)
{
    const bool guarded = NeedsFormulaGuard(text);
    const bool quoted = guarded || text.find_first_of(";,\t\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) {
        out.append(text.data(), static_cast<qsizetype>(text.size()));
        return;
    }
    out += '"';
    if (guarded)
        out += '\'';
    for (const char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    out += '"';
}

} // namespace

QByteArray WriteCsvTable(const CDependencyTable& table)
{
    const int n = table.picks.GetProblemCount();
    QByteArray out("\xEF\xBB\xBF");
    out.reserve(2 * (static_cast<qsizetype>(n) + 1) * (n + 1));
    AppendCell(out, Text::TableCorner);
    for (int k = 1; k <= n; ++k) {
        out += kSeparator;
        AppendCell(out, ProblemText(table, k));
    }
    out += "\r\n";
    for (int i = 1; i <= n; ++i) {
        AppendCell(out, ProblemText(table, i));
        for (int j = 1; j <= n; ++j) {
            out += kSeparator;
            out += i != j && Influences(table.picks, i, j) ? '1' : '0';
        }
        out += "\r\n";
    }
    return out;
}
