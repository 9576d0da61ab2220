/*
 * Builds the field that an edit leaves behind: the edits work on a copy, so the field they were
 * given stays whole for undo. Rows are edited in entry; Finish takes them over as the list,
 * TakeOverForTable brings the table up to the list, and Analyse makes the graph from the table.
 * New problems get their identities from NewId, and PicksOf finds its problem by identity rather
 * than by place. InsertProblem, DeleteProblem and MoveProblem use their row number unchecked, so
 * the caller must pass a valid one.
 */
#include "field/fieldedits.h"

#include "analysis/collectdots.h"
#include "common/strings.h"
#include "field/fieldmodel.h"
#include "field/graphplaces.h"
#include "field/groupfield.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <utility>

namespace FieldEdits {

std::vector<std::string> NonBlankLines(const std::string& text)
{
    // The pair \r\n stands first so that it counts as one line end. White space matters only for
    // the test below; a kept line is not trimmed.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(text).split(lineEnd)) {
        if (!line.trimmed().isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

CProblemField AddProblem(const CProblemField& field)
{
    CProblemField after = field;
    after.entry.problems.push_back({field.NewId(), std::string()});
    after.entry.finished = false;
    return after;
}

CProblemField Finish(const CProblemField& field)
{
    CProblemField after = field;
    after.problems = after.entry.problems;
    after.entry.lockedRows = static_cast<int>(after.entry.problems.size());
    after.entry.finished = true;
    return after;
}

// lines must not be empty and k must be an existing row, as both are used unchecked. finished
// falls only when a row is really added, not when a text is merely replaced.
CProblemField PasteList(const CProblemField& field, int k, const std::vector<std::string>& lines, int maxProblems)
{
    CProblemField after = field;
    CProblemList& rows = after.entry.problems;
    rows[static_cast<std::size_t>(k)].text = lines.front();
    // NewId is asked once and counted up from there, while row k keeps its own identity. With 3
    // rows, 4 lines and maxProblems 5, the first line goes into row k, two rows are added and the
    // last line is dropped.
    ProblemId id = field.NewId();
    for (std::size_t i = 1; i < lines.size() && std::cmp_less(rows.size(), maxProblems); ++i) {
        rows.push_back({id++, lines[i]});
        after.entry.finished = false;
    }
    return after;
}

CProblemField AppendList(const CProblemField& field, const std::vector<std::string>& lines, int maxProblems)
{
    const CProblemList& rows = field.entry.problems;
    // The comparison also guards back(): an empty list has no more rows than are locked, so its
    // last row is not asked for.
    const bool lastOpenAndEmpty = std::cmp_greater(rows.size(), field.entry.lockedRows) && rows.back().text.empty();
    if (lastOpenAndEmpty)
        return PasteList(field, static_cast<int>(rows.size()) - 1, lines, maxProblems);
    CProblemField after = AddProblem(field);
    // In a full list even the added row is one too many, and the field comes back unchanged.
    if (std::cmp_greater(after.entry.problems.size(), maxProblems))
        return field;
    return PasteList(after, static_cast<int>(rows.size()), lines, maxProblems);
}

CProblemField TakeTable(const CProblemField& field, const std::vector<std::string>& texts, const CPicks& picks)
{
    CProblemField after = field;
    CProblemList problems;
    ProblemId id = field.NewId();
    for (const std::string& text : texts)
        problems.push_back({id++, text});
    // The same identities go into the list, the rows and the table, so the three agree from the
    // start.
    after.problems = problems;
    after.entry.problems = problems;
    after.entry.lockedRows = static_cast<int>(problems.size());
    after.entry.finished = true;
    CProblemField::Table& table = after.table.emplace();
    table.problems = std::move(problems);
    table.picks = picks;
    after.group.reset();
    if (field.table) {
        table.title = field.table->title;
        table.help = field.table->help;
    }
    return after;
}

CProblemField InsertProblem(const CProblemField& field, int k)
{
    CProblemField after = field;
    CProblemList& rows = after.entry.problems;
    rows.insert(rows.begin() + k, {field.NewId(), std::string()});
    // A row put right at the border stays open: with 3 locked rows, k = 2 makes 4 locked, while k
    // = 3 leaves 3.
    if (k < after.entry.lockedRows)
        ++after.entry.lockedRows;
    return after;
}

CProblemField DeleteProblem(const CProblemField& field, int k)
{
    CProblemField after = field;
    after.entry.problems.erase(after.entry.problems.begin() + k);
    if (k < after.entry.lockedRows)
        --after.entry.lockedRows;
    return after;
}

bool CanMoveProblem(const CProblemField& field, int k, int step)
{
    const int to = k + step;
    const int locked = field.entry.lockedRows;
    // Both rows must lie on the same side of the border: with 3 locked rows of 5, rows 2 and 3
    // cannot change places, rows 3 and 4 can.
    return k >= 0 && to >= 0 && std::cmp_less(k, field.entry.problems.size()) &&
           std::cmp_less(to, field.entry.problems.size()) && (k < locked) == (to < locked);
}

CProblemField MoveProblem(const CProblemField& field, int k, int step)
{
    CProblemField after = field;
    std::swap(after.entry.problems[static_cast<std::size_t>(k)],
              after.entry.problems[static_cast<std::size_t>(k + step)]);
    return after;
}

CProblemField TakeOverForTable(const CProblemField& field)
{
    CProblemField after = field;
    // The list is viewed in field, not in after, so that the assignment below does not overwrite
    // what it reads.
    const std::span<const CProblem> list = ListForTable(field);
    after.problems.assign(list.begin(), list.end());
    after.table = BuildTable(after);
    if (field.group) {
        // The votes go over from the old table's problems to the new ones before Derive works from
        // them. A field with a group must therefore have a table.
        after.group = GroupField::Remapped(*field.group, field.table->problems, after.table->problems);
        GroupField::Derive(after);
    }
    return after;
}

CProblemField Analyse(const CProblemField& field, int clientHeight)
{
    // All but the graph, which the analysis makes anew: a dense one is megabytes.
    CProblemField after{
        .problems = field.problems, .entry = field.entry, .table = field.table, .graph = {}, .group = field.group};
    CProblemField::Graph& graph = after.graph.emplace();
    // The table must be there, which TableForAnalysis checks first.
    graph.problems = field.table->problems;
    CollectDots(field.table->picks, graph.dots);
    PlaceGraph(graph, field.graph ? &*field.graph : nullptr, clientHeight);
    return after;
}

const CProblemField* TableForAnalysis(const CFieldModel& model, std::optional<CProblemField>& updated,
                                      std::string_view& refusal)
{
    if (!model.Field().table) {
        refusal = Text::NoDependTable;
        return nullptr;
    }
    // An analysis reads the list as the user sees it, never a table older
    // than it. The field as it is needs no copy: a dense one is megabytes.
    if (!model.IsTableOutdated())
        return &model.Field();
    if (model.ListForTable().empty()) {
        refusal = Text::NoProblems;
        return nullptr;
    }
    // The result points into updated, so it holds only as long as the caller keeps that. The model
    // itself is not changed.
    updated = TakeOverForTable(model.Field());
    return &*updated;
}

std::size_t PicksOf(const CProblemField& field, ProblemId id)
{
    if (!field.table)
        return 0;
    const CProblemList& problems = field.table->problems;
    const auto found = std::ranges::find(problems, id, &CProblem::id);
    if (found == problems.end())
        return 0;
    const int place = static_cast<int>(found - problems.begin()) + 1;
    const CPicks& picks = field.table->picks;
    std::size_t count = 0;
    for (int other = 1; other <= picks.GetProblemCount(); ++other) {
        // The larger number is the row of a pair: problem 2 of 4 is looked up at (2, 1), (3, 2)
        // and (4, 2), and each pair with a pick adds 1.
        if (other != place)
            count += picks.At(std::max(place, other), std::min(place, other)) != Pick::None;
    }
    return count;
}

} // namespace FieldEdits
