// «Сравнить с...»: the comparison itself from participants' saved tables, and
// the command as the user reaches it.
#include "testsupport.h"
#include "workshop.h"

#include "app/fielddocument.h"
#include "app/workshopviews.h"
#include "common/strings.h"
#include "field/fieldcompare.h"
#include "field/fieldfile.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "windows/comparewindow.h"
#include "windows/dependtable.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

namespace {

using Differences = std::vector<std::tuple<int, int, Pick, Pick>>;

// Both command tests write the participants' files here. An unset variable gives an empty string,
// so the tests need TMPDIR to be set.
QString folder()
{
    return qEnvironmentVariable("TMPDIR");
}

// Keeps a participant's problem texts together with the picks, whose rows and columns are numbered
// by those texts; CompareTables needs both.
CComparedTable TableOf(const GroupField::CParticipant& participant)
{
    return {participant.problems, participant.picks};
}

// Flattens the differences to plain tuples of row, column, our pick and their pick, so that one
// QCOMPARE checks the values, the number and the order at once.
Differences DifferencesOf(const CFieldComparison& comparison)
{
    Differences out;
    for (const CPickDifference& pair : comparison.pairs)
        out.emplace_back(pair.place.row, pair.place.column, pair.ours, pair.theirs);
    return out;
}

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->item(row)->text());
    return out;
}

// A ribbon button with the same command but of another kind does not count, so the kind is checked
// beside the identifier. Null means that no menu item carries the command.
CRibbonButton* menuItem(CMainFrame* frame, int id)
{
    for (CRibbonButton* button : frame->m_wndRibbonBar->findChildren<CRibbonButton*>()) {
        if (button->CommandId() == id && button->GetKind() == CRibbonButton::Kind::MenuLarge)
            return button;
    }
    return nullptr;
}

// Opens the application menu as a user does and clicks the command. False means that the menu did
// not show, that the item is missing or disabled, or that the menu stayed open.
bool chooseFromMenu(CMainFrame* frame, int id)
{
    click(frame->m_wndRibbonBar->MainButton());
    CRibbonApplicationMenu* menu = frame->m_wndRibbonBar->ApplicationMenu();
    CRibbonButton* item = menuItem(frame, id);
    // The wait stands first in the condition, so the item's enabled state is read only once the
    // menu is on the screen.
    if (!QTest::qWaitForWindowExposed(menu) || !item || !item->isEnabled())
        return false;
    click(item);
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

// Short names keep the expected lists readable. In the window's texts N shows as «0», R as «-->»
// and C as «<--».
constexpr Pick N = Pick::None;
constexpr Pick R = Pick::RowOnColumn;
constexpr Pick C = Pick::ColumnOnRow;

} // namespace

class CompareTest : public QObject {
    Q_OBJECT
    CMainFrame* m_frame = nullptr;

private slots:
    // Runs after the tests that start no program too. Leftover messages or queued answers would
    // otherwise reach the next test.
    void cleanup()
    {
        stopProgram();
        m_frame = nullptr;
        desktop().messages.clear();
        desktop().openAnswers.clear();
    }

