/*
 * Reads a file the user picked and puts its contents into the field as one pushed command.
 * ReadImportFile works without the document: it yields a table, a list or an error text, and
 * OnImport dispatches on which of them is filled. A list is appended to the problems already
 * there, up to the limit of a field file, while a table replaces the list and table after a
 * question. The field changes through Push alone, so a failed read or a refused question leaves it
 * as it was.
 */
#include "app/fieldimport.h"

#include "app/readfailure.h"
#include "common/qtext.h"
#include "common/sharedstate.h"
#include "common/strings.h"
#include "exchange/csvtable.h"
#include "exchange/problemlist.h"
#include "exchange/textdecoding.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "field/fieldmodel.h"
#include "platform/desktop.h"

#include <QFileInfo>

#include <algorithm>

namespace {
// How much of a line that did not fit the message quotes.
constexpr int kQuotedLineLength = 60;
} // namespace

CFieldImport::CFieldImport(CSharedState& frame, CDocument& field) : m_frame(frame), m_field(field)
{
}

CImportedFile ReadImportFile(const QString& path)
{
    // The suffix alone picks the reader, in any letter case: "A.CSV" is read as CSV, and a file
    // with another suffix, or none, as a problem list.
    const bool csv = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    const Desktop::ReadResult read = Desktop::instance().readDocument(path, Exchange::MaxTextFileBytes);
    if (read.error != Desktop::ReadError::None) {
        const QString tooLarge = Q(csv ? Text::CsvTooLarge : Text::ListFileTooLarge)
                                     .arg(Megabytes(QFileInfo(path).size()), Megabytes(Exchange::MaxTextFileBytes));
        return {std::nullopt, std::nullopt, ReadFailure(read.error, tooLarge)};
    }
    if (!csv) {
        CProblemListResult list = ReadProblemList(read.bytes);
        return {std::nullopt, std::move(list.problems), list.error};
    }
    // A CSV file is tried as a whole table first and as a single column second. If both fail, the
    // column reader's error wins when that reader returned a result at all; otherwise the table
    // reader's error is reported.
    CCsvTableResult table = ReadCsvTable(read.bytes);
    if (table.table)
        return {std::move(table.table), std::nullopt, {}};
    std::optional<CProblemListResult> column = ReadCsvColumn(read.bytes);
    if (column && column->problems)
        return {std::nullopt, std::move(column->problems), {}};
    return {std::nullopt, std::nullopt, column ? column->error : table.error};
}

void CFieldImport::OnImport()
{
    const QString path = Desktop::instance().openFileName(
        m_frame.FrameWidget(), {Q(Text::ImportFilterList), Q(Text::ImportFilterTable), Q(Text::AllFilesFilter)});
    if (path.isEmpty())
        return;
    const CImportedFile read = ReadImportFile(path);
    // At most one of table and list is filled, so the order of these tests does not matter; with
    // neither, the error holds the reason.
    if (read.table)
        ImportTable(path, *read.table);
    else if (read.list)
        ImportList(*read.list);
    else
        SayError(path, read.error);
}

void CFieldImport::ImportList(const std::vector<std::string>& lines)
{
    CFieldModel& model = m_field.Model();
    const CProblemField after = FieldEdits::AppendList(model.Field(), lines, FieldFile::MaxProblems);
    const CProblemList& was = model.Field().entry.problems;
    // With was = {a, ""} and now = {a, b, c}, the lists part at index 1, so first is 1 and placed
    // is 2. With was = {a, b} they part at the end of the shorter list, so first is 2 and placed
    // is 1. If nothing was added, placed is 0 and no command is pushed. Both numbers are taken
    // before Push, because was refers into the live model.
    const CProblemList& now = after.entry.problems;
    // The first row the list changed: the open empty one it filled, or the first added.
    const auto first = static_cast<int>(std::ranges::mismatch(was, now).in1 - was.begin());
    const auto placed = now.size() - static_cast<std::size_t>(first);
    if (placed > 0) {
        auto* command = new CPartsCommand(model, Q(Text::StepImportList), CFieldModel::Entry, model.Field(), after);
        command->SetReveal(CFieldModel::Entry, first);
        m_field.Push(command);
        model.Reveal(CFieldModel::Entry, first);
    }
    // From here on some lines found no room. With 5 lines and 3 placed, lines[3] is quoted as the
    // first one left out and the message counts 2. This relies on AppendList taking lines from the
    // front, in order.
    if (placed == lines.size())
        return;
    // A field with more problems could not be opened again.
    QString left = QString::fromStdString(lines[placed]);
    if (left.size() > kQuotedLineLength)
        left = left.left(kQuotedLineLength) + Q(Text::TextCut);
    // The quoted line is substituted last, so a "%1" inside it cannot be taken for a place marker
    // by a later arg.
    Desktop::instance().messageBox(
        m_frame.FrameWidget(),
        Q(Text::ImportedListTooLong).arg(FieldFile::MaxProblems).arg(lines.size() - placed).arg(left),
        Q(Text::MessageCaption), Desktop::Icon::Information);
}

void CFieldImport::ImportTable(const QString& path, const CDependencyTable& table)
{
    CFieldModel& model = m_field.Model();
    const CProblemField& field = model.Field();
    const std::size_t rows = field.entry.problems.size();
    // An empty field is replaced without asking. Otherwise any answer but Yes returns before
    // anything is pushed.
    if (rows > 0 || field.table) {
        const QString question = Q(Text::ImportReplaceQuestion).arg(QFileInfo(path).fileName()).arg(rows);
        const Desktop::Answer answer =
            Desktop::instance().question(m_frame.FrameWidget(), question, Q(Text::AppTitle), false);
        if (answer != Desktop::Answer::Yes)
            return;
    }
    m_field.Push(new CPartsCommand(model, Q(Text::StepImportTable),
                                   CFieldModel::Committed | CFieldModel::Entry | CFieldModel::Table, field,
                                   FieldEdits::TakeTable(field, table.problems, table.picks)));
    // A problem without words is easy to miss in a large table.
    QStringList blank;
    // The import already stands when this runs; the message only points out rows to look at. Rows
    // are numbered from 1, so index 0 is reported as 1, and a heading made of spaces counts as
    // blank.
    for (std::size_t k = 0; k < table.problems.size(); ++k) {
        if (Q(table.problems[k]).trimmed().isEmpty())
            blank.append(QString::number(k + 1));
    }
    if (!blank.isEmpty())
        Desktop::instance().messageBox(m_frame.FrameWidget(),
                                       Q(Text::ImportedBlankHeads).arg(blank.join(QStringLiteral(", "))),
                                       Q(Text::MessageCaption), Desktop::Icon::Information);
}

void CFieldImport::SayError(const QString& path, const QString& reason)
{
    // The two-argument arg fills both places in one pass, so percent signs in the path are not
    // expanded with the reason.
    Desktop::instance().messageBox(m_frame.FrameWidget(),
                                   Q(Text::ImportFailed).arg(QFileInfo(path).absoluteFilePath(), reason),
                                   Q(Text::ErrorCaption), Desktop::Icon::Error);
}
