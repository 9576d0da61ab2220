#pragma once

#include "exchange/xlsxtable.h"
#include "field/problemfield.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The formats «Экспорт...» writes: the dependency table as CSV or an Excel
// workbook, the graph with its vertices where they stand as GraphML or DOT.
enum class ExportFormat { Csv, Xlsx, GraphMl, Dot };

// The format a file name's ending names, in any case; none for another one.
std::optional<ExportFormat> ExportFormatOf(const QString& suffix);
// The ending of the format's files, without the dot.
QString ExportSuffix(ExportFormat format);
// The graph's formats, which need an analysis rather than a table.
bool IsGraphFormat(ExportFormat format);

// Why the field has no file in the format, in the user's words; empty when it has.
QString ExportRefusal(const CProblemField& field, ExportFormat format);

// The file of the field in the format, as the menu and the command line both
// write it, or why it cannot be made in the user's words. going, when given,
// is asked as the workbook's rows and the graph's vertices are written; when
// it says stop, there are no bytes and no words. more: the workbook's sheets
// after the table's (see WriteXlsxTable).
struct CExportBytes {
    std::optional<QByteArray> bytes;
    QString error;
};
CExportBytes ExportBytes(const CProblemField& field, ExportFormat format,
                         const std::function<bool(int done, int count)>& going = {},
                         const std::vector<CXlsxSheet>& more = {});
