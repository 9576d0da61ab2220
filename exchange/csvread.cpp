#include "exchange/csvtable.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/csvformula.h"
#include "exchange/csvscanner.h"
#include "exchange/textdecoding.h"
#include "field/fieldfile.h"

#include <algorithm>
#include <compare>

namespace {

// A cell's text as a message quotes it: on one line and not too long.
QString Shown(std::string_view text)
{
    constexpr qsizetype kLength = 40;
    QString shown = Q(text);
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown.size() > kLength ? shown.left(kLength) + Q(Text::TextCut) : shown;
}

QString Number(int value)
{
    return QString::number(value);
}

// A, B, …, Z, AA, AB, …: the column's name in a spreadsheet.
QString ColumnLetters(int column)
{
    QString letters;
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QLatin1Char(static_cast<char>('A' + (rest - 1) % 26)));
    return letters;
}

[[noreturn]] void Fault(const CCsvCell& cell, const QString& detail)
{
    throw CCsvFault{cell.line, cell.column, detail};
}

struct CSeparatorLine {
    std::optional<char> separator;
    std::string_view rest;
};

// A first line «sep=;» names the separator, as spreadsheets understand it,
// in either case.
CSeparatorLine SeparatorLine(std::string_view text)
{
    constexpr std::string_view key = "sep=";
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (text.size() <= key.size() || !std::ranges::equal(text.substr(0, key.size()), key, {}, lower))
        return {std::nullopt, text};
    const char separator = text[key.size()];
    std::size_t end = key.size() + 1;
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    const bool lineEnds = end == text.size() || text[end - 1] == '\r' || text[end - 1] == '\n';
    if (!lineEnds || separator == '"' || separator == '\r' || separator == '\n' ||
        static_cast<unsigned char>(separator) >= 0x80)
        return {std::nullopt, text};
    return {separator, text.substr(end)};
}

