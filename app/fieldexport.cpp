#include "app/fieldexport.h"

#include "app/fielddocument.h"
#include "app/groupsheets.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "exchange/csvtable.h"
#include "exchange/fieldtables.h"
#include "exchange/graphfiles.h"
#include "exchange/xlsxtable.h"
#include "field/document.h"
#include "platform/desktop.h"

#include <QFileInfo>

#include <memory>

namespace {
const QLatin1String kCsv("csv");
const QLatin1String kXlsx("xlsx");
const QLatin1String kGraphMl("graphml");
const QLatin1String kDot("dot");
} // namespace

CFieldExport::CFieldExport(CSharedState& frame, const CDocument& field, const CFieldDocument& document)
    : m_frame(frame), m_field(field), m_document(document)
{
}

bool CFieldExport::CanExport() const
{
    const CProblemField& field = m_field.Model().Field();
    return field.table || field.graph;
}

void CFieldExport::OnExport()
{
    const QString path = Desktop::instance().saveDocumentName(
        m_frame.FrameWidget(),
        {Q(Text::ExportFilterCsv), Q(Text::ExportFilterXlsx), Q(Text::ExportFilterGraphMl), Q(Text::ExportFilterDot)},
        kCsv, m_document.CopyName());
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = Bytes(QFileInfo(path).suffix().toLower());
    if (!bytes)
        return;
    if (const Desktop::WriteResult written = Desktop::instance().writeFile(path, *bytes); !written)
        SayError(Desktop::explainWrite(Q(Text::ExportWriteFailed).arg(path), written.error, path));
}

std::optional<QByteArray> CFieldExport::Bytes(const QString& suffix) const
{
    const CProblemField& field = m_field.Model().Field();
    if (suffix == kCsv || suffix == kXlsx) {
        const std::optional<CDependencyTable> table = TableOf(field);
        if (!table) {
            SayError(Q(Text::ExportNoTable));
            return std::nullopt;
        }
        if (suffix == kCsv)
            return WriteCsvTable(*table);
        if (const std::optional<int> tooLong = ProblemTooLongForXlsx(*table)) {
            SayError(Q(Text::ExportXlsxTooLong).arg(*tooLong));
            return std::nullopt;
        }
        // A large table's workbook takes seconds; cancelled, the file stays as it was.
        const std::unique_ptr<Desktop::Progress> progress =
            Desktop::instance().progress(m_frame.FrameWidget(), Q(Text::XlsxProgress));
        // A group field's workbook adds each participant's table and the agreement.
        std::optional<QByteArray> bytes = WriteXlsxTable(*table, progress->Going(), GroupSheets(field, *table));
        if (!bytes && !progress->Cancelled())
            SayError(Q(Text::ExportXlsxFailed));
        return bytes;
    }
    if (suffix == kGraphMl || suffix == kDot) {
        const std::optional<CDependencyTable> graph = GraphTableOf(field);
        if (!graph) {
            SayError(Q(Text::ExportNoGraph));
            return std::nullopt;
        }
        const std::vector<CPoint>& positions = field.graph->positions;
        // A dense graph of thousands of problems takes many seconds; cancelled, the file stays as it was.
        const std::unique_ptr<Desktop::Progress> progress =
            Desktop::instance().progress(m_frame.FrameWidget(), Q(Text::GraphFileProgress));
        QByteArray bytes = suffix == kGraphMl ? WriteGraphMl(*graph, positions, progress->Going())
                                              : WriteDot(*graph, positions, progress->Going());
        if (progress->Cancelled())
            return std::nullopt;
        return bytes;
    }
    SayError(Q(Text::ExportUnknownType));
    return std::nullopt;
}

void CFieldExport::SayError(const QString& text) const
{
    Desktop::instance().messageBox(m_frame.FrameWidget(), text, Q(Text::ErrorCaption), Desktop::Icon::Error);
}
