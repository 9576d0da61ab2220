#include "report/safemarkup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::array<std::string_view, 12> Formatting{"b",  "i",   "u",   "s",     "em",  "strong",
                                                      "sub", "sup", "br", "small", "big", "mark"};
constexpr std::size_t LineBreak = 8;
static_assert(Formatting[LineBreak] == "br");

struct Tag {
    std::size_t element;
    bool closing;
    std::size_t length;
};

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool IsLetter(char ch)
{
    return Lower(ch) >= 'a' && Lower(ch) <= 'z';
}

std::optional<std::size_t> FormattingElement(std::string_view name)
{
    for (std::size_t element = 0; element < Formatting.size(); ++element) {
        const std::string_view known = Formatting[element];
        if (known.size() != name.size())
            continue;
        std::size_t i = 0;
        while (i < name.size() && Lower(name[i]) == known[i])
            ++i;
        if (i == name.size())
            return element;
    }
    return std::nullopt;
}

// The formatting tag at the start of text, which starts with "<". Each scan
// stops at the next "<", so the whole text is read in linear time.
std::optional<Tag> FormattingTag(std::string_view text)
{
    std::size_t pos = 1;
    const bool closing = pos < text.size() && text[pos] == '/';
    if (closing)
        ++pos;
    const std::size_t nameStart = pos;
    while (pos < text.size() && IsLetter(text[pos]))
        ++pos;
    const std::optional<std::size_t> element = FormattingElement(text.substr(nameStart, pos - nameStart));
    if (!element)
        return std::nullopt;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    if (!closing && *element == LineBreak && pos < text.size() && text[pos] == '/')
        ++pos;
    if (pos >= text.size() || text[pos] != '>')
        return std::nullopt;
    return Tag{*element, closing, pos + 1};
}

// The formatting elements a text has opened and not yet closed.
class OpenElements {
public:
    void open(std::size_t element)
    {
        m_stack.push_back(static_cast<std::uint8_t>(element));
        ++m_count[element];
    }
    bool isOpen(std::size_t element) const { return m_count[element] > 0; }
    // Closes the innermost open element of that kind and every one opened inside it.
    // Each element is closed once, so all closings of a text take linear time.
    void closeDownTo(std::size_t element, std::string& out)
    {
        while (m_stack.back() != element)
            closeInnermost(out);
        m_stack.pop_back();
        --m_count[element];
    }
    void closeAll(std::string& out)
    {
        while (!m_stack.empty())
            closeInnermost(out);
    }

private:
    void closeInnermost(std::string& out)
    {
        const std::size_t element = m_stack.back();
        out.append("</").append(Formatting[element]).append(">");
        m_stack.pop_back();
        --m_count[element];
    }

    // A byte each: a text of deep nesting keeps its stack in the cache.
    std::vector<std::uint8_t> m_stack;
    std::array<std::size_t, Formatting.size()> m_count{};
};

} // namespace

std::string SafeMarkup(std::string_view text)
{
    std::size_t lessThan = text.find('<');
    if (lessThan == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    OpenElements open;
    std::size_t pos = 0;
    while (lessThan != std::string_view::npos) {
        out.append(text.substr(pos, lessThan - pos));
        const std::optional<Tag> tag = FormattingTag(text.substr(lessThan));
        if (!tag) {
            out.append("&lt;");
        } else if (!tag->closing) {
            out.append(text.substr(lessThan, tag->length));
            if (tag->element != LineBreak)
                open.open(tag->element);
        } else if (open.isOpen(tag->element)) {
            open.closeDownTo(tag->element, out);
            out.append(text.substr(lessThan, tag->length));
        }
        pos = lessThan + (tag ? tag->length : 1);
        lessThan = text.find('<', pos);
    }
    out.append(text.substr(pos));
    open.closeAll(out);
    return out;
}

std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

void AppendElement(std::string& out, std::string_view tag, std::string_view text)
{
    out += '<';
    out += tag;
    out += '>';
    out += Escaped(text);
    out += "</";
    out += tag;
    out += ">\n";
}
