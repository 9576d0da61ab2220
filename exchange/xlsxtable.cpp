#include "exchange/xlsxtable.h"

#include "common/strings.h"
#include "exchange/graphfacts.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <set>
#include <string>

namespace {

// A fixed creation date, so that the same table gives the same bytes.
constexpr std::time_t kCreated = 1704067200; // 2024-01-01 00:00 UTC

// Column widths in characters, the head row's height in points.
constexpr double kHeadColumnWidth = 40;
constexpr double kCellColumnWidth = 6;
constexpr double kHeadRowHeight = 180;
constexpr double kNumberWidth = 8;
constexpr double kTextWidth = 60;
constexpr double kCountWidth = 16;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Excel reads _xHHHH_ in a cell as the character with that code; such a
// sequence in a text keeps its letters behind an escaped underscore.
bool StartsEscape(std::string_view text)
{
    return text.size() >= 7 && text[0] == '_' && (text[1] == 'x' || text[1] == 'X') && text[6] == '_' &&
           std::all_of(text.begin() + 2, text.begin() + 6, IsHexDigit);
}

std::string CellText(std::string_view text)
{
    std::string cell;
    cell.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (StartsEscape(text.substr(at)))
            cell += "_x005F";
        cell += text[at];
    }
    return cell;
}

// Characters as the library counts them against a cell's limit.
std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Excel takes at most 31 characters for a sheet's name, none of []:*?/\, and
// no name twice in any case; a name it would refuse is cut and numbered.
std::string SheetName(const std::string& wanted, std::set<std::string>& taken)
{
    constexpr std::size_t kLongest = 31;
    std::string name;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < wanted.size(); ++at) {
        const char c = wanted[at];
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && ++characters > kLongest - 4)
            break;
        name += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
    }
    if (name.empty())
        name = "_";
    const auto lower = [](std::string text) {
        return QString::fromStdString(text).toLower().toStdString();
    };
    std::string unique = name;
    for (int k = 2; taken.contains(lower(unique)); ++k)
        unique = name + " (" + std::to_string(k) + ")";
    taken.insert(lower(unique));
    return unique;
}

// Writes the sheets into an open workbook and notes whether every cell went in.
class CXlsxSheets {
public:
    using Progress = std::function<bool(int done, int count)>;

    CXlsxSheets(lxw_workbook* workbook, const CDependencyTable& table, const Progress& going,
                const std::vector<CXlsxSheet>& more)
        : m_workbook(workbook), m_table(table), m_facts(table.picks), m_going(going), m_more(more)
    {
        m_nMoreRows = 0;
        for (const CXlsxSheet& sheet : more)
            m_nMoreRows += static_cast<int>(sheet.rows.size());
    }

    // The rows of every sheet but the problems' and the compression at the end.
    int Steps() const { return m_facts.ProblemCount() + m_nMoreRows + 1; }

    bool Going(int done)
    {
        m_ok = m_ok && (!m_going || m_going(done, Steps()));
        return m_ok;
    }

    bool Write()
    {
        // The string table's texts are literals, so their data ends in a NUL.
        std::set<std::string> taken;
        WriteMatrix(workbook_add_worksheet(m_workbook, SheetName(std::string(Text::SheetTable), taken).c_str()));
        if (m_ok)
            WriteProblems(
                workbook_add_worksheet(m_workbook, SheetName(std::string(Text::SheetProblems), taken).c_str()));
        int done = m_facts.ProblemCount();
        for (const CXlsxSheet& sheet : m_more) {
            if (m_ok)
                WriteMore(workbook_add_worksheet(m_workbook, SheetName(sheet.name, taken).c_str()), sheet, done);
        }
        return m_ok;
    }

private:
    lxw_format* NewFormat(bool bold, bool wrap, lxw_color_t colour = LXW_COLOR_BLACK)
    {
        lxw_format* format = workbook_add_format(m_workbook);
        if (bold)
            format_set_bold(format);
        if (wrap)
            format_set_text_wrap(format);
        format_set_font_color(format, colour);
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        return format;
    }

    void Check(lxw_error error) { m_ok = m_ok && error == LXW_NO_ERROR; }

