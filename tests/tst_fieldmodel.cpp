/*
 * Checks how a field's problem list, its table of pairwise picks and its graph stay in step
 * through edits, analysis, pasting, opening and undo. The fixtures go the way a user does:
 * problems are added, the list is finished and taken over for the table, and picks are then set on
 * that table. FieldEdits functions take a field and return a changed one, so a test can hold the
 * state before and after side by side. The model tests put such a field into CFieldModel with
 * Reset, then change it directly or through commands on a QUndoStack and watch its signals.
 * Comparisons of old and new picks go by problem identity, because row numbers shift when the list
 * changes.
 */
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "field/fieldmodel.h"
#include "field/graphplaces.h"

#include <QTest>
#include <QUndoStack>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
// The picks of a table by the identities of their problems: (influencing, influenced).
std::map<std::pair<ProblemId, ProblemId>, bool> InfluencesById(const CProblemField::Table& table)
{
    std::map<std::pair<ProblemId, ProblemId>, bool> influences;
    const int n = table.picks.GetProblemCount();
    // Rows and columns count from 1 and a pair is stored once, below the diagonal, so row starts
    // at 2 and column stays below it. The problems vector counts from 0, hence the - 1 in the
    // lookups.
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column) {
            const ProblemId r = table.problems[static_cast<std::size_t>(row - 1)].id;
            const ProblemId c = table.problems[static_cast<std::size_t>(column - 1)].id;
            const Pick pick = table.picks.At(row, column);
            // Both directions of a pair get an entry, false where the pick says otherwise. A pick
            // at row 2, column 1 of Pick::RowOnColumn gives {2, 1} true and {1, 2} false;
            // Pick::None gives false twice. Four problems thus make 12 entries, and a missing key
            // means that a problem is not in the table.
            influences[{r, c}] = pick == Pick::RowOnColumn;
            influences[{c, r}] = pick == Pick::ColumnOnRow;
        }
    }
    return influences;
}

// Four problems taken over, the table built, 2 → 1, 3 → 4 and 4 → 2 picked.
CProblemField FourProblems()
{
    CProblemField field;
    for (const char* text : {"Отток", "Сроки", "Цены", "Кадры"}) {
        // AddProblem appends, so back() is the new row. The identities come out as 1 to 4 in this
        // order, and later tests rely on that when they name a problem by number.
        field = FieldEdits::AddProblem(field);
        field.entry.problems.back().text = text;
    }
    // The table comes from the take-over, so the picks have to be set after this step.
    field = FieldEdits::TakeOverForTable(FieldEdits::Finish(field));
    field.table->picks.Set(2, 1, Pick::RowOnColumn);
    field.table->picks.Set(4, 3, Pick::ColumnOnRow);
    field.table->picks.Set(4, 2, Pick::RowOnColumn);
    return field;
}

// n problems typed, FINISH and TABLE pressed: the table untouched.
CProblemField TableOf(int n)
{
    CProblemField field;
    for (int k = 1; k <= n; ++k) {
        field = FieldEdits::AddProblem(field);
        field.entry.problems.back().text = "problem " + std::to_string(k);
    }
    return FieldEdits::TakeOverForTable(FieldEdits::Finish(field));
}
} // namespace

// QtTest runs the private slots as tests; a slot with the suffix _data supplies the rows for the
// test of the same name, which reads them with QFETCH.
class FieldModelTest : public QObject {
    Q_OBJECT
private slots:
    void table_picksFollowTheirProblems_data()
    {
        // The number selects the case in the switch of the test below; 5 has no case of its own
        // and reaches default, which leaves the field as it is.
        QTest::addColumn<int>("edit");
        QTest::newRow("a problem added and taken over") << 0;
        QTest::newRow("a problem inserted in front") << 1;
        QTest::newRow("the first problem deleted") << 2;
        QTest::newRow("two problems change places") << 3;
        QTest::newRow("a problem reworded") << 4;
        QTest::newRow("the table built again unchanged") << 5;
    }

