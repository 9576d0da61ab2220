#include "exchange/textdecoding.h"

#include "common/qtext.h"
#include "common/strings.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

QString Hex(unsigned value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

CDecodedText Faulty(const QString& text, const QString& detail)
{
    return {text.toUtf8(), CTextFault{false, detail}};
}

// UTF-16 in the given byte order, a character split in two halves whole.
class CUtf16 {
public:
    CUtf16(QByteArrayView bytes, bool littleEndian) : m_bytes(bytes), m_littleEndian(littleEndian) {}

    qsizetype Units() const { return m_bytes.size() / 2; }

    char16_t Unit(qsizetype index) const
    {
        const auto first = static_cast<unsigned char>(m_bytes[2 * index]);
        const auto second = static_cast<unsigned char>(m_bytes[2 * index + 1]);
        return static_cast<char16_t>(m_littleEndian ? first | second << 8 : first << 8 | second);
    }

    CDecodedText Decode() const
    {
        QString text;
        text.reserve(Units());
        for (qsizetype index = 0; index < Units(); ++index) {
            const char16_t unit = Unit(index);
            if (QChar::isHighSurrogate(unit) && index + 1 < Units() && QChar::isLowSurrogate(Unit(index + 1))) {
                text += QChar(unit);
                text += QChar(Unit(++index));
            } else if (QChar::isSurrogate(unit)) {
                return Faulty(text, Q(Text::TextHalfCharacter).arg(Hex(unit, 4)));
            } else {
                text += QChar(unit);
            }
        }
        if (m_bytes.size() % 2 != 0)
            return Faulty(text, Q(Text::TextOddByte));
        return {text.toUtf8(), std::nullopt};
    }

    // Text with no control character, with spaces or line breaks, a fair
    // share of ASCII and most other letters from one alphabet (one block of
    // 256), whose zero bytes are all halves of ASCII: other bytes holding a
    // zero byte seldom are.
    bool LooksLikeText() const
    {
        qsizetype ascii = 0;
        bool spaced = false;
        std::array<qsizetype, 256> blocks{};
        for (qsizetype index = 0; index < Units(); ++index) {
            const char16_t unit = Unit(index);
            if ((unit & 0xFF) == 0 || (unit < 0x80 && IsControlByte(static_cast<char>(unit))))
                return false;
            ascii += unit < 0x80 ? 1 : 0;
            spaced = spaced || unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
            blocks[unit >> 8] += unit < 0x80 ? 0 : 1;
        }
        constexpr qsizetype kAsciiShare = 20;
        const qsizetype alphabet = *std::ranges::max_element(blocks);
        return spaced && ascii * kAsciiShare >= Units() && 2 * alphabet >= Units() - ascii;
    }

private:
    QByteArrayView m_bytes;
    bool m_littleEndian;
};

// How much of a text that is not UTF-8 throughout still is.
struct CUtf8Share {
    qsizetype firstStray = -1;
    qsizetype strayBytes = 0;
    qsizetype utf8Bytes = 0;
    // A line with more than one letter beyond ASCII, all of them UTF-8.
    bool utf8Line = false;

    // Windows-1251 seldom makes a UTF-8 character, an upper-case letter
    // before a sign such as «…»; a word of two, seldom more.
    bool IsUtf8() const { return utf8Line || utf8Bytes >= 4 * strayBytes; }
};

// The length of the well-formed UTF-8 character at the start of `bytes`, 0
// if there is none.
qsizetype Utf8Character(QByteArrayView bytes)
{
    const auto byte = [&](qsizetype at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u; };
    const unsigned lead = byte(0);
    const qsizetype length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                  ? 4
                                                                                             : 0;
    // The second byte's range, narrower after some leads: no overlong forms, surrogates or code points past U+10FFFF.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || byte(1) < low || byte(1) > high)
        return 0;
    for (qsizetype at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF)
            return 0;
    }
    return length;
}

CUtf8Share Utf8Share(QByteArrayView text)
{
    CUtf8Share share;
    int lineCharacters = 0;
    bool lineStray = false;
    const auto endLine = [&] {
        share.utf8Line = share.utf8Line || (lineCharacters > 1 && !lineStray);
        lineCharacters = 0;
        lineStray = false;
    };
    for (qsizetype at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '\n' || c == '\r')
            endLine();
        if (static_cast<unsigned char>(c) < 0x80) {
            ++at;
        } else if (const qsizetype length = Utf8Character(text.sliced(at))) {
            share.utf8Bytes += length;
            ++lineCharacters;
            at += length;
        } else {
            if (share.firstStray < 0)
                share.firstStray = at;
            ++share.strayBytes;
            lineStray = true;
            ++at;
        }
    }
    endLine();
    return share;
}

} // namespace

CDecodedText DecodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return CUtf16(QByteArrayView(bytes).sliced(2), true).Decode();
    if (bytes.startsWith("\xFE\xFF"))
        return CUtf16(QByteArrayView(bytes).sliced(2), false).Decode();
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray text = utf8Mark ? bytes.sliced(3) : bytes;
    // A zero byte is no text, but half of every ASCII character in UTF-16.
    if (!utf8Mark && text.contains('\0') && (CUtf16(text, true).LooksLikeText() || CUtf16(text, false).LooksLikeText()))
        return {QByteArray(), CTextFault{true, Q(Text::TextUtf16WithoutMark)}};
    if (text.isValidUtf8())
        return {text, std::nullopt};
    const CUtf8Share share = Utf8Share(text);
    if (utf8Mark || share.IsUtf8()) {
        const auto stray = static_cast<unsigned char>(text[share.firstStray]);
        return {text.first(share.firstStray), CTextFault{false, Q(Text::TextStrayByte).arg(Hex(stray, 2))}};
    }
    // Debian's Qt knows the code page through ICU, by this name only.
    return {QString(QStringDecoder("windows-1251").decode(text)).toUtf8(), std::nullopt};
}

qsizetype Exchange::ProblemLength(QStringView text)
{
    return text.size() + text.count(QLatin1Char('\n'));
}

QString Exchange::CharacterCount(qsizetype count)
{
    return QLocale(QLocale::Russian).toString(count);
}

QString Megabytes(qint64 bytes)
{
    constexpr double megabyte = 1024.0 * 1024.0;
    return QLocale(QLocale::Russian).toString(static_cast<double>(bytes) / megabyte, 'g', 3);
}
