/*
 * Merges several people's picks on pairs of problems into one field, and checks the table derived
 * from their votes, the pairs left disputed, the settlements that override votes, and how these
 * survive undo, saving and changes to the list. The participants go through the file writer and
 * reader before they are merged. A pair is a row and a smaller column, both from 1, which
 * CPicks::PairIndex turns into one index; participants count from 0. In rows and votes 1 means the
 * row acts on the column, 2 the reverse, 0 neither; a vote of -1 means no say.
 */
#include "field/document.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "field/groupfield.h"
#include "field/problemmatch.h"
#include "workshop.h"

#include <QTest>

#include <string>
#include <vector>

using ProblemMatch::Keep;

namespace {
using Workshop::Texts;
using Workshop::PicksOf;
using Workshop::RowsOf;

// A participant's table as their own saved file gives it back.
GroupField::CParticipant Saved(const std::string& name, const Texts& problems, const Texts& rows)
{
    // Problems and picks come from the file as read back; only the name is carried over from the
    // argument.
    const CProblemField field = Workshop::FieldOf({name, problems, PicksOf(rows)});
    const CFieldFileResult read = ReadFieldFile(WriteFieldFile(field));
    return {name, TextsOf(read.field->table->problems), read.field->table->picks};
}

// The participants of the hand case (see workshop.h), each read back from the file they saved.
std::vector<GroupField::CParticipant> SavedWorkshop()
{
    std::vector<GroupField::CParticipant> saved;
    for (const GroupField::CParticipant& participant : Workshop::Participants())
        saved.push_back(Saved(participant.name, participant.problems, RowsOf(participant.picks)));
    return saved;
}

using Pairs = std::vector<std::pair<int, int>>;

Pairs Disputed(const CProblemField& field)
{
    // Each pair below the diagonal is visited once, row by row: six problems give 15 pairs, from
    // (2, 1) to (6, 5). The expected lists must keep this order, as they are compared element by
    // element.
    Pairs disputed;
    for (int row = 2; row <= field.table->picks.GetProblemCount(); ++row) {
        for (int column = 1; column < row; ++column) {
            if (GroupField::IsDisputed(*field.group, CPicks::PairIndex(row, column)))
                disputed.emplace_back(row, column);
        }
    }
    return disputed;
}

CProblemField MergedWorkshop(CDocument& document)
{
    // Loading leaves nothing on the undo stack, so a test counts only its own steps. The field is
    // returned as a copy, which stays as merged while commands change the model and can be
    // compared with it after undoing.
    document.Load(GroupField::Merged(SavedWorkshop(), Keep::All), true);
    return document.Model().Field();
}

QByteArray Bytes(const CDocument& document)
{
    return WriteFieldFile(document.Model().Field());
}
} // namespace

// Declared so that the test columns can carry these types. The macro has to stand at global scope,
// after the unnamed namespace is closed. Pairs needs its alias here: the comma in std::pair<int,
// int> would split the macro's argument in two.
Q_DECLARE_METATYPE(Keep)
Q_DECLARE_METATYPE(Texts)
Q_DECLARE_METATYPE(Pairs)