    void table_picksFollowTheirProblems()
    {
        QFETCH(int, edit);
        const CProblemField before = FourProblems();
        CProblemField field = before;
        switch (edit) {
        case 0:
            field = FieldEdits::Finish(FieldEdits::AddProblem(field));
            break;
        case 1:
            field = FieldEdits::InsertProblem(field, 0);
            break;
        case 2:
            field = FieldEdits::DeleteProblem(field, 0);
            break;
        case 3:
            // Rows count from 0 here: the problem with identity 2 goes from row 1 to row 2 and
            // changes places with 3. Its pick 4 → 2, set at (4, 2), must then be found at (4, 3),
            // where the old cell now belongs to 3 → 4.
            field = FieldEdits::MoveProblem(field, 1, 1);
            break;
        case 4:
            field.entry.problems[2].text = "Цены на сырьё";
            break;
        default:
            break;
        }
        // The edits above change the entry list; this step carries the picks over to a table built
        // from the new list. The comparison needs both tables, which is why before is kept
        // untouched.
        field = FieldEdits::TakeOverForTable(field);
        QCOMPARE(TextsOf(field.table->problems), TextsOf(field.entry.problems));
        const auto old = InfluencesById(*before.table);
        const auto now = InfluencesById(*field.table);
        for (const auto& [pair, influences] : now) {
            const auto was = old.find(pair);
            // A pair with a new problem starts at "0".
            QCOMPARE(influences, was != old.end() && was->second);
        }
        // Pairs of a deleted problem are gone; every other pair is still there.
        for (const auto& [pair, influences] : old) {
            // Without this second pass a lost pair would go unnoticed, since the loop above visits
            // just the pairs of the new table. Identity 1 is the problem that edit 2 deletes.
            const bool stays = now.contains(pair);
            QVERIFY(stays || (edit == 2 && (pair.first == 1 || pair.second == 1)));
        }
    }

    void deletedProblem_picksCountedForTheQuestion()
    {
        const CProblemField field = FourProblems();
        // Problem 1 takes part in 2 → 1 alone, problem 4 in both 3 → 4 and 4 → 2, so picks count
        // in either direction. An identity that no problem has gives 0.
        QCOMPARE(FieldEdits::PicksOf(field, 1), std::size_t{1});
        QCOMPARE(FieldEdits::PicksOf(field, 4), std::size_t{2});
        QCOMPARE(FieldEdits::PicksOf(field, 99), std::size_t{0});
    }

    void moves_stayAmongLockedOrOpenRows()
    {
        // Rows 0 to 3 are locked by the take-over and row 4 is still open. Row 3 may not go down
        // nor row 4 up, as both would cross that border; row 0 has nothing above it.
        CProblemField field = FieldEdits::AddProblem(FourProblems());
        QVERIFY(FieldEdits::CanMoveProblem(field, 0, 1));
        QVERIFY(!FieldEdits::CanMoveProblem(field, 3, 1));
        QVERIFY(!FieldEdits::CanMoveProblem(field, 4, -1));
        QVERIFY(!FieldEdits::CanMoveProblem(field, 0, -1));
        // A row inserted among the locked ones is locked too, so the count goes from 4 to 5 and
        // the open row moves to index 5. Deleting that open row leaves the count alone.
        field = FieldEdits::InsertProblem(field, 1);
        QCOMPARE(field.entry.lockedRows, 5);
        field = FieldEdits::DeleteProblem(field, 5);
        QCOMPARE(field.entry.lockedRows, 5);
    }

