#include "exchange/exportformat.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/csvtable.h"
#include "exchange/fieldtables.h"
#include "exchange/graphfiles.h"
#include "exchange/xlsxtable.h"

#include <array>
#include <utility>

namespace {
constexpr std::array kSuffixes{std::pair{ExportFormat::Csv, "csv"}, std::pair{ExportFormat::Xlsx, "xlsx"},
                               std::pair{ExportFormat::GraphMl, "graphml"}, std::pair{ExportFormat::Dot, "dot"}};
} // namespace

std::optional<ExportFormat> ExportFormatOf(const QString& suffix)
{
    for (const auto& [format, name] : kSuffixes) {
        if (suffix.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString ExportSuffix(ExportFormat format)
{
    for (const auto& [each, name] : kSuffixes) {
        if (each == format)
            return QLatin1String(name);
    }
    return {};
}

bool IsGraphFormat(ExportFormat format)
{
    return format == ExportFormat::GraphMl || format == ExportFormat::Dot;
}

QString ExportRefusal(const CProblemField& field, ExportFormat format)
{
    if (IsGraphFormat(format))
        return field.graph ? QString() : Q(Text::ExportNoGraph);
    if (!field.table)
        return Q(Text::ExportNoTable);
    if (format == ExportFormat::Xlsx) {
        if (const std::optional<int> tooLong = ProblemTooLongForXlsx(*TableOf(field)))
            return Q(Text::ExportXlsxTooLong).arg(*tooLong);
    }
    return {};
}

CExportBytes ExportBytes(const CProblemField& field, ExportFormat format,
                         const std::function<bool(int done, int count)>& going, const std::vector<CXlsxSheet>& more)
{
    bool stopped = false;
    // Without a bar to move the writers are asked nothing.
    std::function<bool(int, int)> watched;
    if (going) {
        watched = [&](int done, int count) {
            stopped = !going(done, count);
            return !stopped;
        };
    }
    if (IsGraphFormat(format)) {
        const std::optional<CDependencyTable> graph = GraphTableOf(field);
        if (!graph)
            return {std::nullopt, Q(Text::ExportNoGraph)};
        const std::vector<CPoint>& positions = field.graph->positions;
        QByteArray bytes = format == ExportFormat::GraphMl ? WriteGraphMl(*graph, positions, watched)
                                                           : WriteDot(*graph, positions, watched);
        if (stopped)
            return {};
        return {std::move(bytes), {}};
    }
    const std::optional<CDependencyTable> table = TableOf(field);
    if (!table)
        return {std::nullopt, Q(Text::ExportNoTable)};
    if (format == ExportFormat::Csv)
        return {WriteCsvTable(*table), {}};
    if (const std::optional<int> tooLong = ProblemTooLongForXlsx(*table))
        return {std::nullopt, Q(Text::ExportXlsxTooLong).arg(*tooLong)};
    std::optional<QByteArray> bytes = WriteXlsxTable(*table, watched, more);
    if (!bytes && !stopped)
        return {std::nullopt, Q(Text::ExportXlsxFailed)};
    return {std::move(bytes), {}};
}
