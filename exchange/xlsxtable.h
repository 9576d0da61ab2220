#pragma once

#include "analysis/agreement.h"
#include "exchange/dependencytable.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Exchange {
// The most characters a cell of Excel holds.
inline constexpr std::size_t MaxCellCharacters = 32767;
} // namespace Exchange

// A sheet of its own after the table's two: a name and rows of cells, each a
// text or a number, empty where neither; the first row in bold.
struct CXlsxCell {
    std::string text;
    std::optional<double> number;
};
struct CXlsxSheet {
    std::string name;
    std::vector<std::vector<CXlsxCell>> rows;
};

// A group participant's own table beside the group's: the same square as the
// table's sheet, 1 and 0 as they picked, an empty cell where they had no vote.
CXlsxSheet ParticipantSheet(const CDependencyTable& table, const CVoteTable& votes, std::size_t participant);

// The table as an Excel workbook (.xlsx). Sheet 1 holds the same square of 1
// and 0 as WriteCsvTable, problem texts as heads; sheet 2 a row per problem:
// its number, text, how many problems it influences and depends on, and
// whether it is a root problem (the graph's test), root rows in red. A text
// that holds what Excel reads as a character's code, _x0041_, keeps it by
// the format's escape. The same table always gives the same bytes. Empty
// when the workbook cannot be made: no private temporary folder, or a text
// longer than a cell holds.
// going is asked before each row of the table's sheet and before the
// workbook is compressed, with the steps done and their count; false stops
// the writing with nothing made. more: sheets after those two, in order,
// each named as given or, where Excel does not take the name, near it.
std::optional<QByteArray> WriteXlsxTable(const CDependencyTable& table,
                                         const std::function<bool(int done, int count)>& going = {},
                                         const std::vector<CXlsxSheet>& more = {});

// The first problem whose text is longer than a cell holds, none when every
// one fits.
std::optional<int> ProblemTooLongForXlsx(const CDependencyTable& table);