    // The analysis places every vertex itself: a field always gets the same
    // first picture, and analysing again keeps the places of the problems that stay.
    void analyse_placesEveryVertexAndKeepsThePlacesOfThoseThatStay()
    {
        CRandomSequence fresh;
        std::vector<CPoint> sequence;
        // Eight places are drawn although the field has four problems: the first four must match,
        // so a place may not depend on how many follow it. The later ones are what added problems
        // are checked against below.
        PlaceVertices(sequence, 8, PositionsClientWidth, 700, fresh);
        const CProblemField first = FieldEdits::Analyse(FourProblems(), 700);
        QCOMPARE(first.graph->positions, std::vector<CPoint>(sequence.begin(), sequence.begin() + 4));
        QCOMPARE(first.graph->firstPositions, first.graph->positions);
        QVERIFY(FieldEdits::Analyse(FourProblems(), 700) == first);
        // The band follows the graph window's height.
        QVERIFY(FieldEdits::Analyse(FourProblems(), 500).graph->positions != first.graph->positions);

        CProblemField field = first;
        // Places set by hand, as after dragging, differ from the drawn ones, so a renewed placing
        // would show up at once.
        field.graph->positions = {{10, 20}, {30, 40}, {50, 60}, {70, 80}};
        QVERIFY(FieldEdits::Analyse(field, 700) == field);
        // The pair (3, 1) had no pick, so the list of dots must change while the places stay. The
        // height of 500 checks that a new window size does not move vertices already placed.
        field.table->picks.Set(3, 1, Pick::RowOnColumn);
        const CProblemField again = FieldEdits::Analyse(field, 500);
        QCOMPARE(again.graph->positions, field.graph->positions);
        QCOMPARE(again.graph->firstPositions, first.graph->firstPositions);
        QVERIFY(again.graph->dots != field.graph->dots);

        // A problem added keeps the others in place; the new one takes its identity's place.
        const CProblemField longer =
            FieldEdits::Analyse(FieldEdits::TakeOverForTable(FieldEdits::Finish(FieldEdits::AddProblem(field))), 700);
        QCOMPARE(longer.graph->problems.size(), std::size_t{5});
        QCOMPARE(std::vector<CPoint>(longer.graph->positions.begin(), longer.graph->positions.begin() + 4),
                 field.graph->positions);
        // The added problem has identity 5 and gets the fifth place of the sequence, although the
        // other four were moved by hand.
        QCOMPARE(longer.graph->positions[4], sequence[4]);
        // Problems that change places take their places along.
        const CProblemField moved =
            FieldEdits::Analyse(FieldEdits::TakeOverForTable(FieldEdits::MoveProblem(field, 0, 1)), 700);
        QCOMPARE(moved.graph->positions, (std::vector<CPoint>{{30, 40}, {10, 20}, {50, 60}, {70, 80}}));
        // The first one deleted and two added: no new vertex lands on one that stayed.
        CProblemField changed = FieldEdits::DeleteProblem(FieldEdits::AddProblem(FieldEdits::AddProblem(first)), 0);
        changed = FieldEdits::Analyse(FieldEdits::TakeOverForTable(FieldEdits::Finish(changed)), 700);
        QCOMPARE(changed.graph->positions.size(), std::size_t{5});
        QCOMPARE(std::vector<CPoint>(changed.graph->positions.begin(), changed.graph->positions.begin() + 3),
                 std::vector<CPoint>(sequence.begin() + 1, sequence.begin() + 4));
        QCOMPARE(changed.graph->positions[3], sequence[4]);
        QCOMPARE(changed.graph->positions[4], sequence[5]);
    }

    // What ANALYSE makes of the table: an entry for every pair, row by row,
    // "0" where nothing is picked, the influencing problem first where it is.
    void analyse_anEntryForEveryPairInRowOrder()
    {
        // A dot holds the influencing problem, the influenced one and 1 or 0 for a pick. With
        // nothing picked the row comes first, and n problems give n * (n - 1) / 2 dots, here 6.
        const std::vector<CDot> untouched{{2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}};
        QCOMPARE(FieldEdits::Analyse(TableOf(4), 700).graph->dots, untouched);

        CProblemField picked = TableOf(3);
        picked.table->picks.Set(2, 1, Pick::RowOnColumn);
        // The column influences the row, so 2 → 3 is listed as {2, 3, 1} with its numbers turned
        // round, yet keeps the position of the pair (3, 2) in the list.
        picked.table->picks.Set(3, 2, Pick::ColumnOnRow);
        const CProblemField analysed = FieldEdits::Analyse(picked, 700);
        QCOMPARE(analysed.graph->dots, (std::vector<CDot>{{2, 1, 1}, {3, 1, 0}, {2, 3, 1}}));
        // Analysed again, the same list.
        QCOMPARE(FieldEdits::Analyse(analysed, 700).graph->dots, analysed.graph->dots);

        // A single problem has no pairs, but it still gets a graph with one placed vertex and an
        // empty list of dots.
        const CProblemField one = FieldEdits::Analyse(TableOf(1), 700);
        QVERIFY(one.graph && one.graph->dots.empty());
        QCOMPARE(one.graph->positions.size(), std::size_t{1});
    }

