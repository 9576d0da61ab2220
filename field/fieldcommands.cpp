#include "field/fieldcommands.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/groupfield.h"

#include <algorithm>
#include <utility>

namespace {
// Only the parts a step changes are kept, so that a long history stays small.
CProblemField Kept(CFieldModel::Parts parts, const CProblemField& state)
{
    CProblemField kept;
    if (parts & CFieldModel::Committed)
        kept.problems = state.problems;
    if (parts & CFieldModel::Entry)
        kept.entry = state.entry;
    if (parts & CFieldModel::Table) {
        kept.table = state.table;
        kept.group = state.group;
    }
    if (parts & CFieldModel::Graph)
        kept.graph = state.graph;
    return kept;
}

CProblemField Kept(CFieldModel::Parts parts, CProblemField&& state)
{
    CProblemField kept;
    if (parts & CFieldModel::Committed)
        kept.problems = std::move(state.problems);
    if (parts & CFieldModel::Entry)
        kept.entry = std::move(state.entry);
    if (parts & CFieldModel::Table)
        kept.table = std::move(state.table);
    if (parts & CFieldModel::Graph)
        kept.graph = std::move(state.graph);
    return kept;
}

int RowPlace(const CProblemField& field, ProblemId id)
{
    const CProblemList& rows = field.entry.problems;
    const auto found = std::ranges::find(rows, id, &CProblem::id);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}
} // namespace

CPartsCommand::CPartsCommand(CFieldModel& model, const QString& text, CFieldModel::Parts parts,
                             const CProblemField& before, const CProblemField& after)
    : QUndoCommand(text), m_model(model), m_parts(parts), m_before(Kept(parts, before)), m_after(Kept(parts, after))
{
}

CPartsCommand::CPartsCommand(CFieldModel& model, const QString& text, CFieldModel::Parts parts,
                             const CProblemField& before, CProblemField&& after)
    : QUndoCommand(text), m_model(model), m_parts(parts), m_before(Kept(parts, before)),
      m_after(Kept(parts, std::move(after)))
{
}

void CPartsCommand::SetReveal(CFieldModel::Part part, int first, int second)
{
    m_revealPart = part;
    m_revealFirst = first;
    m_revealSecond = second;
}

void CPartsCommand::Apply(const CProblemField& state)
{
    m_model.ReplaceParts(m_parts, state);
    // The user's own edit is in sight already.
    if (m_revealFirst >= 0 && std::exchange(m_bPushed, true))
        m_model.Reveal(m_revealPart, m_revealFirst, m_revealSecond);
}

void CPartsCommand::undo()
{
    Apply(m_before);
}

void CPartsCommand::redo()
{
    Apply(m_after);
}

CGroupCommand::CGroupCommand(CFieldModel& model, const QString& text, const CProblemField& after)
    : CPartsCommand(model, text, CFieldModel::Table, model.Field(), after)
{
}

CPickCommand::CPickCommand(CFieldModel& model, int row, int column, Pick pick)
    : m_model(model),
      m_rowId(model.Field().table->problems[static_cast<std::size_t>(row - 1)].id),
      m_columnId(model.Field().table->problems[static_cast<std::size_t>(column - 1)].id),
      m_before(model.Field().table->picks.At(row, column)),
      m_after(pick)
{
    if (const std::optional<CProblemField::Group>& group = model.Field().group) {
        const std::size_t pair = CPicks::PairIndex(row, column);
        m_settledBefore = GroupField::Settlement(*group, pair);
        m_settledAfter = GroupField::SettlementOf(*group, pair, pick);
        m_bGroup = true;
    }
    if (m_bGroup)
        setText(Q(Text::StepSettle).arg(row).arg(column));
    else if (pick == Pick::RowOnColumn)
        setText(Q(Text::StepPick).arg(row).arg(column));
    else if (pick == Pick::ColumnOnRow)
        setText(Q(Text::StepPick).arg(column).arg(row));
    else
        setText(Q(Text::StepNoPick).arg(row).arg(column));
}

void CPickCommand::Apply(Pick pick, std::optional<Pick> settlement)
{
    const int row = m_model.TablePlace(m_rowId);
    const int column = m_model.TablePlace(m_columnId);
    if (row == 0 || column == 0)
        return;
    if (m_bGroup)
        m_model.SetSettlement(row, column, settlement);
    else
        m_model.SetPick(row, column, pick);
    if (std::exchange(m_bPushed, true))
        m_model.Reveal(CFieldModel::Table, row, column);
}

void CPickCommand::undo()
{
    Apply(m_before, m_settledBefore);
}

void CPickCommand::redo()
{
    Apply(m_after, m_settledAfter);
}

CTextCommand::CTextCommand(CFieldModel& model, const CTextSlot& slot, std::optional<std::string> before,
                           std::optional<std::string> after, quint64 typing)
    : m_model(model), m_slot(slot), m_before(std::move(before)), m_after(std::move(after)), m_nTyping(typing)
{
    const int row = slot.kind == CTextSlot::Kind::Row ? RowPlace(model.Field(), slot.id) : -1;
    setText(row >= 0 ? Q(Text::StepRowText).arg(row + 1) : Q(Text::StepWindowText));
}

void CTextCommand::Apply(const std::optional<std::string>& text)
{
    m_model.SetText(m_slot, text);
    if (m_slot.kind == CTextSlot::Kind::Row && !m_bTyped)
        m_model.Reveal(CFieldModel::Entry, RowPlace(m_model.Field(), m_slot.id));
}

void CTextCommand::undo()
{
    m_bTyped = false;
    Apply(m_before);
}

void CTextCommand::redo()
{
    Apply(m_after);
}

int CTextCommand::id() const
{
    return m_nTyping ? 1 : -1;
}

bool CTextCommand::mergeWith(const QUndoCommand* other)
{
    const auto* typed = static_cast<const CTextCommand*>(other);
    if (typed->m_nTyping != m_nTyping || typed->m_slot != m_slot)
        return false;
    m_after = typed->m_after;
    // Typed back to what it was: the step goes.
    setObsolete(m_after == m_before);
    return true;
}

CPositionsCommand::CPositionsCommand(CFieldModel& model, const QString& text, std::vector<CPoint> before,
                                     std::vector<CPoint> after)
    : QUndoCommand(text), m_model(model), m_before(std::move(before)), m_after(std::move(after))
{
}

void CPositionsCommand::undo()
{
    m_model.SetPositions(m_before);
}

void CPositionsCommand::redo()
{
    m_model.SetPositions(m_after);
}
