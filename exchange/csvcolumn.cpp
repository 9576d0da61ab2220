/*
 * Reads a file's bytes as a plain list of problems, one to each cell that isn't blank. The decoded
 * text is scanned once per candidate separator, and a second column or a fault in any scan ends
 * the attempt with nullopt. A list that passes but holds an overlong problem yields a result with
 * a message in place of the problems.
 */
#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/csvscanner.h"
#include "exchange/problemlist.h"
#include "exchange/textdecoding.h"
#include "field/fieldfile.h"

#include <string_view>
#include <utility>

std::optional<CProblemListResult> ReadCsvColumn(const QByteArray& bytes)
{
    if (bytes.size() > Exchange::MaxTextFileBytes)
        return std::nullopt;
    const CDecodedText decoded = DecodeTextFile(bytes);
    if (decoded.fault)
        return std::nullopt;
    const std::string_view text(decoded.utf8.constData(), static_cast<std::size_t>(decoded.utf8.size()));
    std::vector<std::string> cells;
    // The first cell too long for a problem: its line and length.
    std::optional<std::pair<int, qsizetype>> tooLong;
    // A cell that holds a separator unquoted would be cut by a table reader.
    for (const char separator : {'\t', ';', ','}) {
        // Each scan starts afresh, so the result comes from the comma scan alone; the earlier two
        // only rule tables out.
        cells.clear();
        tooLong.reset();
        CCsvScanner scanner(text, separator, 1);
        CCsvCell cell;
        try {
            while (scanner.Next(cell)) {
                // Tested before blankness, so "a;" is turned down too, in the semicolon scan.
                if (cell.column > 1)
                    return std::nullopt;
                if (IsBlankCell(cell.text))
                    continue;
                // Scanning goes on after an overlong cell, since a later second column still means
                // nullopt, not a message.
                if (const qsizetype length = Exchange::ProblemLength(Q(cell.text));
                    !tooLong && length > Exchange::MaxProblemLength)
                    tooLong = {cell.line, length};
                cells.emplace_back(cell.text);
            }
        } catch (const CCsvFault&) {
            return std::nullopt;
        }
    }
    if (cells.empty() || cells.size() > static_cast<std::size_t>(FieldFile::MaxProblems))
        return std::nullopt;
    if (tooLong)
        return CProblemListResult{std::nullopt, Q(Text::ListFileLineTooLong)
                                                    .arg(tooLong->first)
                                                    .arg(Exchange::CharacterCount(tooLong->second),
                                                         Exchange::CharacterCount(Exchange::MaxProblemLength))};
    return CProblemListResult{std::move(cells), QString()};
}
