#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// Problems read from a text file, one a line, or what is wrong with the file
// in the user's words.
struct CProblemListResult {
    std::optional<std::vector<std::string>> problems;
    QString error;
};

// Each line that is not blank becomes a problem, as it stands, as when a
// list is pasted into the entry window. The text may be in any encoding
// DecodeTextFile knows, its lines end in CR LF, LF or CR. A file that is
// empty or all blank, larger than Exchange::MaxTextFileBytes, holds a
// control character, a line longer than Exchange::MaxProblemLength or more
// than FieldFile::MaxProblems problems is refused.
CProblemListResult ReadProblemList(const QByteArray& bytes);

// A list kept as a spreadsheet's one column: each cell that is not blank, as
// it stands, its quotes taken off; refused when a cell is longer than
// Exchange::MaxProblemLength. None when a row holds more than one cell under
// any separator a table may use (tab, semicolon, comma), when the text is no
// CSV, or when it holds no problem or more than a field takes.
std::optional<CProblemListResult> ReadCsvColumn(const QByteArray& bytes);
