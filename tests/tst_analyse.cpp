/*
 * Drives the program through its main frame and windows and checks what an analysis leaves behind.
 * Typically a test starts the program, takes over a list of problems, opens the dependency table,
 * perhaps picks cells, and then analyses through the frame or through the table's button. The
 * outcome is read from the graph's entries, the windows in the tab area, the undo stack, and the
 * messages and progress steps the desktop recorded. That desktop record is shared between tests,
 * so cleanup empties its messages.
 */
#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/picks.h"
#include "field/problemfield.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAbstractItemView>
#include <QMdiSubWindow>
#include <QUndoStack>

#include <algorithm>

namespace {

// Returns null when the program did not start, so callers verify the frame before using it.
// Problems are named from 1, matching the numbers the graph's entries use.
CMainFrame* startWithTable(int problemCount)
{
    CMainFrame* frame = startProgram();
    if (!frame)
        return nullptr;
    QStringList problems;
    for (int k = 1; k <= problemCount; ++k)
        problems.append(QStringLiteral("problem %1").arg(k));
    takeOverProblems(frame, problems);
    frame->OpenDependTable();
    return frame;
}

void pressAnalyse(CDependTable* table)
{
    click(table->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
}

// Counts by window type instead of looking at m_pGraf, so a second graph window that the frame no
// longer points to would still be found.
qsizetype grafWindowCount(CMainFrame* frame)
{
    const QList<QMdiSubWindow*> windows = frame->TabArea()->subWindowList();
    return std::ranges::count_if(windows, [](QMdiSubWindow* w) { return qobject_cast<CGraf*>(w) != nullptr; });
}

} // namespace

class AnalyseTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also after a failed one, so an early return
    // from QVERIFY does not leave the program running. Tests that count messages rely on starting
    // from an empty list.
    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
    }

    // What the analysis makes of the table is the model's, tested in tst_fieldmodel.
    void untouchedTable_graphInFrontWithoutAWord()
    {
        CMainFrame* frame = startWithTable(4);
        QVERIFY(frame && frame->m_pDependTable);
        frame->Analyse();
        CGraf* graf = frame->m_pGraf;
        QVERIFY(graf);
        QCOMPARE(graf->windowTitle(), Q(Text::GrafTitle));
        QCOMPARE(frame->TabArea()->activeSubWindow(), graf);
        // Four problems make 4 * 3 / 2 = 6 pairs, and an untouched pair still gives an entry.
        QCOMPARE(graphDots(frame).size(), std::size_t(6));
        QVERIFY(desktop().messages.isEmpty());
    }

    void analysingTwice_replacesListAndWindow()
    {
        CMainFrame* frame = startWithTable(3);
        QVERIFY(frame);
        CDependTable* table = frame->m_pDependTable;
        // The picks fix the expected list below: 1 in cell (2, 1) gives {2, 1, 1}, 2 in cell (3,
        // 2) gives the reversed {2, 3, 1}, and the untouched cell (3, 1) gives {3, 1, 0}.
        QVERIFY(pickCell(table, 2, 1, 1));
        QVERIFY(pickCell(table, 3, 2, 2));
        pressAnalyse(table);
        // A QPointer turns null when its window is destroyed, so the later check tells a deleted
        // first graph from one that was merely replaced in m_pGraf.
        QPointer<CGraf> first = frame->m_pGraf;
        QVERIFY(first);
        const std::vector<CDot> expected{{2, 1, 1}, {3, 1, 0}, {2, 3, 1}};
        QVERIFY(graphDots(frame) == expected);

        // The first analysis left the graph in front, so the table is activated again before its
        // button is pressed. The entries must come out the same, not doubled, since the second
        // list replaces the first.
        table->ActivateFrame();
        pressAnalyse(table);
        settle();
        QVERIFY(!first);
        QVERIFY(frame->m_pGraf);
        QVERIFY(graphDots(frame) == expected);
        QCOMPARE(grafWindowCount(frame), 1);
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }

    // One problem has no pair, 1 * 0 / 2 = 0, so the list is empty, yet the window must open all
    // the same.
    void oneProblem_graphOpensWithNoEntry()
    {
        CMainFrame* frame = startWithTable(1);
        QVERIFY(frame);
        frame->Analyse();
        QVERIFY(frame->m_pGraf);
        QVERIFY(graphDots(frame).empty());
    }

    // A graph of a million arcs or more takes seconds to draw: drawn under a
    // bar before the field changes; cancelled, the field stays as it was.
    void denseGraph_drawnUnderABar_cancelLeavesTheFieldAsItWas()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        // Every pair picked, as a saved field opens: 1,000,405 arcs to draw.
        constexpr int Count = 1415;
        // 1415 * 1414 / 2 = 1,000,405. One problem fewer would give 998,991, below the million at
        // which the bar is due.
        constexpr int Arcs = Count * (Count - 1) / 2;
        std::vector<std::string> texts;
        for (int k = 1; k <= Count; ++k)
            texts.push_back("problem " + std::to_string(k));
        CProblemField field;
        field.problems = NumberedProblems(texts);
        field.entry = CProblemField::Entry{field.problems, Count, true, std::nullopt, std::nullopt};
        CPicks picks(Count);
        // No cell is left without a pick, so each pair becomes an arc. The parity of row + column
        // mixes the directions: (2, 1) sums to 3 and takes RowOnColumn, (3, 1) sums to 4 and takes
        // ColumnOnRow.
        for (int row = 2; row <= Count; ++row) {
            for (int column = 1; column < row; ++column)
                picks.Set(row, column, (row + column) % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
        }
        field.table = CProblemField::Table{field.problems, picks, std::nullopt, std::nullopt, {}};
        frame->Model().Reset(field);
        frame->ShowField(false);
        QVERIFY(frame->m_pDependTable);
        // Taken after the field is loaded, so the comparisons below measure the analysis alone.
        const int steps = frame->Document().UndoStack().count();

        // Makes the recorded bar cancel at step 4096. The recorded pairs are steps done and total,
        // and the list must end there: drawing stops at the cancel instead of running on.
        desktop().cancelProgressAt = 4096;
        frame->m_pDependTable->ActivateFrame();
        pressAnalyse(frame->m_pDependTable);
        QCOMPARE(desktop().progressLabels.constLast(), QStringLiteral("Рисуется граф..."));
        QCOMPARE(desktop().progressSteps.constLast(), (QList<QPair<int, int>>{{0, Arcs}, {4096, Arcs}}));
        QVERIFY(!frame->Model().Field().graph);
        QCOMPARE(frame->Document().UndoStack().count(), steps);
        // Lets pending work finish first, so a graph window that opened late would be counted too.
        settle();
        QCOMPARE(grafWindowCount(frame), 0);
        QVERIFY(desktop().messages.isEmpty());

        // The same press without a new cancel must run from 0 to Arcs, which also shows that the
        // cancelled attempt left the table usable. The finished analysis adds exactly one undo
        // step.
        frame->m_pDependTable->ActivateFrame();
        pressAnalyse(frame->m_pDependTable);
        const QList<QPair<int, int>> drawn = desktop().progressSteps.constLast();
        QCOMPARE(drawn.constFirst(), qMakePair(0, Arcs));
        QCOMPARE(drawn.constLast(), qMakePair(Arcs, Arcs));
        QCOMPARE(graphDots(frame).size(), std::size_t(Arcs));
        QCOMPARE(frame->Document().UndoStack().count(), steps + 1);
        QVERIFY(frame->m_pGraf);
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }

    // A smaller graph is drawn only when its window shows it.
    void graphOfFewerArcs_noBar()
    {
        CMainFrame* frame = startWithTable(30);
        QVERIFY(frame && frame->m_pDependTable);
        QVERIFY(pickCell(frame->m_pDependTable, 2, 1, 1));
        const qsizetype bars = desktop().progressSteps.size();
        pressAnalyse(frame->m_pDependTable);
        QVERIFY(frame->m_pGraf);
        // A new bar is tolerated if it reported no step. The size is compared first, so
        // constLast() is not reached on an empty list when no bar was ever recorded.
        QVERIFY(desktop().progressSteps.size() == bars || desktop().progressSteps.constLast().isEmpty());
    }

    // Without a table the analysis stops at one information message: no graph window opens and
    // m_pGraf stays null.
    void noTable_saysSo()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        frame->Analyse();
        QCOMPARE(desktop().messages.size(), 1);
        const RecordingDesktop::Message& message = desktop().messages.constFirst();
        QCOMPARE(message.text, QStringLiteral("Отсутствует таблица зависимостей"));
        QCOMPARE(message.caption, QStringLiteral("Сообщение"));
        QCOMPARE(message.icon, Desktop::Icon::Information);
        QVERIFY(!frame->m_pGraf);
        QCOMPARE(grafWindowCount(frame), 0);
    }

    void entryWindowOpen_graphStillEndsActive()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(frame->CreateNewChild(new CProblemEnteR(*frame, frame->Document()), Q(Text::ProblemEnterTitle)));
        takeOverProblems(frame, {QStringLiteral("a"), QStringLiteral("b")});
        frame->OpenDependTable();
        QList<QMdiSubWindow*> activated;
        // Context object of the connection below. Declared after the list, it is destroyed before
        // it, which ends the connection before the lambda's reference dangles; windows closing in
        // cleanup could otherwise still signal into it.
        const QObject listening;
        connect(frame->TabArea(), &QMdiArea::subWindowActivated, &listening,
                [&activated](QMdiSubWindow* window) { activated.append(window); });
        frame->Analyse();
        // Earlier activations may vary. What is fixed is the end of the sequence: the entry window
        // comes forward, then the graph takes the front from it.
        QVERIFY(activated.size() >= 2);
        QCOMPARE(activated.mid(activated.size() - 2),
                 (QList<QMdiSubWindow*>{frame->m_pProblemEnter, frame->m_pGraf}));
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }

    void entryWindowClosed_analysisStillWorks()
    {
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY(frame->CreateNewChild(new CProblemEnteR(*frame, frame->Document()), Q(Text::ProblemEnterTitle)));
        takeOverProblems(frame, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        frame->OpenDependTable();
        QVERIFY(frame->m_pProblemEnter->close());
        settle();
        // m_pProblemEnter must be null by now, so the analysis below runs without the entry window
        // it would otherwise bring forward.
        QVERIFY(!frame->m_pProblemEnter);
        frame->Analyse();
        QVERIFY(frame->m_pGraf);
        QCOMPARE(graphDots(frame).size(), std::size_t(3));
        QCOMPARE(frame->TabArea()->activeSubWindow(), frame->m_pGraf);
    }
};

SNARLWISE_TEST_MAIN(AnalyseTest)
#include "tst_analyse.moc"
