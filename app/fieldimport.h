#pragma once

#include "exchange/dependencytable.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class CDocument;
class CSharedState;

// What «Импорт...» reads from a file the user named: a whole field's table
// from a CSV table, else a problem list, else why neither in the user's words.
struct CImportedFile {
    std::optional<CDependencyTable> table;
    std::optional<std::vector<std::string>> list;
    QString error;
};
CImportedFile ReadImportFile(const QString& path);

// «Импорт...»: a problem list from a text file goes into the entry window as
// a pasted list does; a whole field from a CSV table takes the place of the
// list and the table. One step of the undo stack either way; a file that
// does not fit changes nothing and says why.
class CFieldImport {
public:
    // frame: the owner of messages; field: the document the import is a step of.
    CFieldImport(CSharedState& frame, CDocument& field);

    void OnImport();

private:
    void ImportList(const std::vector<std::string>& lines);
    void ImportTable(const QString& path, const CDependencyTable& table);
    void SayError(const QString& path, const QString& reason);

    CSharedState& m_frame;
    CDocument& m_field;
};
