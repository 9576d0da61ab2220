/*
 * Holds one problem field and is the way its parts are changed: a setter compares the new value
 * with the old, stores it, emits a signal for the detail and then the general changed(). Two
 * derived pieces of state run alongside the field: an index from problem identity to row, and a
 * count of table cells whose pick the graph does not yet show. Replacing the list or the table and
 * graph rebuilds them in full, while a single pick only adjusts the count.
 */
#include "field/fieldmodel.h"

#include "field/groupfield.h"

#include <algorithm>

// Both derived states are rebuilt before the first signal, so a slot that queries the model
// already gets answers for the new field.
void CFieldModel::Reset(CProblemField field)
{
    m_field = std::move(field);
    IndexRows();
    CountGraphLag();
    emit reset();
    emit changed();
}

// Compares the held field with the one about to replace it, so it must run while m_field still has
// the old values.
std::vector<CTextSlot> CFieldModel::TextsChangedBy(Parts parts, const CProblemField& from) const
{
    using Kind = CTextSlot::Kind;
    std::vector<CTextSlot> changed;
    if (parts & Entry) {
        // A problem's row by its identity: rows that come or go are the list's change, not a text's.
        for (const CProblem& problem : from.entry.problems) {
            const std::size_t place = RowPlace(problem.id);
            if (place < m_field.entry.problems.size() && m_field.entry.problems[place].text != problem.text)
                changed.push_back({Kind::Row, problem.id});
        }
        if (from.entry.title != m_field.entry.title)
            changed.push_back({Kind::EntryTitle, 0});
        if (from.entry.help != m_field.entry.help)
            changed.push_back({Kind::EntryHelp, 0});
    }
    if (parts & Table) {
        // A missing table is compared as an empty one, so adding or removing a table reports just
        // the texts that were really set.
        const CProblemField::Table none;
        const CProblemField::Table& before = m_field.table ? *m_field.table : none;
        const CProblemField::Table& after = from.table ? *from.table : none;
        if (before.title != after.title)
            changed.push_back({Kind::TableTitle, 0});
        if (before.help != after.help)
            changed.push_back({Kind::TableHelp, 0});
        const std::size_t heads = std::max(before.heads.size(), after.heads.size());
        // The two head lists may differ in length. A head past the end counts as unset, so an
        // empty list and one of seven unset heads give no change.
        const auto head = [](const CProblemField::Table& table, std::size_t k) {
            return k < table.heads.size() ? table.heads[k] : std::nullopt;
        };
        for (std::size_t k = 0; k < heads; ++k) {
            if (head(before, k) != head(after, k))
                changed.push_back({Kind::TableHead, static_cast<ProblemId>(k)});
        }
    }
    return changed;
}

void CFieldModel::ReplaceParts(Parts parts, const CProblemField& from)
{
    // Collected before the assignments below, which overwrite the old texts.
    const std::vector<CTextSlot> texts = TextsChangedBy(parts, from);
    if (parts & Committed)
        m_field.problems = from.problems;
    if (parts & Entry) {
        m_field.entry = from.entry;
        IndexRows();
    }
    if (parts & Table) {
        // The group part travels with the table, because settlements decide the table's picks.
        m_field.table = from.table;
        m_field.group = from.group;
    }
    if (parts & Graph)
        m_field.graph = from.graph;
    // The lag compares table with graph, so replacing either one makes the old count void.
    if (parts & (Table | Graph))
        CountGraphLag();
    emit partsChanged(parts);
    for (const CTextSlot& slot : texts)
        emit textChanged(slot);
    emit changed();
}

std::optional<std::string>* CFieldModel::TextPlace(const CTextSlot& slot)
{
    using Kind = CTextSlot::Kind;
    switch (slot.kind) {
    case Kind::EntryTitle:
        return &m_field.entry.title;
    case Kind::EntryHelp:
        return &m_field.entry.help;
    case Kind::TableTitle:
        return m_field.table ? &m_field.table->title : nullptr;
    case Kind::TableHelp:
        return m_field.table ? &m_field.table->help : nullptr;
    // These two are addressed by slot.id as well as by kind; Text and SetText handle them before
    // coming here.
    case Kind::TableHead:
    case Kind::Row:
        break;
    }
    return nullptr;
}

std::optional<std::string> CFieldModel::Text(const CTextSlot& slot) const
{
    if (slot.kind == CTextSlot::Kind::Row) {
        const CProblemList& rows = m_field.entry.problems;
        const std::size_t place = RowPlace(slot.id);
        return place < rows.size() ? std::optional(rows[place].text) : std::nullopt;
    }
    if (slot.kind == CTextSlot::Kind::TableHead) {
        if (!m_field.table || slot.id >= m_field.table->heads.size())
            return std::nullopt;
        return m_field.table->heads[slot.id];
    }
    // The cast only lets the const reader share TextPlace; nothing is written through the pointer.
    const std::optional<std::string>* place = const_cast<CFieldModel*>(this)->TextPlace(slot);
    return place ? *place : std::nullopt;
}

