#include "exchange/problemlist.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/textdecoding.h"
#include "field/fieldfile.h"

#include <algorithm>

namespace {

CProblemListResult Refused(const QString& message)
{
    return {std::nullopt, message};
}

// The lines of a UTF-8 text, split where a pasted list is: CR LF, CR, LF and
// the line and paragraph separators. Works on the bytes, since a list may be
// tens of megabytes long.
class CLines {
public:
    explicit CLines(std::string_view text) : m_text(text) {}

    bool Next(std::string_view& line)
    {
        if (m_pos > m_text.size())
            return false;
        const std::size_t start = m_pos;
        std::size_t end = start;
        while (end < m_text.size() && !IsLineEnd(end))
            ++end;
        line = m_text.substr(start, end - start);
        m_pos = end == m_text.size() ? end + 1 : end + EndLength(end);
        return true;
    }

private:
    bool IsLineEnd(std::size_t at) const
    {
        const char c = m_text[at];
        return c == '\n' || c == '\r' || (c == '\xE2' && IsSeparator(at));
    }

    bool IsSeparator(std::size_t at) const
    {
        return m_text.substr(at, 3) == "\xE2\x80\xA8" || m_text.substr(at, 3) == "\xE2\x80\xA9";
    }

    std::size_t EndLength(std::size_t at) const
    {
        if (m_text[at] == '\r')
            return at + 1 < m_text.size() && m_text[at + 1] == '\n' ? 2 : 1;
        return m_text[at] == '\n' ? 1 : 3;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Blank as QString::trimmed() sees it: white space only, in any alphabet.
bool IsBlankLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ||
           (static_cast<unsigned char>(line[first]) >= 0x80 && Q(line.substr(first)).trimmed().isEmpty());
}

} // namespace

CProblemListResult ReadProblemList(const QByteArray& bytes)
{
    if (bytes.size() > Exchange::MaxTextFileBytes)
        return Refused(Q(Text::ListFileTooLarge).arg(Megabytes(bytes.size()), Megabytes(Exchange::MaxTextFileBytes)));
    const CDecodedText text = DecodeTextFile(bytes);
    if (text.fault && text.fault->wholeFile)
        return Refused(text.fault->detail);
    // Before a fault of the encoding, the lines up to it: the last is the fault's.
    CLines lines(std::string_view(text.utf8.constData(), static_cast<std::size_t>(text.utf8.size())));
    std::vector<std::string> problems;
    std::string_view line;
    int number = 0;
    while (lines.Next(line)) {
        ++number;
        const auto control = std::ranges::find_if(line, IsControlByte);
        if (control != line.end())
            return Refused(Q(Text::ListFileNotText).arg(number).arg(static_cast<int>(*control)));
        if (IsBlankLine(line))
            continue;
        if (const qsizetype length = Exchange::ProblemLength(Q(line)); length > Exchange::MaxProblemLength)
            return Refused(Q(Text::ListFileLineTooLong)
                               .arg(number)
                               .arg(Exchange::CharacterCount(length), Exchange::CharacterCount(Exchange::MaxProblemLength)));
        if (problems.size() == static_cast<std::size_t>(FieldFile::MaxProblems))
            return Refused(Q(Text::ListFileTooMany).arg(number).arg(FieldFile::MaxProblems));
        problems.emplace_back(line);
    }
    if (text.fault)
        return Refused(Q(Text::ListFileFault).arg(number).arg(text.fault->detail));
    if (problems.empty())
        return Refused(Q(Text::ListFileEmpty));
    return {std::move(problems), QString()};
}