// The group part of a field without a window: the merge, the group's table, its steps.
class GroupFieldTest : public QObject {
    Q_OBJECT

private slots:
    void problemTexts_matchWithoutStraySpaces_data()
    {
        // Spaces, tabs and line breaks go from the ends and a run of spaces inside shrinks to one,
        // but a line break inside stays, so two texts that differ only there remain two problems.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("as is") << "Рост цен" << "Рост цен";
        QTest::newRow("ends") << " \t Рост цен \n" << "Рост цен";
        QTest::newRow("doubled inside") << "Рост    цен" << "Рост цен";
        QTest::newRow("line break kept") << "Рост\nцен" << "Рост\nцен";
        QTest::newRow("blank") << "   " << "";
    }
    void problemTexts_matchWithoutStraySpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QCOMPARE(QString::fromStdString(ProblemMatch::Normalised(text.toStdString())), normalised);
    }

    void lists_tellWhatEachLacks()
    {
        const std::vector<Texts> lists = {{"а", "б", "в", "б"}, {"в ", "г", "а"}, {"б", "а", "в", "б", "г"}};
        const ProblemMatch::CMatch all = ProblemMatch::Match(lists, Keep::All);
        QVERIFY(all.ListsDiffer());
        QCOMPARE(all.problems, (Texts{"а", "б", "в", "б", "г"}));
        QCOMPARE(all.missing[0], Texts{"г"});
        QCOMPARE(all.missing[1], (Texts{"б", "б"}));
        QCOMPARE(all.missing[2], Texts{});
        // For each merged problem, its index in that list, or -1 where the list lacks it. The
        // second list is в, г, а, so а is at 2, в at 0 and г at 1, and both б are missing. The
        // merge needs these to bring each person's picks into the common order.
        QCOMPARE(all.places[1], (std::vector<int>{2, -1, 0, -1, 1}));
        // A text given twice is two problems.
        QCOMPARE(all.places[2], (std::vector<int>{1, 0, 2, 3, 4}));
        const ProblemMatch::CMatch common = ProblemMatch::Match(lists, Keep::Common);
        // Both б drop out because the second list has none, and г because the first has none.
        QCOMPARE(common.problems, (Texts{"а", "в"}));
        QCOMPARE(common.places[1], (std::vector<int>{2, 0}));
        QVERIFY(!ProblemMatch::Match({{"а"}, {" а"}}, Keep::All).ListsDiffer());
    }

    void handCase_groupTableAndDisputes_data()
    {
        // The same votes are read with a rising share, so picks fall back to 0 and disputed pairs
        // are added. Pair (4, 2) has four of five votes for 2, which is 0.8: enough for two
        // thirds, too little for all. Keep::Common drops the sixth problem, the one Пётр lacked,
        // and leaves the first five rows as they were.
        QTest::addColumn<Keep>("keep");
        QTest::addColumn<double>("share");
        QTest::addColumn<Texts>("rows");
        QTest::addColumn<Pairs>("disputed");
        QTest::newRow("more than half") << Keep::All << 0.5
                                        << Texts{"", "1", "1 0", "0 2 0", "0 0 1 2", "0 0 0 0 0"}
                                        << Pairs{{4, 1}, {5, 1}, {6, 5}};
        QTest::newRow("two thirds") << Keep::All << 2.0 / 3
                                    << Texts{"", "1", "0 0", "0 2 0", "0 0 1 0", "0 0 0 0 0"}
                                    << Pairs{{3, 1}, {4, 1}, {4, 3}, {5, 1}, {5, 4}, {6, 5}};
        QTest::newRow("all") << Keep::All << 1.0 << Texts{"", "1", "0 0", "0 0 0", "0 0 0 0", "0 0 0 0 0"}
                             << Pairs{{3, 1}, {4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 3}, {5, 4}, {6, 5}};
        QTest::newRow("only common") << Keep::Common << 0.5 << Texts{"", "1", "1 0", "0 2 0", "0 0 1 2"}
                                     << Pairs{{4, 1}, {5, 1}};
    }
    void handCase_groupTableAndDisputes()
    {
        QFETCH(Keep, keep);
        QFETCH(double, share);
        QFETCH(Texts, rows);
        QFETCH(Pairs, disputed);
        const CProblemField field = GroupField::WithShare(GroupField::Merged(SavedWorkshop(), keep), share);
        QCOMPARE(TextsOf(field.table->problems).front(), std::string("Отток клиентов"));
        QCOMPARE(field.group->votes.participants, (Texts{"Ира", "Олег", "Анна", "Пётр", "Мария"}));
        QCOMPARE(RowsOf(field.table->picks), rows);
        QCOMPARE(Disputed(field), disputed);
        // Пётр has no vote on the pairs of the problem he lacked.
        if (keep == Keep::All) {
            // A missing vote is -1, not 0: 0 would say that he saw the pair and found no
            // influence.
            QCOMPARE(GroupField::Vote(*field.group, CPicks::PairIndex(6, 5), 3), -1);
            QCOMPARE(GroupField::Vote(*field.group, CPicks::PairIndex(6, 5), 4), 2);
        }
    }

    void pickInDisputedCell_settlesItAsOneStep()
    {
        CDocument document;
        const CProblemField merged = MergedWorkshop(document);
        CFieldModel& model = document.Model();
        // The votes leave (4, 1) open, so the table holds 0 there until this pick. The one command
        // changes both the table and the settlement, and one undo must take back both.
        document.Push(new CPickCommand(model, 4, 1, Pick::ColumnOnRow));
        QCOMPARE(document.UndoStack().count(), 1);
        QCOMPARE(model.Field().table->picks.At(4, 1), Pick::ColumnOnRow);
        QCOMPARE(GroupField::Settlement(*model.Field().group, CPicks::PairIndex(4, 1)), std::optional(Pick::ColumnOnRow));
        // Settled, the pair is still the one the votes left open.
        QVERIFY(GroupField::IsDisputed(*model.Field().group, CPicks::PairIndex(4, 1)));
        // "0" chosen on purpose is a settlement too.
        document.Push(new CPickCommand(model, 5, 1, Pick::None));
        // The table shows 0 before and after this pick; only the settlement tells a decision from
        // an open pair, so it must be Pick::None and not an empty optional.
        QCOMPARE(GroupField::Settlement(*model.Field().group, CPicks::PairIndex(5, 1)), std::optional(Pick::None));
        document.UndoStack().undo();
        document.UndoStack().undo();
        QCOMPARE(model.Field(), merged);
        document.UndoStack().redo();
        document.UndoStack().redo();
        QCOMPARE(model.Field().table->picks.At(4, 1), Pick::ColumnOnRow);

        // Against the votes a pick overrides them; back to what they give, the settlement goes.
        document.Push(new CPickCommand(model, 2, 1, Pick::None));
        // The votes give (2, 1) a 1, so None has to be kept as a settlement to hold against them.
        // Picking RowOnColumn again agrees with the votes, and nothing is left to keep.
        QCOMPARE(model.Field().table->picks.At(2, 1), Pick::None);
        document.Push(new CPickCommand(model, 2, 1, Pick::RowOnColumn));
        QCOMPARE(GroupField::Settlement(*model.Field().group, CPicks::PairIndex(2, 1)), std::nullopt);
    }

    void shareAndParticipants_areStepsThatUndo()
    {
        CDocument document;
        const CProblemField merged = MergedWorkshop(document);
        CFieldModel& model = document.Model();
        document.Push(new CPickCommand(model, 6, 5, Pick::RowOnColumn));
        const QByteArray settled = Bytes(document);

        // Each group command is handed a finished field, built from the model as it stands before
        // the push. The next one must therefore be built after this one has been pushed, or it
        // would lose this change.
        document.Push(new CGroupCommand(model, QStringLiteral("share"), GroupField::WithShare(model.Field(), 1.0)));
        QCOMPARE(model.Field().table->picks.At(3, 1), Pick::None);
        // The settlement outlasts the share.
        QCOMPARE(model.Field().table->picks.At(6, 5), Pick::RowOnColumn);
        document.Push(new CGroupCommand(model, QStringLiteral("rename"), GroupField::Renamed(model.Field(), 2, "Аня")));
        QCOMPARE(model.Field().group->votes.participants[2], std::string("Аня"));

        // Without Мария and Пётр: three voters, the last pairs decided.
        document.Push(new CGroupCommand(model, QStringLiteral("remove"),
                                        GroupField::WithoutParticipant(model.Field(), 4)));
        // The higher index goes first: with Мария (4) gone, Пётр is still 3.
        document.Push(new CGroupCommand(model, QStringLiteral("remove"),
                                        GroupField::WithoutParticipant(model.Field(), 3)));
        document.Push(new CGroupCommand(model, QStringLiteral("share"), GroupField::WithShare(model.Field(), 0.5)));
        QCOMPARE(model.Field().group->votes.participants, (Texts{"Ира", "Олег", "Аня"}));
        // Pair (4, 1) shows the effect of fewer voters: two of five votes for 2 were under half,
        // two of the remaining three are over it. The settled (6, 5) keeps its 1.
        QCOMPARE(RowsOf(model.Field().table->picks), (Texts{"", "1", "1 0", "2 2 0", "0 0 1 2", "0 0 0 0 1"}));

        // Мария again, from her file: as merged with the others.
        document.Push(new CGroupCommand(model, QStringLiteral("add"),
                                        GroupField::WithParticipant(model.Field(), SavedWorkshop()[4])));
        QCOMPARE(model.Field().group->votes.participants.back(), std::string("Мария"));
        // She is added at the end, so she is now participant 3 and not 4. Her own votes come back
        // from her file; the settlement on (6, 5) doesn't touch them.
        QCOMPARE(GroupField::Vote(*model.Field().group, CPicks::PairIndex(6, 5), 3), 2);
        QCOMPARE(GroupField::Vote(*model.Field().group, CPicks::PairIndex(4, 3), 3), 1);

        const QByteArray last = Bytes(document);
        // All the way back must give the merged field, one step forward the settled one, and the
        // rest the last state, so every step is checked in both directions.
        while (document.UndoStack().canUndo())
            document.UndoStack().undo();
        QCOMPARE(model.Field(), merged);
        document.UndoStack().redo();
        QCOMPARE(Bytes(document), settled);
        while (document.UndoStack().canRedo())
            document.UndoStack().redo();
        QCOMPARE(Bytes(document), last);
    }

    void participantWithOtherProblems_votesOnTheCommonOnes()
    {
        const CProblemField field = GroupField::Merged(SavedWorkshop(), Keep::Common);
        // His list has another order and one unknown problem. His third row starts with 2: Рост
        // цен, his first, acts on Отток клиентов, his third. In the group's order Рост цен is the
        // row, so the same opinion becomes a 1.
        const GroupField::CParticipant late = Saved("Гость", {"Рост цен", "Новая", "Отток клиентов"}, {"", "1", "2 0"});
        QCOMPARE(GroupField::ProblemsLeftOut(field, late), Texts{"Новая"});
        const CProblemField after = GroupField::WithParticipant(field, late);
        // Рост цен (5) influences Отток клиентов (1); the rest he had no say on.
        QCOMPARE(GroupField::Vote(*after.group, CPicks::PairIndex(5, 1), 5), 1);
        QCOMPARE(GroupField::Vote(*after.group, CPicks::PairIndex(2, 1), 5), -1);
    }

    void groupField_savedAndReadWhole()
    {
        CProblemField field = GroupField::WithShare(GroupField::Merged(SavedWorkshop(), Keep::All), 2.0 / 3);
        // Two settlements that a careless writer could lose: None on a disputed pair, which leaves
        // the table at 0, and a pick against the votes. They are set directly here, so Derive has
        // to run to bring the table in line before saving.
        field.group->settled[CPicks::PairIndex(6, 5)] = static_cast<signed char>(Pick::None);
        field.group->settled[CPicks::PairIndex(2, 1)] = static_cast<signed char>(Pick::ColumnOnRow);
        GroupField::Derive(field);
        const QByteArray bytes = WriteFieldFile(field);
        QVERIFY(bytes.contains("\"formatVersion\": 3"));
        const CFieldFileResult read = ReadFieldFile(bytes);
        QVERIFY2(read.field, qPrintable(read.error));
        QCOMPARE(*read.field, field);
        QCOMPARE(WriteFieldFile(*read.field), bytes);
        // One person's field is written in the format it always was.
        CProblemField single = field;
        // Without its group the same field must go back to version 2, so the version follows from
        // the content.
        single.group.reset();
        QVERIFY(WriteFieldFile(single).contains("\"formatVersion\": 2"));
    }

    void damagedGroupPart_isRefusedWithWhy_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("error");
        QTest::newRow("share above 1") << QByteArray("\"share\": 0.5") << QByteArray("\"share\": 1.5")
                                       << "Файл повреждён: в записи «group.share» не доля от 0 до 1.";
        QTest::newRow("share as text") << QByteArray("\"share\": 0.5") << QByteArray("\"share\": \"1/2\"")
                                       << "Файл повреждён: в записи «group.share» не доля от 0 до 1.";
        QTest::newRow("unknown vote") << QByteArray("\"<--\",") << QByteArray("\"x\",")
                                      << "Файл повреждён: в записи «group.participants.votes» в строке 2 стоит «x» "
                                         "вместо «0», «-->», «<--» или «-».";
        QTest::newRow("row long") << QByteArray("\"<--\",") << QByteArray("\"<-- 0\",")
                                  << "Файл повреждён: в записи «group.participants.votes» в строке 2 значений 2 "
                                     "вместо 1.";
        QTest::newRow("nameless") << QByteArray("\"name\"") << QByteArray("\"nom\"")
                                  << "Файл повреждён: неизвестная запись «group.participants.nom».";
        QTest::newRow("group of version 2") << QByteArray("\"formatVersion\": 3")
                                            << QByteArray("\"formatVersion\": 2")
                                            << "Файл повреждён: неизвестная запись «group».";
    }
    void damagedGroupPart_isRefusedWithWhy()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, error);
        // Merged starts with a share of 0.5, the text the first two cases look for. The two people
        // disagree on (2, 1), so one of them has the lone "<--" that the vote cases replace.
        const CProblemField field = GroupField::Merged(
            {Saved("А", {"а", "б", "в"}, {"", "2", "1 0"}), Saved("Б", {"а", "б", "в"}, {"", "1", "1 0"})}, Keep::All);
        QByteArray bytes = WriteFieldFile(field);
        // If the writer's layout changed, the replacement would do nothing and the file would read
        // well; this check shows that cause first.
        QVERIFY2(bytes.contains(from), bytes.constData());
        const CFieldFileResult read = ReadFieldFile(bytes.replace(from, to));
        QVERIFY(!read.field);
        QCOMPARE(read.error, error);
    }

    // The list changed and TABLE pressed again: the votes stay with their problems.
    void tableTakenOverAgain_keepsTheVotesWithTheirProblems()
    {
        CProblemField field = GroupField::Merged(SavedWorkshop(), Keep::All);
        // Settled as column on row: problem 5, Рост цен, acts on problem 6, Слабая реклама. The
        // pair is followed through the reordering below.
        field.group->settled[CPicks::PairIndex(6, 5)] = static_cast<signed char>(Pick::ColumnOnRow);
        GroupField::Derive(field);
        // The first problem goes, the last moves to the top, a new one at the end.
        field = FieldEdits::DeleteProblem(field, 0);
        // Five problems are left after the deletion. The last, at index 4, climbs one place a turn
        // until it is at 0; the others keep their order.
        for (int k = 4; k > 0; --k)
            field = FieldEdits::MoveProblem(field, k, -1);
        field = FieldEdits::Finish(FieldEdits::AddProblem(field));
        field.entry.problems.back().text = "Новая";
        field = FieldEdits::TakeOverForTable(FieldEdits::Finish(field));
        QCOMPARE(TextsOf(field.table->problems),
                 (Texts{"Слабая реклама", "Сроки поставок", "Нехватка кадров", "Устаревшее оборудование", "Рост цен",
                        "Новая"}));
        // Рост цен now below Слабая реклама: the settled pair turned with them.
        QCOMPARE(field.table->picks.At(5, 1), Pick::RowOnColumn);
        // Мария's vote on this pair was 2 while Рост цен was the column; now that it is the row,
        // the vote reads 1.
        QCOMPARE(GroupField::Vote(*field.group, CPicks::PairIndex(5, 1), 4), 1);
        // Устаревшее оборудование on Сроки поставок: everyone's 2 but Мария's 1.
        QCOMPARE(GroupField::Vote(*field.group, CPicks::PairIndex(4, 2), 4), 1);
        QCOMPARE(field.table->picks.At(4, 2), Pick::ColumnOnRow);
        // The new problem's pairs: nobody voted, so they are disputed.
        QCOMPARE(GroupField::Vote(*field.group, CPicks::PairIndex(6, 1), 0), -1);
        QVERIFY(GroupField::IsDisputed(*field.group, CPicks::PairIndex(6, 1)));

        // A table imported over it is one person's again.
        QVERIFY(!FieldEdits::TakeTable(field, {"а", "б"}, CPicks(2)).group);
    }

    // The analysis makes the graph from the group's table and keeps the group with it.
    void analysis_keepsTheGroup()
    {
        const CProblemField field = GroupField::Merged(SavedWorkshop(), Keep::All);
        const CProblemField analysed = FieldEdits::Analyse(field, 600);
        QVERIFY(analysed.graph);
        // The group must come through unchanged, votes and settlements included, or a later change
        // of share would have nothing to derive the table from.
        QCOMPARE(analysed.group, field.group);
        QCOMPARE(analysed.table, field.table);
    }
};

// Runs with a core application only, so nothing tested here may need a window or a screen.
QTEST_GUILESS_MAIN(GroupFieldTest)
#include "tst_groupfield.moc"