    // Мария lists the problems from the last to the first: her picks are
    // turned back to Ира's rows and columns before they are compared.
    void pairs_matchedByTextWhicheverWayRound()
    {
        const std::vector<GroupField::CParticipant> people = Workshop::Participants();
        const CFieldComparison maria = CompareTables(TableOf(people[0]), TableOf(people[4]));
        QVERIFY(maria.added.empty());
        QVERIFY(maria.gone.empty());
        // The list goes by row, then by column. In the last entry our problem 6 stands before our
        // 5 in the other file, so the cell there has them swapped: its R, row on column, is C in
        // our numbering.
        QCOMPARE(DifferencesOf(maria), (Differences{{3, 1, R, N}, {4, 1, C, N}, {4, 2, C, R}, {4, 3, N, R},
                                                    {5, 1, R, C}, {5, 3, R, N}, {5, 4, C, N}, {6, 5, R, C}}));

        // Пётр lacks «Слабая реклама»; its pairs are not compared. Анна's
        // stray spaces do not make her problems others.
        const CFieldComparison petr = CompareTables(TableOf(people[0]), TableOf(people[3]));
        // The added list uses the numbers of the first table, the gone list those of the second.
        // Swapping the arguments therefore moves the same 6 from one list to the other.
        QCOMPARE(petr.added, std::vector<int>{6});
        QVERIFY(petr.gone.empty());
        QCOMPARE(DifferencesOf(petr), (Differences{{3, 1, R, C}, {4, 1, C, R}, {4, 3, N, R}, {5, 4, C, N}}));
        const CFieldComparison back = CompareTables(TableOf(people[3]), TableOf(people[0]));
        QVERIFY(back.added.empty());
        QCOMPARE(back.gone, std::vector<int>{6});
        const CFieldComparison anna = CompareTables(TableOf(people[0]), TableOf(people[2]));
        QVERIFY(anna.added.empty() && anna.gone.empty());
    }

    // Ours: A influences B and C, A the root and the deepest cause. Theirs
    // (with D besides): B influences A and C.
    void rootsClassesAndLevels()
    {
        // Set takes the row, the column and the pick, with the row below the diagonal. ColumnOnRow
        // in row 2, column 1 means that problem 1 influences problem 2.
        CPicks ours(3);
        ours.Set(2, 1, Pick::ColumnOnRow);
        ours.Set(3, 1, Pick::ColumnOnRow);
        CPicks theirs(4);
        theirs.Set(2, 1, Pick::ColumnOnRow);   // B (their 1) influences A (their 2)
        theirs.Set(3, 1, Pick::ColumnOnRow);   // B influences C (their 3)
        const CFieldComparison comparison = CompareTables({{"A", "B", "C"}, ours}, {{"B", "A", "C", "D"}, theirs});
        QVERIFY(comparison.added.empty());
        QCOMPARE(comparison.gone, std::vector<int>{4});
        // Pair 2 and 1 is A on B here and B on A there, hence C against R. Pair 3 and 1 is linked
        // only here, pair 3 and 2 only there.
        QCOMPARE(DifferencesOf(comparison), (Differences{{2, 1, C, R}, {3, 1, C, N}, {3, 2, N, C}}));
        // Both lists hold 1 yet mean different problems: A is number 1 in our table, B is number 1
        // in theirs. The unlinked D is reported as gone, not as a root.
        QCOMPARE(comparison.rootsGained, std::vector<int>{1});
        QCOMPARE(comparison.rootsLost, std::vector<int>{1});
        // C only receives influence in both tables, so it has no shift; A and B trade levels 2 and
        // 1.
        QCOMPARE(comparison.shifts.size(), std::size_t(2));
        const CProblemShift& a = comparison.shifts[0];
        QCOMPARE(std::tuple(a.ours, a.theirs, a.ourLevel, a.theirLevel), std::tuple(1, 2, 2, 1));
        QCOMPARE(a.ourClass, MicmacClass::Driving);
        QCOMPARE(a.theirClass, MicmacClass::Dependent);
        const CProblemShift& b = comparison.shifts[1];
        QCOMPARE(std::tuple(b.ours, b.theirs, b.ourLevel, b.theirLevel), std::tuple(2, 1, 1, 2));

        QVERIFY(CompareTables({{"A", "B", "C"}, ours}, {{"A", "B", "C"}, ours}).Same());
    }

