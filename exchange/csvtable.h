#pragma once

#include "exchange/dependencytable.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// A dependency table read from a CSV file, or what is wrong with the file in
// the user's words.
struct CCsvTableResult {
    std::optional<CDependencyTable> table;
    QString error;
};

// The square table a spreadsheet keeps: the first row and the first column
// hold the same problem texts in the same order (the corner cell is not
// read); the cell of problem i's row and problem j's column says whether i
// influences j: 1 or «-->» yes, 0 or an empty cell no, «<--» that j
// influences i. The diagonal is 0 or empty. Spaces round a value do not
// count; a head is taken as it stands.
//
// The table has as many problems as rows below the first, up to the last
// row that is not blank; cells right of the table and blank rows below it
// are left alone. Cells are separated by tabs, semicolons or commas,
// whichever fits the table (or as a first line «sep=;» says). Any encoding
// DecodeTextFile knows is read.
//
// A file that does not fit gets one message naming the line of the file and
// the column (counted from 1, with the spreadsheet's letter) of a fault, and
// no table. Faults of the text itself (a control character, a quote left
// open) are looked for first, then those of the table in reading order; only
// an empty file and one larger than Exchange::MaxTextFileBytes are refused
// as a whole.
//
// going hears of the table's rows read of all of them, now and then; once it
// returns false the reading stops with no table and no error.
CCsvTableResult ReadCsvTable(const QByteArray& bytes, const std::function<bool(int done, int count)>& going = {});

// The table as the full square of 1 and 0, problem texts as heads, in UTF-8
// with a byte order mark, cells separated by semicolons (what a spreadsheet
// set up for Russian expects), lines ending in CR LF; a cell is quoted when
// it holds a separator, a quote or a line break or starts or ends with a
// space. ReadCsvTable reads it back as the same table.
QByteArray WriteCsvTable(const CDependencyTable& table);
