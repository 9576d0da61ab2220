/*
 * Works on problem lists by identity and builds the dependency table from them. ListForTable gives
 * the rows TABLE would take, while BuildTable reads field.problems, so that list must be brought
 * up to date first. BuildTable then carries the old table's picks over by the identities of their
 * two problems.
 */
#include "field/problemfield.h"

#include <algorithm>
#include <unordered_map>

namespace {
// The same pair's pick seen from the other side of the diagonal.
Pick Turned(Pick pick)
{
    switch (pick) {
    case Pick::RowOnColumn:
        return Pick::ColumnOnRow;
    case Pick::ColumnOnRow:
        return Pick::RowOnColumn;
    case Pick::None:
        break;
    }
    return Pick::None;
}

ProblemId LargestId(const CProblemList& problems)
{
    ProblemId largest = 0;
    for (const CProblem& problem : problems)
        largest = std::max(largest, problem.id);
    return largest;
}
} // namespace

ProblemId CProblemField::NewId() const
{
    // The table and the graph are snapshots and may still hold problems deleted from the list.
    // Reusing such an identity would hand the old problem's picks or place to the new one. An
    // empty field gives 1.
    ProblemId largest = std::max(LargestId(problems), LargestId(entry.problems));
    if (table)
        largest = std::max(largest, LargestId(table->problems));
    if (graph)
        largest = std::max(largest, LargestId(graph->problems));
    return largest + 1;
}

CProblemList NumberedProblems(const std::vector<std::string>& texts)
{
    CProblemList problems;
    problems.reserve(texts.size());
    for (const std::string& text : texts)
        problems.push_back({static_cast<ProblemId>(problems.size() + 1), text});
    return problems;
}

std::vector<std::string> TextsOf(const CProblemList& problems)
{
    std::vector<std::string> texts;
    texts.reserve(problems.size());
    for (const CProblem& problem : problems)
        texts.push_back(problem.text);
    return texts;
}

bool SameIdentities(const CProblemList& a, const CProblemList& b)
{
    return std::ranges::equal(a, b, [](const CProblem& x, const CProblem& y) { return x.id == y.id; });
}

std::span<const CProblem> ListForTable(const CProblemField& field)
{
    const CProblemList& rows = field.entry.problems;
    if (field.entry.finished)
        return rows;
    // With 7 rows, 5 of them locked and FINISH not pressed since, the first 5 are given. The span
    // points into the field's own rows, so it is valid only while they are neither changed nor
    // destroyed.
    return std::span(rows).first(std::min(rows.size(), static_cast<std::size_t>(field.entry.lockedRows)));
}

CProblemField::Table BuildTable(const CProblemField& field)
{
    CProblemField::Table table;
    table.problems = field.problems;
    const int n = static_cast<int>(table.problems.size());
    table.picks = CPicks(n);
    if (!field.table)
        return table;
    const CProblemField::Table& old = *field.table;
    table.title = old.title;
    table.help = old.help;
    // With the same problems in the same order the picks fit cell for cell. Heads need equal texts
    // as well, so an edited problem drops them.
    if (SameIdentities(old.problems, table.problems)) {
        table.picks = old.picks;
        if (old.problems == table.problems)
            table.heads = old.heads;
        return table;
    }
    // Where each problem stood in the old table, 1 … n; 0 for a new one.
    std::unordered_map<ProblemId, int> oldPlace;
    for (std::size_t k = 0; k < old.problems.size(); ++k)
        oldPlace.emplace(old.problems[k].id, static_cast<int>(k) + 1);
    // One entry more than there are problems, so that places can be used from 1 as rows and
    // columns are.
    std::vector<int> place(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const auto found = oldPlace.find(table.problems[static_cast<std::size_t>(k - 1)].id);
        place[static_cast<std::size_t>(k)] = found == oldPlace.end() ? 0 : found->second;
    }
    for (int row = 2; row <= n; ++row) {
        const int oldRow = place[static_cast<std::size_t>(row)];
        // A new problem has no old picks, so its cells keep the Pick::None they were made with.
        if (oldRow == 0)
            continue;
        for (int column = 1; column < row; ++column) {
            const int oldColumn = place[static_cast<std::size_t>(column)];
            if (oldColumn == 0)
                continue;
            // Old picks exist only below the diagonal. When A, B, C becomes C, A, the new cell (2,
            // 1) has old places 1 and 3: the pick is read at (3, 1) and turned, since row and
            // column have swapped.
            table.picks.Set(row, column,
                            oldRow > oldColumn ? old.picks.At(oldRow, oldColumn)
                                               : Turned(old.picks.At(oldColumn, oldRow)));
        }
    }
    return table;
}