    void String(lxw_worksheet* sheet, int row, int column, std::string_view text, lxw_format* format)
    {
        Check(worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                     CellText(text).c_str(), format));
    }

    void Number(lxw_worksheet* sheet, int row, int column, int value, lxw_format* format)
    {
        Check(worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                                     format));
    }

    void WriteMatrix(lxw_worksheet* sheet)
    {
        const int n = m_facts.ProblemCount();
        lxw_format* columnHead = NewFormat(true, true);
        format_set_rotation(columnHead, 90);
        format_set_align(columnHead, LXW_ALIGN_VERTICAL_BOTTOM);
        format_set_align(columnHead, LXW_ALIGN_CENTER);
        lxw_format* rowHead = NewFormat(true, true);
        lxw_format* cell = NewFormat(false, false);
        format_set_align(cell, LXW_ALIGN_CENTER);
        Check(worksheet_set_column(sheet, 0, 0, kHeadColumnWidth, nullptr));
        if (n > 0)
            Check(worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(n), kCellColumnWidth, nullptr));
        // Rows go out one by one; the head row's height must come first.
        Check(worksheet_set_row(sheet, 0, kHeadRowHeight, nullptr));
        worksheet_freeze_panes(sheet, 1, 1);
        String(sheet, 0, 0, Text::TableCorner, NewFormat(false, true));
        for (int k = 1; k <= n; ++k)
            String(sheet, 0, k, ProblemText(m_table, k), columnHead);
        for (int i = 1; i <= n; ++i) {
            if (!Going(i - 1))
                return;
            String(sheet, i, 0, ProblemText(m_table, i), rowHead);
            for (int j = 1; j <= n; ++j)
                Number(sheet, i, j, i != j && Influences(m_table.picks, i, j) ? 1 : 0, cell);
        }
    }

    void WriteProblems(lxw_worksheet* sheet)
    {
        const int n = m_facts.ProblemCount();
        lxw_format* head = NewFormat(true, true);
        lxw_format* plain = NewFormat(false, true);
        lxw_format* root = NewFormat(false, true, LXW_COLOR_RED);
        Check(worksheet_set_column(sheet, 0, 0, kNumberWidth, nullptr));
        Check(worksheet_set_column(sheet, 1, 1, kTextWidth, nullptr));
        Check(worksheet_set_column(sheet, 2, 4, kCountWidth, nullptr));
        worksheet_freeze_panes(sheet, 1, 0);
        Check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(n), 4));
        int column = 0;
        for (const std::string_view text :
             {Text::SheetNumber, Text::SheetProblem, Text::SheetInfluences, Text::SheetInfluencedBy, Text::SheetRoot})
            String(sheet, 0, column++, text, head);
        for (int k = 1; k <= n; ++k) {
            const bool isRoot = m_facts.IsRoot(k);
            lxw_format* format = isRoot ? root : plain;
            Number(sheet, k, 0, k, format);
            String(sheet, k, 1, ProblemText(m_table, k), format);
            Number(sheet, k, 2, m_facts.OutDegree(k), format);
            Number(sheet, k, 3, m_facts.InDegree(k), format);
            String(sheet, k, 4, isRoot ? Text::SheetYes : Text::SheetNo, format);
        }
    }

    void WriteMore(lxw_worksheet* sheet, const CXlsxSheet& more, int& done)
    {
        if (!sheet) {
            m_ok = false;
            return;
        }
        lxw_format* head = NewFormat(true, true);
        lxw_format* plain = NewFormat(false, true);
        Check(worksheet_set_column(sheet, 0, 0, kHeadColumnWidth, nullptr));
        worksheet_freeze_panes(sheet, 1, 1);
        for (std::size_t r = 0; r < more.rows.size(); ++r) {
            if (!Going(done++))
                return;
            const std::vector<CXlsxCell>& row = more.rows[r];
            for (std::size_t c = 0; c < row.size(); ++c) {
                lxw_format* format = r == 0 || c == 0 ? head : plain;
                if (row[c].number)
                    Check(worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                                 *row[c].number, format));
                else if (!row[c].text.empty())
                    String(sheet, static_cast<int>(r), static_cast<int>(c), row[c].text, format);
            }
        }
    }

    lxw_workbook* m_workbook;
    const CDependencyTable& m_table;
    CGraphFacts m_facts;
    const Progress& m_going;
    const std::vector<CXlsxSheet>& m_more;
    int m_nMoreRows = 0;
    bool m_ok = true;
};

} // namespace

std::optional<int> ProblemTooLongForXlsx(const CDependencyTable& table)
{
    for (int k = 1; k <= table.picks.GetProblemCount(); ++k) {
        if (CodePoints(CellText(ProblemText(table, k))) > Exchange::MaxCellCharacters)
            return k;
    }
    return std::nullopt;
}

CXlsxSheet ParticipantSheet(const CDependencyTable& table, const CVoteTable& votes, std::size_t participant)
{
    const int n = table.picks.GetProblemCount();
    const std::size_t count = votes.participants.size();
    CXlsxSheet sheet{votes.participants[participant], {}};
    std::vector<CXlsxCell>& heads = sheet.rows.emplace_back();
    heads.push_back({std::string(Text::TableCorner), std::nullopt});
    for (int k = 1; k <= n; ++k)
        heads.push_back({ProblemText(table, k), std::nullopt});
    for (int i = 1; i <= n; ++i) {
        std::vector<CXlsxCell>& row = sheet.rows.emplace_back();
        row.push_back({ProblemText(table, i), std::nullopt});
        for (int j = 1; j <= n; ++j) {
            if (i == j) {
                row.push_back({std::string(), 0.0});
                continue;
            }
            const std::size_t pair = i > j ? PairIndex(i, j) : PairIndex(j, i);
            const int vote = votes.votes[pair * count + participant];
            // Row i on column j: "-->" below the diagonal, "<--" above it.
            const int influence = i > j ? 1 : 2;
            row.push_back(vote < 0 ? CXlsxCell{} : CXlsxCell{std::string(), vote == influence ? 1.0 : 0.0});
        }
    }
    return sheet;
}

std::optional<QByteArray> WriteXlsxTable(const CDependencyTable& table,
                                         const std::function<bool(int done, int count)>& going,
                                         const std::vector<CXlsxSheet>& more)
{
    // The library writes only to files: a private folder of our own keeps them.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(QStringLiteral("table.xlsx"));
    QByteArray tmpdir = QFile::encodeName(folder.path());
    // Rows are written in order, so the library need not keep them all.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!workbook)
        return std::nullopt;
    lxw_doc_properties properties{};
    properties.created = kCreated;
    bool written = workbook_set_properties(workbook, &properties) == LXW_NO_ERROR;
    CXlsxSheets sheets(workbook, table, going, more);
    written = sheets.Write() && written;
    // Stopped, the workbook is let go without the compression that closing it costs.
    if (!written || !sheets.Going(sheets.Steps() - 1)) {
        lxw_workbook_free(workbook);
        return std::nullopt;
    }
    written = workbook_close(workbook) == LXW_NO_ERROR;
    QFile file(path);
    if (!written || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