    // The first graph of three problems in a graph window 700 high: the
    // places the fresh sequence gives, whatever ran before in the process.
    void analyse_firstGraphOfThree_placesOfTheFreshSequence()
    {
        CRandomSequence used;
        std::vector<CPoint> drawn;
        // Drawing from another sequence first shows that the analysis starts its own and shares no
        // state with this one.
        PlaceVertices(drawn, 5, PositionsClientWidth, 700, used);
        // The coordinates are written out, so a change to the number sequence or to the placing
        // rule fails here, even where the tests that call PlaceVertices themselves still agree
        // with the analysis.
        const std::vector<CPoint> expected{{212, 480}, {321, 596}, {541, 440}};
        QCOMPARE(FieldEdits::Analyse(TableOf(3), 700).graph->positions, expected);
    }

    // An undo or redo that takes a part back says which of the texts typed in
    // place it changed, so that a field showing one needs no copy to compare:
    // a row by its problem, the titles, help texts and heads.
    void partsReplaced_sayWhichTextsChanged()
    {
        CFieldModel model;
        model.Reset(FourProblems());
        const CProblemField before = model.Field();
        // "Простои" replaces the text of row 1 and "Брак" becomes a fifth row. That new row is not
        // among the texts expected below, as there was no earlier text of it to change.
        CProblemField after = FieldEdits::PasteList(before, 1, {"Простои", "Брак"}, 5000);
        after.entry.title = "Проблемы фирмы";
        // Nine heads are assigned but eight stay without a text; only index 3 may be reported.
        after.table->heads.assign(9, std::nullopt);
        after.table->heads[3] = "Цены?";
        after.table->help = "Выберите";

        std::vector<CTextSlot> said;
        // This object is the context of both connections, which end when it is destroyed.
        QObject listening;
        connect(&model, &CFieldModel::textChanged, &listening, [&](const CTextSlot& slot) { said.push_back(slot); });
        int parts = 0;
        // The part must be announced before its texts, so said has to be empty at this moment.
        // QVERIFY2 returns from the lambda alone, but the failure is still recorded for the test.
        connect(&model, &CFieldModel::partsChanged, &listening, [&] {
            ++parts;
            QVERIFY2(said.empty(), "a text said changed before its part");
        });
        using Kind = CTextSlot::Kind;
        model.ReplaceParts(CFieldModel::Entry | CFieldModel::Table, after);
        QCOMPARE(parts, 1);
        const ProblemId second = before.entry.problems[1].id;
        // The order is part of what is checked: rows, then the entry title, then the help text and
        // heads of the table.
        QCOMPARE(said, (std::vector<CTextSlot>{{Kind::Row, second}, {Kind::EntryTitle, 0}, {Kind::TableHelp, 0},
                                               {Kind::TableHead, 3}}));
        QCOMPARE(model.Text({Kind::Row, second}), std::optional<std::string>("Простои"));

        // Only the parts replaced count; the same state again changes nothing.
        said.clear();
        model.ReplaceParts(CFieldModel::Entry | CFieldModel::Table, after);
        QVERIFY(said.empty());
        // The title and the row text differ in before as well, but Entry is not in the mask, so
        // they stay and go unreported.
        model.ReplaceParts(CFieldModel::Table, before);
        QCOMPARE(said, (std::vector<CTextSlot>{{Kind::TableHelp, 0}, {Kind::TableHead, 3}}));
    }