void CFieldModel::SetText(const CTextSlot& slot, const std::optional<std::string>& text)
{
    if (slot.kind == CTextSlot::Kind::Row) {
        CProblemList& rows = m_field.entry.problems;
        const std::size_t place = RowPlace(slot.id);
        // A row always has a text, so an unset one is stored as an empty string and compared as
        // such.
        if (place == rows.size() || rows[place].text == text.value_or(std::string()))
            return;
        rows[place].text = text.value_or(std::string());
    } else if (slot.kind == CTextSlot::Kind::TableHead) {
        if (!m_field.table)
            return;
        // Three problems give 2 * 3 + 1 = 7 heads, with ids 0 to 6.
        const std::size_t heads = 2 * m_field.table->problems.size() + 1;
        if (slot.id >= heads)
            return;
        std::vector<std::optional<std::string>>& list = m_field.table->heads;
        // The list may be shorter than that, even empty; it gets its full length here so that the
        // index below is valid.
        if (list.size() != heads)
            list.assign(heads, std::nullopt);
        if (list[slot.id] == text)
            return;
        list[slot.id] = text;
    } else {
        std::optional<std::string>* place = TextPlace(slot);
        if (!place || *place == text)
            return;
        *place = text;
    }
    emit textChanged(slot);
    emit changed();
}

void CFieldModel::SetPick(int row, int column, Pick pick)
{
    if (!m_field.table || m_field.table->picks.At(row, column) == pick)
        return;
    PutPick(row, column, pick);
    emit pickChanged(row, column);
    emit changed();
}

// Needs a table. The cell is compared with the graph before and after the write, and the count
// moves by the difference: a cell that matched and now differs adds 1, one that comes back to the
// graph's pick takes 1 away.
void CFieldModel::PutPick(int row, int column, Pick pick)
{
    const bool differed = GraphDiffersAt(row, column);
    m_field.table->picks.Set(row, column, pick);
    const bool differs = GraphDiffersAt(row, column);
    m_nCellsBehind = m_nCellsBehind + differs - differed;
}

void CFieldModel::SetSettlement(int row, int column, std::optional<Pick> settlement)
{
    if (!m_field.table || !m_field.group)
        return;
    const std::size_t pair = CPicks::PairIndex(row, column);
    signed char& settled = m_field.group->settled[pair];
    // No settlement is stored as -1, apart from the picks' own values.
    const auto value = static_cast<signed char>(settlement ? static_cast<int>(*settlement) : -1);
    if (settled == value)
        return;
    settled = value;
    // The table's pick is derived from the group, so it is worked out only after the new
    // settlement is stored. pickChanged follows even if the pick comes out the same, since the
    // settlement has changed.
    PutPick(row, column, GroupField::TablePick(*m_field.group, pair));
    emit pickChanged(row, column);
    emit changed();
}

void CFieldModel::SetPositions(std::vector<CPoint> positions)
{
    if (!m_field.graph || m_field.graph->positions == positions)
        return;
    m_field.graph->positions = std::move(positions);
    emit positionsChanged();
    emit changed();
}

// An unknown identity gives the row count, one past the last place, which callers must check
// before indexing.
std::size_t CFieldModel::RowPlace(ProblemId id) const
{
    const auto found = m_rowPlaces.find(id);
    return found == m_rowPlaces.end() ? m_field.entry.problems.size() : found->second;
}

// Must run whenever rows are replaced or reordered; a change of text alone leaves the index valid.
// With a duplicate identity, emplace keeps the first row.
void CFieldModel::IndexRows()
{
    m_rowPlaces.clear();
    const CProblemList& rows = m_field.entry.problems;
    for (std::size_t place = 0; place < rows.size(); ++place)
        m_rowPlaces.emplace(rows[place].id, place);
}

// Places count from 1, like the rows and columns of the picks, which leaves 0 to mean that the
// problem or the table is absent.
int CFieldModel::TablePlace(ProblemId id) const
{
    if (!m_field.table)
        return 0;
    const CProblemList& problems = m_field.table->problems;
    const auto found = std::ranges::find(problems, id, &CProblem::id);
    return found == problems.end() ? 0 : static_cast<int>(found - problems.begin()) + 1;
}

bool CFieldModel::IsTableOutdated() const
{
    // The order counts too: the same problems in another sequence make the table outdated.
    return m_field.table && !std::ranges::equal(m_field.table->problems, ListForTable());
}

bool CFieldModel::IsGraphOutdated() const
{
    // A graph without a table has nothing to be older than.
    if (!m_field.graph || !m_field.table)
        return false;
    return m_bGraphOfOtherList || m_nCellsBehind > 0 || IsTableOutdated();
}

void CFieldModel::CountGraphLag()
{
    // Cleared first, because GraphDiffersAt answers false for every cell while this flag is set.
    m_bGraphOfOtherList = false;
    m_nCellsBehind = 0;
    if (!m_field.graph || !m_field.table)
        return;
    const CPicks& picks = m_field.table->picks;
    const int n = picks.GetProblemCount();
    // The analysis made one entry per cell, row by row.
    const std::size_t cells = n < 2 ? 0 : static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
    // Four problems need 4 * 3 / 2 = 6 dots. Checking the number here also keeps the dots.at
    // lookup in GraphDiffersAt within range.
    m_bGraphOfOtherList = m_field.graph->problems != m_field.table->problems || m_field.graph->dots.size() != cells;
    if (m_bGraphOfOtherList)
        return;
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            m_nCellsBehind += GraphDiffersAt(row, column);
    }
}

bool CFieldModel::GraphDiffersAt(int row, int column) const
{
    if (m_bGraphOfOtherList || !m_field.graph || !m_field.table)
        return false;
    // Row r is preceded by (r - 1)(r - 2) / 2 cells. Row 4, column 2 gives 3 * 2 / 2 + 1 = 4, the
    // fifth dot.
    const std::size_t index =
        static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(row - 2) / 2 + static_cast<std::size_t>(column - 1);
    return CellDot(row, column, m_field.table->picks.At(row, column)) != m_field.graph->dots.at(index);
}

// Passes the request on to whoever is connected; the field stays as it is, so changed() is not
// emitted.
void CFieldModel::Reveal(Part part, int first, int second)
{
    emit revealRequested(part, first, second);
}
