#include "exchange/csvscanner.h"
#include "exchange/problemlist.h"
#include "exchange/textdecoding.h"
#include "field/fieldfile.h"

#include <string_view>

std::optional<std::vector<std::string>> ReadCsvColumn(const QByteArray& bytes)
{
    if (bytes.size() > Exchange::MaxTextFileBytes)
        return std::nullopt;
    const CDecodedText decoded = DecodeTextFile(bytes);
    if (decoded.fault)
        return std::nullopt;
    const std::string_view text(decoded.utf8.constData(), static_cast<std::size_t>(decoded.utf8.size()));
    std::vector<std::string> cells;
    // A cell that holds a separator unquoted would be cut by a table reader.
    for (const char separator : {'\t', ';', ','}) {
        cells.clear();
        CCsvScanner scanner(text, separator, 1);
        CCsvCell cell;
        try {
            while (scanner.Next(cell)) {
                if (cell.column > 1)
                    return std::nullopt;
                if (!IsBlankCell(cell.text))
                    cells.emplace_back(cell.text);
            }
        } catch (const CCsvFault&) {
            return std::nullopt;
        }
    }
    if (cells.empty() || cells.size() > static_cast<std::size_t>(FieldFile::MaxProblems))
        return std::nullopt;
    return cells;
}
