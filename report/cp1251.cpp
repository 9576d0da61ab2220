#include "report/cp1251.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <vector>

namespace {

// One iconv conversion descriptor, without //TRANSLIT: an unmappable
// character stops the conversion instead of being guessed at.
class CIconv {
public:
    CIconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CIconv()
    {
        if (Usable())
            iconv_close(m_cd);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    // Appends the conversion of the longest convertible start of `in` to
    // `out` and answers how many input bytes it took. `growth` is the most
    // output bytes one input byte can give. ASCII, which both sides share, is
    // copied as it is: pages are mostly mark-up, and iconv is slow on it.
    // Without a converter (no gconv module on the machine) only ASCII is taken.
    std::size_t Convert(std::string_view in, std::string& out, std::size_t growth)
    {
        std::size_t pos = 0;
        while (pos < in.size()) {
            const std::size_t asciiEnd = RunEnd(in, pos, true);
            out.append(in.substr(pos, asciiEnd - pos));
            pos = asciiEnd;
            if (pos == in.size() || !Usable())
                break;
            const std::size_t runEnd = RunEnd(in, pos, false);
            pos += ConvertRun(in.substr(pos, runEnd - pos), out, growth);
            if (pos < runEnd)
                break;
        }
        return pos;
    }

private:
    bool Usable() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Where the run of ASCII (or of non-ASCII) bytes starting at `pos` ends.
    // A UTF-8 sequence never holds an ASCII byte, so runs never split one.
    static std::size_t RunEnd(std::string_view in, std::size_t pos, bool ascii)
    {
        while (pos < in.size() && (static_cast<unsigned char>(in[pos]) < 0x80) == ascii)
            ++pos;
        return pos;
    }

    std::size_t ConvertRun(std::string_view in, std::string& out, std::size_t growth)
    {
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        while (inLeft > 0) {
            const std::size_t oldSize = out.size();
            const std::size_t room = inLeft * growth + 4;
            out.resize(oldSize + room);
            char* outPtr = out.data() + oldSize;
            std::size_t outLeft = room;
            const std::size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.resize(oldSize + room - outLeft);
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
                break;
        }
        return in.size() - inLeft;
    }

    iconv_t m_cd;
};

struct CUtf8Step {
    char32_t codePoint;
    std::size_t length;
};

constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character at the start of `s` (not empty). An ill-formed sequence
// yields U+FFFD over its maximal well-formed start, at least one byte, as
// Unicode recommends, so the next character still comes through.
CUtf8Step DecodeUtf8At(std::string_view s)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t trail = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        codePoint = lead & 0x07u;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return {ReplacementCharacter, 1};
    }
    for (std::size_t i = 1; i <= trail; ++i) {
        if (i >= s.size())
            return {ReplacementCharacter, i};
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte < low || byte > high)
            return {ReplacementCharacter, i};
        low = 0x80;
        high = 0xBF;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    return {codePoint, trail + 1};
}

// The byte of each character Windows-1251 has, as the system's converter
// reads the bytes 0x80 … 0xFF: a look-up per character, where a converter
// call per run of Cyrillic letters made the encoding the larger part of a
// report. Without a converter (no gconv module on the machine) it is empty
// and every character past ASCII is written as a reference.
class CWindows1251Bytes {
public:
    CWindows1251Bytes()
    {
        CIconv converter("UTF-8", "CP1251");
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char in = static_cast<char>(byte);
            std::string utf8;
            if (converter.Convert(std::string_view(&in, 1), utf8, 3) != 1 || utf8.empty())
                continue;
            const char32_t codePoint = DecodeUtf8At(utf8).codePoint;
            if (codePoint >= m_bytes.size())
                m_bytes.resize(codePoint + 1, 0);
            m_bytes[codePoint] = static_cast<unsigned char>(byte);
        }
    }

    // The byte of a character past ASCII; 0 when it has none.
    unsigned char ByteOf(char32_t codePoint) const
    {
        return codePoint < m_bytes.size() ? m_bytes[codePoint] : 0;
    }

private:
    std::vector<unsigned char> m_bytes;
};

const CWindows1251Bytes& Windows1251Bytes()
{
    static const CWindows1251Bytes bytes;
    return bytes;
}

} // namespace

std::string EncodeWindows1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    AppendWindows1251(out, utf8);
    return out;
}

void AppendWindows1251(std::string& out, std::string_view utf8)
{
    const CWindows1251Bytes& table = Windows1251Bytes();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t asciiEnd = pos;
        while (asciiEnd < utf8.size() && static_cast<unsigned char>(utf8[asciiEnd]) < 0x80)
            ++asciiEnd;
        out.append(utf8.substr(pos, asciiEnd - pos));
        pos = asciiEnd;
        while (pos < utf8.size() && static_cast<unsigned char>(utf8[pos]) >= 0x80) {
            const CUtf8Step step = DecodeUtf8At(utf8.substr(pos));
            // An ill-formed sequence decodes as U+FFFD, which has no byte either.
            if (const unsigned char byte = table.ByteOf(step.codePoint); byte != 0) {
                out += static_cast<char>(byte);
            } else {
                out += "&#";
                out += std::to_string(static_cast<unsigned long>(step.codePoint));
                out += ';';
            }
            pos += step.length;
        }
    }
}

std::string DecodeWindows1251(std::string_view bytes)
{
    CIconv converter("UTF-8", "CP1251");
    std::string out;
    out.reserve(bytes.size() * 2);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        pos += converter.Convert(bytes.substr(pos), out, 3);
        if (pos == bytes.size())
            break;
        out += "\xEF\xBF\xBD";
        ++pos;
    }
    return out;
}
