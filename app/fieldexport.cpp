#include "app/fieldexport.h"

#include "app/fielddocument.h"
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
        std::optional<QByteArray> bytes = suffix == kCsv ? WriteCsvTable(*table) : WriteXlsxTable(*table);
        if (!bytes)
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
        return suffix == kGraphMl ? WriteGraphMl(*graph, positions) : WriteDot(*graph, positions);
    }
    SayError(Q(Text::ExportUnknownType));
    return std::nullopt;
}

void CFieldExport::SayError(const QString& text) const
{
    Desktop::instance().messageBox(m_frame.FrameWidget(), text, Q(Text::ErrorCaption), Desktop::Icon::Error);
}
