/*
 * Lays the field out on pages and sends them to the printer, to a preview or into a PDF file. The
 * printing, preview and PDF commands each build a fresh CPrintedField from the model, so edits
 * made between two commands show up. They share m_layout, which starts from PrintPageLayout and is
 * what the page setup dialog is given to work on.
 */
#include "app/fieldprint.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "field/document.h"
#include "platform/desktop.h"
#include "windows/printedfield.h"
#include "windows/printlayout.h"

CFieldPrint::CFieldPrint(CSharedState& frame, const CDocument& field, const CFieldDocument& document)
    : m_frame(frame), m_field(field), m_document(document), m_layout(PrintPageLayout())
{
}

bool CFieldPrint::CanPrint() const
{
    return m_field.Model().Field().table.has_value();
}

CPrintedField CFieldPrint::Printed() const
{
    return CPrintedField::Of(m_field.Model());
}

void CFieldPrint::OnPrint(bool ask)
{
    const CPrintedField printed = Printed();
    // The lambda holds printed by reference, so painting has to finish before this function
    // returns. Only the Failed outcome brings up a message; any other ends quietly.
    const Desktop::Printed outcome = Desktop::instance().print(
        m_frame.FrameWidget(), m_document.GetTitle(), m_layout,
        [&printed](QPagedPaintDevice& device) { return printed.Paint(device); }, ask);
    if (outcome == Desktop::Printed::Failed)
        SayError(Q(Text::PrintFailed));
}

void CFieldPrint::OnPrintPreview()
{
    const CPrintedField printed = Printed();
    Desktop::instance().printPreview(m_frame.FrameWidget(), m_document.GetTitle(), m_layout,
                                     [&printed](QPagedPaintDevice& device) { return printed.Paint(device); });
}

void CFieldPrint::OnPageSetup()
{
    Desktop::instance().pageSetup(m_frame.FrameWidget(), m_layout);
}

void CFieldPrint::OnExportPdf()
{
    // CopyName comes without a suffix, so it is added here: a field saved under the name "plan" is
    // offered as "plan.pdf".
    const QString suffix = QStringLiteral("pdf");
    const QString path = Desktop::instance().saveDocumentName(m_frame.FrameWidget(), {Q(Text::PdfFilter)}, suffix,
                                                              m_document.CopyName() + QLatin1Char('.') + suffix);
    if (path.isEmpty())
        return;
    // A large field's document takes seconds; cancelled, the file stays as it was.
    const std::unique_ptr<Desktop::Progress> progress =
        Desktop::instance().progress(m_frame.FrameWidget(), Q(Text::PdfProgress));
    const QByteArray bytes = Printed().Pdf(m_layout, progress->Going());
    // Cancelling is tested before the empty check, so that a cancelled run with no bytes is not
    // reported as a failure. Bytes that were finished in spite of the cancel are dropped too.
    if (progress->Cancelled())
        return;
    if (bytes.isEmpty()) {
        SayError(Q(Text::PdfFailed));
        return;
    }
    // Reached only with a complete document in memory; a failed write is explained with the path
    // and the error that came back.
    if (const Desktop::WriteResult written = Desktop::instance().writeFile(path, bytes); !written)
        SayError(Desktop::explainWrite(Q(Text::ExportWriteFailed).arg(path), written.error, path));
}

void CFieldPrint::SayError(const QString& text) const
{
    Desktop::instance().messageBox(m_frame.FrameWidget(), text, Q(Text::ErrorCaption), Desktop::Icon::Error);
}