// The separator under which the first rows look most like a table: most row
// heads equal to their column heads, then the most of it in those rows (a
// row the scanner gives up on still shows its separators); a tie goes to the
// tab, which texts hold least, then to the semicolon.
char GuessSeparator(std::string_view text, int firstLine)
{
    constexpr std::size_t kRows = 20;
    struct Score {
        int heads = 0;
        std::ptrdiff_t count = 0;
        auto operator<=>(const Score&) const = default;
    };
    std::size_t firstRowsEnd = 0;
    for (std::size_t line = 0; line <= kRows && firstRowsEnd < text.size(); ++line)
        firstRowsEnd = std::min(text.find('\n', firstRowsEnd), text.size() - 1) + 1;
    const std::string_view firstRows = text.substr(0, firstRowsEnd);
    char best = '\t';
    Score bestScore{-1, -1};
    for (const char candidate : {'\t', ';', ','}) {
        Score score{0, std::count(firstRows.begin(), firstRows.end(), candidate)};
        std::vector<std::string> heads;
        CCsvScanner scanner(text, candidate, firstLine);
        CCsvCell cell;
        std::size_t row = 0;
        try {
            while (row <= kRows && scanner.Next(cell)) {
                if (row == 0 && cell.column > 1 && heads.size() < kRows)
                    heads.emplace_back(cell.text);
                else if (row > 0 && cell.column == 1 && row <= heads.size() && cell.text == heads[row - 1])
                    ++score.heads;
                row += cell.endsRow ? 1 : 0;
            }
        } catch (const CCsvFault&) {
            // What was read before the fault still counts.
        }
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

// The number of problems: rows below the first up to the last one that is
// not blank; -1 when no row has anything in it. Faults of the text itself
// come out here, before any of the table is read.
int CountProblems(std::string_view text, char separator, int firstLine)
{
    CCsvScanner scanner(text, separator, firstLine);
    CCsvCell cell;
    int row = 0;
    int last = -1;
    int rowLine = firstLine;
    bool blank = true;
    while (scanner.Next(cell)) {
        if (cell.column == 1)
            rowLine = cell.line;
        blank = blank && IsBlankCell(cell.text);
        if (!cell.endsRow)
            continue;
        if (!blank) {
            if (row > FieldFile::MaxProblems)
                throw CCsvFault{rowLine, 1, Q(Text::CsvTooManyProblems).arg(FieldFile::MaxProblems)};
            last = row;
        }
        ++row;
        blank = true;
    }
    return last;
}

// Reads the heads and the rows of a table whose size is known.
class CTableReader {
public:
    CTableReader(std::string_view text, char separator, int firstLine, int problems)
        : m_scanner(text, separator, firstLine), m_n(problems), m_table{{}, CPicks(problems)}
    {
    }

    // None when going stopped it.
    std::optional<CDependencyTable> Read(const std::function<bool(int, int)>& going)
    {
        if (m_n == 0) {
            CCsvCell cell;
            while (m_scanner.Next(cell) && !cell.endsRow) {
            }
            throw CCsvFault{m_scanner.Line(), 1, Q(Text::CsvNoRows)};
        }
        // A step for a bar every few rows: a row of a large table is thousands of cells.
        constexpr int RowsPerStep = 16;
        if (going && !going(0, m_n))
            return std::nullopt;
        ReadHeads();
        for (int i = 1; i <= m_n; ++i) {
            ReadRow(i);
            if (going && (i % RowsPerStep == 0 || i == m_n) && !going(i, m_n))
                return std::nullopt;
        }
        return std::move(m_table);
    }

private:
    void ReadHeads()
    {
        CCsvCell cell;
        m_scanner.Next(cell);
        while (!cell.endsRow) {
            m_scanner.Next(cell);
            if (cell.column - 1 <= m_n)
                m_table.problems.emplace_back(Head(cell));
            else if (!IsBlankCell(cell.text))
                Fault(cell, Q(Text::CsvExtraHead).arg(Shown(cell.text), Number(m_n)));
        }
        const auto heads = static_cast<int>(m_table.problems.size());
        if (heads < m_n)
            throw CCsvFault{cell.line, cell.column + 1, Q(Text::CsvMissingHead).arg(m_n).arg(heads)};
    }

    static std::string_view Head(const CCsvCell& cell)
    {
        const std::string_view head = WithoutFormulaGuard(cell.text);
        if (const qsizetype length = Exchange::ProblemLength(Q(head)); length > Exchange::MaxProblemLength)
            Fault(cell, Q(Text::CsvHeadTooLong)
                            .arg(Exchange::CharacterCount(length), Exchange::CharacterCount(Exchange::MaxProblemLength)));
        return head;
    }

    void ReadRow(int i)
    {
        CCsvCell cell;
        m_scanner.Next(cell);
        const std::string& head = m_table.problems[static_cast<std::size_t>(i - 1)];
        if (WithoutFormulaGuard(cell.text) != head)
            Fault(cell, Q(Text::CsvHeadsDiffer).arg(Shown(cell.text), Number(i), Shown(head)));
        while (!cell.endsRow) {
            m_scanner.Next(cell);
            const int j = cell.column - 1;
            if (j <= m_n)
                ReadValue(cell, i, j);
            else if (!IsBlankCell(cell.text))
                Fault(cell, Q(Text::CsvExtraCell).arg(Shown(cell.text), Number(m_n)));
        }
        if (cell.column < m_n + 1)
            throw CCsvFault{cell.line, cell.column + 1, Q(Text::CsvShortRow).arg(cell.column).arg(m_n + 1)};
    }

    void ReadValue(const CCsvCell& cell, int i, int j)
    {
        const std::string_view value = TrimCell(cell.text);
        if (value.empty() || value == "0")
            return;
        // A table may say an influence as 1 or as the arrows the program's cells show.
        const bool forward = value == "1" || value == "-->";
        if (!forward && value != "<--")
            Fault(cell, Q(Text::CsvBadValue).arg(Shown(cell.text)));
        if (i == j)
            Fault(cell, Q(Text::CsvDiagonal).arg(Number(i), Shown(value)));
        if (forward)
            SetInfluence(cell, i, j);
        else
            SetInfluence(cell, j, i);
    }

    void SetInfluence(const CCsvCell& cell, int from, int to)
    {
        const int row = std::max(from, to);
        const int column = std::min(from, to);
        const Pick pick = from == row ? Pick::RowOnColumn : Pick::ColumnOnRow;
        const Pick earlier = m_table.picks.At(row, column);
        if (earlier != Pick::None && earlier != pick)
            Fault(cell, Q(Text::CsvBothWays).arg(column).arg(row));
        m_table.picks.Set(row, column, pick);
    }

    CCsvScanner m_scanner;
    int m_n;
    CDependencyTable m_table;
};

// The place of a fault of the encoding right after `before`: the cell it
// falls in. A fault of the text before it comes out first.
CCsvFault EncodingFault(std::string_view before, char separator, int firstLine, const QString& detail)
{
    CCsvScanner scanner(before, separator, firstLine);
    CCsvCell cell;
    CCsvFault fault{firstLine, 1, detail};
    try {
        while (scanner.Next(cell)) {
            fault.line = cell.line;
            fault.column = cell.column;
        }
    } catch (const CCsvFault& open) {
        if (open.detail != Q(Text::CsvOpenQuote))
            throw;
        // The quote is open because the cell goes on past the fault.
        return {open.line, open.column, detail};
    }
    if (!before.empty() && (before.back() == '\n' || before.back() == '\r'))
        return {scanner.Line(), 1, detail};
    return fault;
}

CCsvTableResult Refused(const QString& message)
{
    return {std::nullopt, message};
}

} // namespace

CCsvTableResult ReadCsvTable(const QByteArray& bytes, const std::function<bool(int done, int count)>& going)
{
    if (bytes.size() > Exchange::MaxTextFileBytes)
        return Refused(Q(Text::CsvTooLarge).arg(Megabytes(bytes.size()), Megabytes(Exchange::MaxTextFileBytes)));
    const CDecodedText text = DecodeTextFile(bytes);
    if (text.fault && text.fault->wholeFile)
        return Refused(text.fault->detail);
    const CSeparatorLine named =
        SeparatorLine(std::string_view(text.utf8.constData(), static_cast<std::size_t>(text.utf8.size())));
    const int firstLine = named.separator ? 2 : 1;
    const char separator = named.separator ? *named.separator : GuessSeparator(named.rest, firstLine);
    try {
        if (text.fault)
            throw EncodingFault(named.rest, separator, firstLine, text.fault->detail);
        const int problems = CountProblems(named.rest, separator, firstLine);
        if (problems < 0)
            return Refused(Q(Text::CsvEmpty));
        return {CTableReader(named.rest, separator, firstLine, problems).Read(going), QString()};
    } catch (const CCsvFault& fault) {
        return Refused(Q(Text::CsvFault).arg(Number(fault.line), Number(fault.column), ColumnLetters(fault.column),
                                             fault.detail));
    }
}
