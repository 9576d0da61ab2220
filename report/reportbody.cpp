#include "report/reportbody.h"

#include "common/strings.h"
#include "report/cp1251.h"
#include "report/filelink.h"
#include "report/safemarkup.h"

#include <cstddef>

namespace {

constexpr std::string_view SectionLabel = "<label style='font-size:18px; text-align:left; font-weight:bold'>";
constexpr std::string_view CellStart = "<td style='border-color:#000000;font-size:16px; text-align:center;";
constexpr std::string_view CellEnd = "</td> ";
constexpr std::string_view EmptyCell = "'> &nbsp; ";
constexpr std::string_view ShadedCell = "background-color:ThreeDShadow'> &nbsp; ";

template <typename... Pieces>
void Append(std::string& out, const Pieces&... pieces)
{
    (out.append(pieces), ...);
}

// A line break typed into a problem is a bare LF in memory, but every line end
// of a written file is CR LF. A CR LF already there and a lone CR stay as typed.
std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The symbol of the next cell below the diagonal, read from entry k of the
// list of influences. The list is positional, one entry per such cell in
// row-major order: k moves on whether or not the entry fits this cell, and
// stays when the list has run out.
std::string_view DotSymbol(const std::vector<CDot>& dots, std::size_t& k, int row, int column)
{
    if (k >= dots.size())
        return "0";
    const CDot& dot = dots[k++];
    if (dot.m_nFlag != 1)
        return "0";
    if (dot.m_nFirst == row && dot.m_nSecond == column)
        return " &#8594; ";
    if (dot.m_nFirst == column && dot.m_nSecond == row)
        return " &#8592; ";
    return "0";
}

void AppendTable(std::string& out, const std::vector<std::string>& texts, const std::vector<CDot>& dots)
{
    const int n = static_cast<int>(texts.size());
    std::size_t k = 0;
    for (int r = 0; r <= n; ++r) {
        out += "<tr>";
        for (int c = 0; c <= n; ++c) {
            out += CellStart;
            if (r == 0 && c == 0)
                out += EmptyCell;
            else if (r == 0)
                Append(out, std::string_view("'>"), texts[static_cast<std::size_t>(c - 1)]);
            else if (c == 0)
                Append(out, std::string_view("'>"), texts[static_cast<std::size_t>(r - 1)]);
            else if (r <= c)
                out += ShadedCell;
            else
                Append(out, std::string_view("'>"), DotSymbol(dots, k, r, c));
            out += CellEnd;
        }
        out += "</tr>";
    }
}

std::string DoubleBackslashes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        if (ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

} // namespace

std::string BuildZoomScript(std::string_view pictureReference)
{
    std::string out;
    Append(out,
           std::string_view("<script language='javascript' type='text/javascript' charset='windows-1251'> "),
           std::string_view(" function OpenInNewWindow() { "),
           std::string_view("myWin = open(\"\", \"displayWindow\",   \"status=no,toolbar=no,menubar=no\"); "),
           std::string_view("myWin.document.open(); "),
           std::string_view("myWin.document.write(\"<html><head><title>"), Text::ReportGraf,
           std::string_view("\"); "),
           std::string_view("myWin.document.write(\"</title></head><body>\"); "),
           std::string_view(" myWin.document.write(\"<center>\"); "),
           std::string_view("myWin.document.write(\"<img alt = '"), Text::ReportZoomAlt,
           std::string_view("' src = '"), DoubleBackslashes(LinkToFile(pictureReference)),
           std::string_view("'/>\"); "),
           std::string_view("myWin.document.write(\"</center>\"); "),
           std::string_view("myWin.document.write(\"</body></html>\"); "),
           std::string_view("myWin.document.close(); "),
           std::string_view("} "),
           std::string_view("</script> "));
    return out;
}

namespace {

using Encode = void (*)(std::string& out, std::string_view utf8);

void AsItIs(std::string& out, std::string_view utf8)
{
    out.append(utf8);
}

std::string Encoded(Encode encode, std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    encode(out, utf8);
    return out;
}

// Each problem text is made safe and encoded once, though the table shows it
// twice: the mark-up between the texts is ASCII, the same in either encoding.
void AppendBody(std::string& out, const std::vector<std::string>& problems, const std::vector<CDot>& dots,
                std::string_view pictureReference, Encode encode)
{
    std::vector<std::string> texts;
    texts.reserve(problems.size());
    std::size_t textBytes = 0;
    for (const std::string& problem : problems) {
        texts.push_back(Encoded(encode, SafeMarkup(WithCrLf(problem))));
        textBytes += texts.back().size();
    }
    const std::size_t side = texts.size() + 1;
    out.reserve(out.size() + 2048 + 3 * textBytes +
                side * side * (CellStart.size() + CellEnd.size() + ShadedCell.size()));

    std::string words;
    Append(words, std::string_view("\r\n"), std::string_view("<h2 style='text-align:center'>"), Text::ReportHeading,
           std::string_view("</h2>"), SectionLabel, Text::ReportProblemList, std::string_view("</label><br>"),
           std::string_view("<label style='font-size:14px'>"));
    encode(out, words);
    for (std::size_t i = 0; i < texts.size(); ++i)
        Append(out, std::to_string(i + 1), std::string_view(") "), texts[i], std::string_view("<br>"));
    words.clear();
    Append(words, std::string_view("</label>"), SectionLabel, Text::ReportTable, std::string_view("</label>"),
           std::string_view("<table align=center width='100%' border=1 cellspacing=0 "
                            "style='border-color:#000000; border-width:1px';>"));
    encode(out, words);
    AppendTable(out, texts, dots);
    words.clear();
    Append(words, std::string_view("</table>"), SectionLabel, Text::ReportGraf, std::string_view("</label><br>"),
           std::string_view("<label style='font-size:14px'>"), Text::ReportRootSentence1, Text::ReportRootSentence2,
           std::string_view("</label><br>"), BuildZoomScript(pictureReference),
           std::string_view("<img alt = '"), Text::ReportPictureAlt, std::string_view("' width= 100% src ='"),
           LinkToFile(pictureReference), std::string_view("' onclick = \"OpenInNewWindow();"),
           std::string_view("\" />"));
    encode(out, words);
}

} // namespace

std::string BuildReportBody(const std::vector<std::string>& problems,
                            const std::vector<CDot>& dots,
                            std::string_view pictureReference)
{
    std::string out;
    AppendBody(out, problems, dots, pictureReference, AsItIs);
    return out;
}

void AppendReportBodyInWindows1251(std::string& out, const std::vector<std::string>& problems,
                                   const std::vector<CDot>& dots, std::string_view pictureReference)
{
    AppendBody(out, problems, dots, pictureReference, AppendWindows1251);
}
