#include "exchange/problemlist.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/textdecoding.h"
#include "field/fieldfile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

CProblemListResult Refused(const QString& message)
{
    return {std::nullopt, message};
}

} // namespace

CProblemListResult ReadProblemList(const QByteArray& bytes)
{
    if (bytes.size() > Exchange::MaxTextFileBytes)
        return Refused(Q(Text::ListFileTooLarge).arg(Megabytes(bytes.size()), Megabytes(Exchange::MaxTextFileBytes)));
    // The same line ends as a pasted list is split at.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    const CDecodedText text = DecodeTextFile(bytes);
    if (text.fault && text.fault->wholeFile)
        return Refused(text.fault->detail);
    // Before a fault of the encoding, the lines up to it: the last is the fault's.
    const QStringList lines = QString::fromUtf8(text.utf8).split(lineEnd);
    std::vector<std::string> problems;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        const auto control = std::find_if(line.cbegin(), line.cend(), [](QChar c) {
            return c.unicode() < 0x80 && IsControlByte(static_cast<char>(c.unicode()));
        });
        if (control != line.cend())
            return Refused(Q(Text::ListFileNotText).arg(index + 1).arg(control->unicode()));
        if (line.trimmed().isEmpty())
            continue;
        if (const qsizetype length = Exchange::ProblemLength(line); length > Exchange::MaxProblemLength)
            return Refused(Q(Text::ListFileLineTooLong)
                               .arg(index + 1)
                               .arg(Exchange::CharacterCount(length), Exchange::CharacterCount(Exchange::MaxProblemLength)));
        if (problems.size() == static_cast<std::size_t>(FieldFile::MaxProblems))
            return Refused(Q(Text::ListFileTooMany).arg(index + 1).arg(FieldFile::MaxProblems));
        problems.push_back(line.toStdString());
    }
    if (text.fault)
        return Refused(Q(Text::ListFileFault).arg(lines.size()).arg(text.fault->detail));
    if (problems.empty())
        return Refused(Q(Text::ListFileEmpty));
    return {std::move(problems), QString()};
}
