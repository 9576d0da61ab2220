/*
 * Turns each change to the problem list into one undoable command on the document. An editing
 * method takes the model's current field, has FieldEdits work out the field as it should become,
 * and pushes a command built from the two, so no row is altered in place here. Edits that concern
 * one row also tell the command which row to reveal. Row numbers count from 0 in the code and from
 * 1 in the words shown to the user.
 */
#include "windows/problemlisteditor.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "platform/desktop.h"

#include <QString>

#include <algorithm>

namespace {
// A line quoted in a message is cut to this many characters.
constexpr int kQuotedLineLength = 60;

QString Quoted(const std::string& text)
{
    // A text of 75 characters comes back as its first 60 plus the cut mark, so the result can be
    // longer than the limit. The size counts UTF-16 units, not bytes of the stored string.
    QString quoted = QString::fromStdString(text);
    if (quoted.size() > kQuotedLineLength)
        quoted = quoted.left(kQuotedLineLength) + Q(Text::TextCut);
    return quoted;
}
} // namespace

CProblemListEditor::CProblemListEditor(CDocument& document, QWidget& owner) : m_document(document), m_owner(owner)
{
}

int CProblemListEditor::RowCount() const
{
    return static_cast<int>(m_document.Model().Field().entry.problems.size());
}

void CProblemListEditor::Add()
{
    CFieldModel& model = m_document.Model();
    const CProblemField after = FieldEdits::AddProblem(model.Field());
    auto* command = new CPartsCommand(model, Q(Text::StepAddProblem), CFieldModel::Entry, model.Field(), after);
    // The new row is the last one, so its index is the new size less one.
    command->SetReveal(CFieldModel::Entry, static_cast<int>(after.entry.problems.size()) - 1);
    m_document.Push(command);
}

void CProblemListEditor::Finish()
{
    CFieldModel& model = m_document.Model();
    // Finishing changes the committed list as well as the typed entries, so the command must name
    // both parts. The other edits here touch the entries alone.
    m_document.Push(new CPartsCommand(model, Q(Text::StepFinish), CFieldModel::Committed | CFieldModel::Entry,
                                      model.Field(), FieldEdits::Finish(model.Field())));
}

void CProblemListEditor::PasteList(int k, const std::vector<std::string>& lines)
{
    CFieldModel& model = m_document.Model();
    const CProblemField after = FieldEdits::PasteList(model.Field(), k, lines, FieldFile::MaxProblems);
    // Counted before the push, so that the result does not depend on what the push does to the
    // model's field.
    const std::size_t added = after.entry.problems.size() - model.Field().entry.problems.size();
    auto* command = new CPartsCommand(model, Q(Text::StepPasteList), CFieldModel::Entry, model.Field(), after);
    command->SetReveal(CFieldModel::Entry, k);
    m_document.Push(command);
    // The first line fills row k and needs no new row, hence the one less; lines must not be
    // empty. With 5 lines and 2 rows added, 5 - 1 - 2 = 2 lines are left out, and the first of
    // them is lines.at(3), which the message quotes.
    if (added == lines.size() - 1)
        return;
    // A field with more problems could not be opened again.
    Desktop::instance().messageBox(&m_owner,
                                   Q(Text::PastedListTooLong)
                                       .arg(FieldFile::MaxProblems)
                                       .arg(lines.size() - 1 - added)
                                       .arg(Quoted(lines.at(added + 1))),
                                   Q(Text::MessageCaption), Desktop::Icon::Information);
}

bool CProblemListEditor::CanInsert() const
{
    return RowCount() < FieldFile::MaxProblems;
}

bool CProblemListEditor::Insert(int k)
{
    // k may equal the row count, which puts the new row after the last: with 3 rows, 0 to 3 are
    // valid places.
    if (k < 0 || k > RowCount() || !CanInsert())
        return false;
    CFieldModel& model = m_document.Model();
    auto* command = new CPartsCommand(model, Q(Text::StepInsertProblem).arg(k + 1), CFieldModel::Entry,
                                      model.Field(), FieldEdits::InsertProblem(model.Field(), k));
    command->SetReveal(CFieldModel::Entry, k);
    m_document.Push(command);
    return true;
}

bool CProblemListEditor::ConfirmDelete(int k) const
{
    if (k < 0 || k >= RowCount())
        return false;
    const CProblemField& field = m_document.Model().Field();
    const CProblem& problem = field.entry.problems[static_cast<std::size_t>(k)];
    // The picks that go once the table is brought up to date.
    const std::size_t picks = FieldEdits::PicksOf(field, problem.id);
    // The quoted text is filled in last, so a percent sign and digit typed by the user are not
    // taken for a placeholder.
    const QString question = Q(Text::RowDeleteQuestion).arg(k + 1).arg(Quoted(problem.text)) + QLatin1Char('\n') +
                             (picks ? Q(Text::RowDeletePicks).arg(picks) : Q(Text::RowDeleteNoPicks));
    return Desktop::instance().question(&m_owner, question, Q(Text::MessageCaption), false) == Desktop::Answer::Yes;
}

void CProblemListEditor::Delete(int k)
{
    if (k < 0 || k >= RowCount())
        return;
    CFieldModel& model = m_document.Model();
    const CProblemField after = FieldEdits::DeleteProblem(model.Field(), k);
    auto* command =
        new CPartsCommand(model, Q(Text::StepDeleteProblem).arg(k + 1), CFieldModel::Entry, model.Field(), after);
    // The row that moved up into place k is shown, or the new last row when the last was deleted:
    // deleting k = 4 of 5 rows reveals row 3.
    command->SetReveal(CFieldModel::Entry, std::min(k, static_cast<int>(after.entry.problems.size()) - 1));
    m_document.Push(command);
}

bool CProblemListEditor::CanMove(int k, int step) const
{
    return FieldEdits::CanMoveProblem(m_document.Model().Field(), k, step);
}

bool CProblemListEditor::Move(int k, int step)
{
    if (!CanMove(k, step))
        return false;
    CFieldModel& model = m_document.Model();
    auto* command = new CPartsCommand(model, Q(Text::StepMoveProblem).arg(k + 1), CFieldModel::Entry, model.Field(),
                                      FieldEdits::MoveProblem(model.Field(), k, step));
    // Reveals the row at its new place, while the step's name gives the old one: moving k = 2 up
    // names row 3 and reveals index 1.
    command->SetReveal(CFieldModel::Entry, k + step);
    m_document.Push(command);
    return true;
}
