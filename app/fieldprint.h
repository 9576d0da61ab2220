#pragma once


#include <QPageLayout>

#include <functional>
#include <optional>

class CDocument;
class CFieldDocument;
class CSharedState;
class CPrintedField;

// The printed copy of the field, its list, table and graph laid out on pages:
// printed after the print dialog or straight away, previewed, or written as
// a PDF document, all on the page the user last set up (A4 until then).
class CFieldPrint {
public:
    // frame: the owner of messages; field: what is written; document: the field's file and name.
    CFieldPrint(CSharedState& frame, const CDocument& field, const CFieldDocument& document);

    // The field has a table to print.
    bool CanPrint() const;
    void OnPrint(bool ask);
    void OnPrintPreview();
    void OnPageSetup();
    void OnExportPdf();

private:
    CPrintedField Printed() const;
    void SayError(const QString& text) const;

    CSharedState& m_frame;
    const CDocument& m_field;
    const CFieldDocument& m_document;
    QPageLayout m_layout;
};
