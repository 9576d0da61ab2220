/*
 * Turns the open field into a file whose format follows the suffix of the path the user settles
 * on. Control runs one way: ask for a path, derive the format, ask whether the field can go into
 * it, build the bytes in memory, then write them. A step that fails shows its message and returns,
 * so this code starts no write until the complete bytes exist.
 */
#include "app/fieldexport.h"

#include "app/fielddocument.h"
#include "app/groupsheets.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "exchange/exportformat.h"
#include "field/document.h"
#include "platform/desktop.h"

#include <QFileInfo>

#include <memory>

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
        ExportSuffix(ExportFormat::Csv), m_document.CopyName());
    if (path.isEmpty())
        return;
    // The suffix of the returned path decides, not the filter picked in the dialog, so a name
    // typed with an unknown suffix stops here.
    const std::optional<ExportFormat> format = ExportFormatOf(QFileInfo(path).suffix());
    if (!format) {
        SayError(Q(Text::ExportUnknownType));
        return;
    }
    const CProblemField& field = m_field.Model().Field();
    if (const QString refusal = ExportRefusal(field, *format); !refusal.isEmpty()) {
        SayError(refusal);
        return;
    }
    // A large table's workbook or a dense graph takes seconds; cancelled, the file stays as it was.
    std::unique_ptr<Desktop::Progress> progress;
    // CSV runs without a progress window: the pointer stays null and ExportBytes receives an empty
    // function, which must be tested before it is called.
    if (*format != ExportFormat::Csv)
        progress = Desktop::instance().progress(
            m_frame.FrameWidget(), Q(*format == ExportFormat::Xlsx ? Text::XlsxProgress : Text::GraphFileProgress));
    // A group field's workbook adds each participant's table and the agreement.
    const CExportBytes made = ExportBytes(field, *format, progress ? progress->Going() : std::function<bool(int, int)>(),
                                          *format == ExportFormat::Xlsx ? GroupSheets(field) : std::vector<CXlsxSheet>());
    // No bytes and an empty error end the command silently; a message appears where ExportBytes
    // gave a reason.
    if (!made.bytes) {
        if (!made.error.isEmpty())
            SayError(made.error);
        return;
    }
    if (const Desktop::WriteResult written = Desktop::instance().writeFile(path, *made.bytes); !written)
        SayError(Desktop::explainWrite(Q(Text::ExportWriteFailed).arg(path), written.error, path));
}

void CFieldExport::SayError(const QString& text) const
{
    Desktop::instance().messageBox(m_frame.FrameWidget(), text, Q(Text::ErrorCaption), Desktop::Icon::Error);
}
