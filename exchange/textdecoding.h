#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Exchange {
// No text file is read that is larger: a table of the most problems a field
// holds, with one-character cells, stays well under it.
inline constexpr qint64 MaxTextFileBytes = 64 * 1024 * 1024;
// No problem text that comes in is longer, in characters, a line break
// counting two (CR LF) as a desktop edit field counts it: the most such a
// field takes unless told otherwise, and a cell of Excel holds, so that what
// came in can go out again.
inline constexpr int MaxProblemLength = 32767;

// A text's length as MaxProblemLength counts it.
qsizetype ProblemLength(QStringView text);
// A problem's length as the messages show it: «32 767».
QString CharacterCount(qsizetype count);
} // namespace Exchange

// Where the text of a file stops being readable, in the user's words.
struct CTextFault {
    // No line is to blame: the detail is a whole message.
    bool wholeFile = false;
    QString detail;
};

// The text of a file as UTF-8 without a byte order mark; after a fault, the
// text before it.
struct CDecodedText {
    QByteArray utf8;
    std::optional<CTextFault> fault;
};

// The text of a file a person or a spreadsheet wrote: UTF-8 with or without
// a byte order mark, UTF-16 with one (a spreadsheet's "Unicode text"), and
// otherwise Windows-1251. Bytes that are not UTF-8 are Windows-1251 only when
// the text does not show itself as UTF-8 (a byte order mark, a line that is
// UTF-8 and not ASCII, most of its letters UTF-8); where it does, the first
// byte that does not fit is a fault, as are half a UTF-16 character and
// UTF-16 without a byte order mark, which cannot be told from other bytes
// for sure.
CDecodedText DecodeTextFile(const QByteArray& bytes);

// A byte count in megabytes as the messages show it.
QString Megabytes(qint64 bytes);

// A control character other than tab, line feed and carriage return: a file
// that holds one is no text a person typed.
inline bool IsControlByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F;
}
