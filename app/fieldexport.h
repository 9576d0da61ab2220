#pragma once

#include <QString>

class CDocument;
class CFieldDocument;
class CSharedState;

// «Экспорт...»: the dependency table as CSV or an Excel workbook, the graph
// with its vertices where they stand as GraphML or DOT, as the name the user
// gives ends. Files are replaced whole or not at all.
class CFieldExport {
public:
    // frame: the owner of messages; field: what is written; document: the field's file and name.
    CFieldExport(CSharedState& frame, const CDocument& field, const CFieldDocument& document);

    // The field has a table or a graph to write.
    bool CanExport() const;
    void OnExport();

private:
    void SayError(const QString& text) const;

    CSharedState& m_frame;
    const CDocument& m_field;
    const CFieldDocument& m_document;
};