    // Ира's field open, compared with Мария's saved file through the
    // application menu; a pair clicked shows its cell.
    void command_showsTheDifferencesAndTheirCells()
    {
        const QStringList files = Workshop::WriteFiles(folder());
        m_frame = startProgram({files[0]});
        QVERIFY(m_frame);
        QVERIFY(m_frame->Model().Field().table);
        // The answer has to be queued before the menu item is clicked, because the command asks
        // for the file while it runs. The files stand in the order of the participants, so index 4
        // is «maria».
        desktop().openAnswers = {files[4]};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdCompare));
        CCompareWindow* window = m_frame->Workshop().CompareWindow();
        QVERIFY(window);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Сравнение с «maria»"));
        QCOMPARE(window->Summary()->text(), QStringLiteral("Добавилось проблем: 0, ушло: 0; пар выбрано иначе: 8."));
        const QStringList pairs = texts(window->PairList());
        QCOMPARE(pairs.size(), 8);
        QCOMPARE(pairs[0], QStringLiteral("3 и 1: здесь «-->», там «0»"));
        QCOMPARE(pairs[7], QStringLiteral("6 и 5: здесь «-->», там «<--»"));
        QVERIFY(texts(window->StructureList()).contains(QStringLiteral("Корневые проблемы")));

        // The pair list is clicked below, so its page has to be the current one.
        window->Parts()->setCurrentIndex(1);
        // What the user sees, kept beside the test for a look.
        QTRY_VERIFY(onScreen(window->Client()) == paintedAfresh(window->Client()));
        onScreen(window->Client()).save(QDir(QCoreApplication::applicationDirPath()).filePath("compare-pairs.png"));
        QListWidget* list = window->PairList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(6)).center());
        CDependTable* table = m_frame->m_pDependTable;
        QVERIFY(table);
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), table);
        // Item 6 is the seventh difference, row 5 and column 4, so that cell must be in the
        // table's visible area after the click.
        QVERIFY(table->Client()->rect().contains(table->CellRect(5, 4)));

        // Пётр's file: the problem he lacks counts as added.
        desktop().openAnswers = {files[3]};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdCompare));
        QTRY_VERIFY(m_frame->Workshop().CompareWindow() && m_frame->Workshop().CompareWindow() != window);
        CCompareWindow* petr = m_frame->Workshop().CompareWindow();
        QVERIFY(texts(petr->ProblemList()).contains(QStringLiteral("6. Слабая реклама")));
        const QList<QMdiSubWindow*> windows = m_frame->TabArea()->subWindowList();
        // Counted by title, so a first comparison left open beside the second would make two.
        QCOMPARE(std::ranges::count_if(windows, [](QMdiSubWindow* w) { return w->windowTitle().startsWith("Сравнение"); }),
                 1);

        // Another field open: the comparison of the one before goes with it.
        m_frame->Field().OpenFieldFile(files[1]);
        QTRY_VERIFY(!m_frame->Workshop().CompareWindow());
    }

    void command_badFile_saysWhyAndOpensNothing()
    {
        const QStringList files = Workshop::WriteFiles(folder());
        m_frame = startProgram({files[0]});
        QVERIFY(m_frame);
        const QString broken = QDir(folder()).filePath(QStringLiteral("broken.snarl"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{ not a field") > 0);
        // QFile buffers what is written; closing it puts the text on the disk before the program
        // reads the file.
        file.close();
        desktop().openAnswers = {broken};
        QVERIFY(chooseFromMenu(m_frame, Ids::CmdCompare));
        QTRY_COMPARE(desktop().messages.size(), 1);
        // Only the beginning is compared: the reason for the failure follows after the line break.
        QVERIFY2(desktop().messages[0].text.startsWith(
                     QStringLiteral("Не удалось прочитать файл «%1» для сравнения.\n").arg(broken)),
                 qPrintable(desktop().messages[0].text));
        QVERIFY(!m_frame->Workshop().CompareWindow());
    }

    // Started without a file, the program has no table to compare, so the command must be
    // disabled.
    void command_waitsForATable()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        QVERIFY(!m_frame->Action(Command::Compare)->isEnabled());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included after
// it.
SNARLWISE_TEST_MAIN(CompareTest)
#include "tst_compare.moc"
