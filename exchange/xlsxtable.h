#pragma once

#include "exchange/dependencytable.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace Exchange {
// The most characters a cell of Excel holds.
inline constexpr std::size_t MaxCellCharacters = 32767;
} // namespace Exchange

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
// the writing with nothing made.
std::optional<QByteArray> WriteXlsxTable(const CDependencyTable& table,
                                         const std::function<bool(int done, int count)>& going = {});

// The first problem whose text is longer than a cell holds, none when every
// one fits.
std::optional<int> ProblemTooLongForXlsx(const CDependencyTable& table);