    // A pasted text is a list of problems, one a line, whatever ends the
    // lines; blank lines are no problems, and a line stays as it was typed.
    void pastedText_oneProblemALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QStringList three{QStringLiteral("Долги"), QStringLiteral("Простои"), QStringLiteral("Текучесть")};
        QTest::newRow("LF line ends") << QStringLiteral("Долги\nПростои\nТекучесть") << three;
        // Spaces, tabs and a no-break space alone still make a blank line.
        QTest::newRow("blank lines inside and at the ends skipped")
            << QStringLiteral("\n  \nДолги\n\n\t \nПростои\n\u00a0\nТекучесть\n\n") << three;
        QTest::newRow("CR LF line ends") << QStringLiteral("Долги\r\nПростои\r\nТекучесть\r\n") << three;
        QTest::newRow("lone CR line ends") << QStringLiteral("Долги\rПростои\rТекучесть") << three;
        QTest::newRow("line and paragraph separators") << QStringLiteral("Долги\u2028Простои\u2029Текучесть") << three;
        // The blanks round a text are kept, so the test for a blank line must not trim the line it
        // returns.
        QTest::newRow("spaces round a line kept as typed")
            << QStringLiteral("  Долги \n\tПростои") << QStringList{QStringLiteral("  Долги "), QStringLiteral("\tПростои")};
        QTest::newRow("one line and a line break") << QStringLiteral("Долги\n") << QStringList{QStringLiteral("Долги")};
        QTest::newRow("only blank lines") << QStringLiteral(" \n\n") << QStringList{};
    }

    void pastedText_oneProblemALine()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        std::vector<std::string> expected;
        for (const QString& line : lines)
            expected.push_back(line.toStdString());
        // Both sides are UTF-8, which is what QString::toStdString gives.
        QCOMPARE(FieldEdits::NonBlankLines(text.toStdString()), expected);
    }

    // The first line goes into the row pasted into, the others after the
    // last row, as far as the largest field allows.
    void pastedList_firstLineInTheRowTheOthersAfterTheLast()
    {
        CProblemField field;
        // The empty middle row is the one pasted into; it lies between filled rows to show that
        // the further lines go to the end and not right below it.
        for (const char* text : {"Первая", "", "Третья"}) {
            field = FieldEdits::AddProblem(field);
            field.entry.problems.back().text = text;
        }
        const CProblemField pasted = FieldEdits::PasteList(field, 1, {"Долги", "Простои", "Текучесть"}, 5000);
        QCOMPARE(TextsOf(pasted.entry.problems),
                 (std::vector<std::string>{"Первая", "Долги", "Третья", "Простои", "Текучесть"}));
        QVERIFY(!pasted.entry.finished);

        // The last argument is the largest number of rows. Three rows leave space for one more:
        // "Долги" fills row 1, "Простои" is appended and "Текучесть" is dropped.
        const CProblemField full = FieldEdits::PasteList(field, 1, {"Долги", "Простои", "Текучесть"}, 4);
        QCOMPARE(TextsOf(full.entry.problems), (std::vector<std::string>{"Первая", "Долги", "Третья", "Простои"}));
        // With the field already at 4 rows nothing can be appended, but the first line still
        // replaces the text of its row.
        const CProblemField fuller = FieldEdits::PasteList(full, 1, {"Сроки", "Цены"}, 4);
        QCOMPARE(TextsOf(fuller.entry.problems), (std::vector<std::string>{"Первая", "Сроки", "Третья", "Простои"}));
    }

    // A file saved before the graph was placed, or only in part: the rest is
    // placed as it opens, the places it holds stay.
    void unplacedVertices_placedAsTheFieldOpens()
    {
        CProblemField field = FieldEdits::Analyse(FourProblems(), 700);
        const CProblemField placed = field;
        // With both lists empty, placing must give the very places the analysis gave, so the whole
        // field compares equal.
        field.graph->positions.clear();
        field.graph->firstPositions.clear();
        PlaceUnplaced(field, 700);
        QVERIFY(field == placed);
        // One place of four is held. The other three are filled in by the same sequence, so the
        // last one equals its place in the full placing, and the empty first positions become a
        // copy of the completed list, the held place included.
        field.graph->positions = {{10, 20}};
        field.graph->firstPositions.clear();
        PlaceUnplaced(field, 700);
        QCOMPARE(field.graph->positions.size(), std::size_t{4});
        QCOMPARE(field.graph->positions[0], (CPoint{10, 20}));
        QCOMPARE(field.graph->positions[3], placed.graph->positions[3]);
        QCOMPARE(field.graph->firstPositions, field.graph->positions);
    }

    void outdatedViews_sayWhatTheyAreOlderThan()
    {
        CFieldModel model;
        model.Reset(FieldEdits::Analyse(FourProblems(), 700));
        QVERIFY(!model.IsTableOutdated() && !model.IsGraphOutdated());
        // A pick changes the table, so the table itself is current and only the graph made from it
        // falls behind.
        model.SetPick(3, 1, Pick::RowOnColumn);
        QVERIFY(!model.IsTableOutdated() && model.IsGraphOutdated());
        // Two picks made and both taken back by hand: the graph shows the table again.
        model.SetPick(4, 2, Pick::ColumnOnRow);
        // One of the two picks is back, but (4, 2) still differs from what the graph was made of.
        // The state follows from comparing contents; a flag set on change could not return to
        // false by hand edits.
        model.SetPick(3, 1, Pick::None);
        QVERIFY(model.IsGraphOutdated());
        model.SetPick(4, 2, Pick::RowOnColumn);
        QVERIFY(!model.IsGraphOutdated());
        // A graph of another list is older whatever the picks.
        CProblemField other = FieldEdits::Analyse(FourProblems(), 700);
        // The picks are untouched here; the shorter problem list of the graph alone must make it
        // outdated.
        other.graph->problems.pop_back();
        model.Reset(other);
        QVERIFY(model.IsGraphOutdated());
        model.Reset(FieldEdits::Analyse(FourProblems(), 700));
        model.SetPick(3, 1, Pick::RowOnColumn);
        // Rewording a row in the entry list leaves the table with the old text, which makes the
        // table outdated too.
        model.SetText({CTextSlot::Kind::Row, 2}, std::string("Сроки поставок"));
        QVERIFY(model.IsTableOutdated());
        // While rows are added the table stays as FINISH left the list.
        model.Reset(FieldEdits::AddProblem(FourProblems()));
        QVERIFY(!model.IsTableOutdated());
    }

    // After any sequence of edits, undoing everything gives the field it
    // started from and redoing everything the same saved bytes.
    void randomEdits_undoAndRedoEverything_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 7u, 20261216u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void randomEdits_undoAndRedoEverything()
    {
        QFETCH(unsigned, seed);
        // The standard fixes the output of mt19937 for a seed, and the plain % keeps the steps the
        // same with any standard library, so a failing seed can be run again.
        std::mt19937 random(seed);
        CFieldModel model;
        QUndoStack stack;
        model.Reset(FourProblems());
        const CProblemField start = model.Field();
        const auto parts = [&](CFieldModel::Parts which, const CProblemField& after) {
            // The stack owns the command and runs its redo() inside push, so the model has changed
            // when this returns. The state before is read from the model in the same call, ahead
            // of that.
            stack.push(new CPartsCommand(model, QStringLiteral("step"), which, model.Field(), after));
        };
        for (int step = 0; step < 400; ++step) {
            const CProblemField& field = model.Field();
            const int rows = static_cast<int>(field.entry.problems.size());
            // The check for zero avoids a remainder by 0 on an empty list.
            const int row = rows ? static_cast<int>(random() % static_cast<unsigned>(rows)) : 0;
            switch (random() % 10) {
            case 0:
                parts(CFieldModel::Entry, FieldEdits::AddProblem(field));
                break;
            case 1:
                parts(CFieldModel::Committed | CFieldModel::Entry, FieldEdits::Finish(field));
                break;
            case 2:
                if (rows < 40)
                    parts(CFieldModel::Entry, FieldEdits::InsertProblem(field, row));
                break;
            case 3:
                if (rows > 1)
                    parts(CFieldModel::Entry, FieldEdits::DeleteProblem(field, row));
                break;
            case 4:
                if (FieldEdits::CanMoveProblem(field, row, 1))
                    parts(CFieldModel::Entry, FieldEdits::MoveProblem(field, row, 1));
                break;
            case 5:
                if (rows) {
                    const CTextSlot slot{CTextSlot::Kind::Row, field.entry.problems[static_cast<std::size_t>(row)].id};
                    // The old text must be read before SetText overwrites it. As typing in place
                    // does, the model is changed first and the command pushed afterwards, so its
                    // first redo sets a text that is already there.
                    const std::optional<std::string> before = model.Text(slot);
                    model.SetText(slot, std::to_string(random() % 1000));
                    stack.push(new CTextCommand(model, slot, before, model.Text(slot)));
                }
                break;
            case 6: {
                // A copy, taken before the push: the comparison below needs the old table, not the
                // one the command puts into the model.
                const CProblemField before = field;
                const CProblemField after = FieldEdits::TakeOverForTable(field);
                // An empty table is not pushed, so the steps on picks and analysis do not start
                // from one.
                if (!after.table->problems.empty()) {
                    parts(CFieldModel::Committed | CFieldModel::Table, after);
                    // A pick survives every change of the list around its two problems.
                    if (before.table) {
                        const auto old = InfluencesById(*before.table);
                        for (const auto& [pair, influences] : InfluencesById(*model.Field().table)) {
                            const auto was = old.find(pair);
                            QCOMPARE(influences, was != old.end() && was->second);
                        }
                    }
                }
                break;
            }
            case 7:
            case 8:
                // Picks need two problems at least; with n = 1 the remainder for r would be by 0.
                // For n = 4, r falls in 2 to 4 and c in 1 to r - 1, which stays below the
                // diagonal.
                if (field.table && field.table->problems.size() > 1) {
                    const int n = static_cast<int>(field.table->problems.size());
                    const int r = 2 + static_cast<int>(random() % static_cast<unsigned>(n - 1));
                    const int c = 1 + static_cast<int>(random() % static_cast<unsigned>(r - 1));
                    const auto pick = static_cast<Pick>(random() % kPickCount);
                    // An unchanged pick is no step, so nothing is pushed for it.
                    if (field.table->picks.At(r, c) != pick)
                        stack.push(new CPickCommand(model, r, c, pick));
                }
                break;
            default:
                // The first graph comes from an analysis; once there is one, this branch drags its
                // vertices instead.
                if (field.table && !field.graph) {
                    parts(CFieldModel::Graph, FieldEdits::Analyse(field, 700));
                } else if (field.graph) {
                    // The size comes from the graph's own problems, as the entry list and the
                    // table may have changed since the analysis. The braces below evaluate from
                    // left to right, so x is drawn before y with any compiler.
                    std::vector<CPoint> points(field.graph->problems.size());
                    for (CPoint& point : points)
                        point = {static_cast<int>(random() % 500), static_cast<int>(random() % 500)};
                    stack.push(new CPositionsCommand(model, QStringLiteral("drag"), field.graph->positions, points));
                }
                break;
            }
        }
        // The bytes are taken before anything is undone, as the state that redoing has to reach
        // again.
        const QByteArray end = WriteFieldFile(model.Field());
        while (stack.canUndo())
            stack.undo();
        QVERIFY(model.Field() == start);
        while (stack.canRedo())
            stack.redo();
        QCOMPARE(WriteFieldFile(model.Field()), end);
    }

    void pickStep_namesThePairAndShowsItWhenUndone()
    {
        CFieldModel model;
        QUndoStack stack;
        model.Reset(FourProblems());
        QList<std::pair<int, int>> revealed;
        connect(&model, &CFieldModel::revealRequested, this,
                [&](CFieldModel::Part, int first, int second) { revealed.append({first, second}); });
        stack.push(new CPickCommand(model, 4, 1, Pick::RowOnColumn));
        // The text names the influencing problem first, whichever of row and column it is:
        // ColumnOnRow at (3, 2) reads as 2 → 3.
        QCOMPARE(stack.undoText(), QStringLiteral("связь 4 → 1"));
        stack.push(new CPickCommand(model, 3, 2, Pick::ColumnOnRow));
        QCOMPARE(stack.undoText(), QStringLiteral("связь 2 → 3"));
        // Making a pick asks for nothing to be shown; the request comes with undoing it.
        QVERIFY(revealed.isEmpty());
        // The list moved on since: the pick still belongs to its two problems.
        CProblemField moved = FieldEdits::TakeOverForTable(FieldEdits::InsertProblem(model.Field(), 0));
        stack.push(new CPartsCommand(model, QStringLiteral("table"), CFieldModel::Committed | CFieldModel::Table,
                                     model.Field(), moved));
        stack.undo();
        stack.undo();
        QCOMPARE(model.Field().table->picks.At(3, 2), Pick::None);
        // Undoing the table step requests nothing. The single request comes from the pick and
        // gives its pair as row and column.
        QCOMPARE(revealed, (QList<std::pair<int, int>>{{3, 2}}));
    }
};

// Guiless suffices, since the tests use no widgets or windows. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(FieldModelTest)
#include "tst_fieldmodel.moc"
