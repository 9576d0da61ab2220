#include "testsupport.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "windows/dependgrid.h"
#include "windows/mybutton.h"
#include "windows/structurewindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {
QString statusText(CMainFrame* frame)
{
    return frame->statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(Ids::StatusPaneFirst))->text();
}

CRibbonButton* quickAccess(CMainFrame* frame, int id)
{
    for (CRibbonButton* button : frame->m_wndRibbonBar->QuickAccessButtons()) {
        if (button->CommandId() == id)
            return button;
    }
    return nullptr;
}

void undoKey(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
}
} // namespace

// What the user does to the field can be taken back and made again, from
// anywhere in the program, and the table keeps its picks while the list changes.
class UndoTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_frame = nullptr;

    CDependTable* tableOfThree()
    {
        enterProblems(m_frame, {QStringLiteral("Отток"), QStringLiteral("Сроки"), QStringLiteral("Цены")});
        click(button(m_frame->m_pProblemEnter, "TABLE"));
        return m_frame->m_pDependTable;
    }

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
    }

    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
        desktop().questions.clear();
        desktop().answers.clear();
    }

    // The new user's story: a forgotten fourth problem no longer costs the picks.
    void forgottenProblem_addedLater_tableKeepsItsPicks()
    {
        CDependTable* table = tableOfThree();
        QVERIFY(table);
        QVERIFY(pickCell(table, 2, 1, 1));
        QVERIFY(pickCell(table, 3, 2, 2));
        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        entry->ActivateFrame();
        click(button(entry, "ADD"));
        typeText(entry->ProblemField(3), QStringLiteral("Кадры"));
        click(button(entry, "FINISH"));
        QVERIFY(m_frame->m_pDependTable->SaysOutdated());
        click(button(entry, "TABLE"));
        table = m_frame->m_pDependTable;
        QVERIFY(table);
        QCOMPARE(table->GetProblemCount(), 4);
        QCOMPARE(Q(table->GetCellText(2, 1)), QStringLiteral("-->"));
        QCOMPARE(Q(table->GetCellText(3, 2)), QStringLiteral("<--"));
        QCOMPARE(Q(table->GetCellText(4, 1)), QStringLiteral("0"));
        // The keyboard is in the cells after TABLE, so the pane names its cell.
        QCOMPARE(statusText(m_frame), QStringLiteral("Связей: 2 из 6 — строка 2: «Сроки», столбец 1: «Отток»"));
        QVERIFY(!table->SaysOutdated());
    }

    // Ctrl+Z in the cells takes the last pick back and shows it; both redo keys make it again.
    void pick_undoneAndRedone_fromTheCells()
    {
        CDependTable* table = tableOfThree();
        QVERIFY(table);
        QVERIFY(pickCell(table, 3, 1, 1));
        QWidget* cells = table->Grid();
        cells->setFocus();
        QCOMPARE(quickAccess(m_frame, Ids::CmdEditUndo)->toolTip(),
                 QStringLiteral("<b>Отменить</b><br>Отменить: связь 3 → 1"));
        undoKey(cells);
        QCOMPARE(Q(table->GetCellText(3, 1)), QStringLiteral("0"));
        QCOMPARE(statusText(m_frame), QStringLiteral("Связей: 0 из 3 — строка 3: «Цены», столбец 1: «Отток»"));
        QCOMPARE(quickAccess(m_frame, Ids::CmdEditRedo)->toolTip(),
                 QStringLiteral("<b>Повторить</b><br>Повторить: связь 3 → 1"));
        QTest::keyClick(cells, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Q(table->GetCellText(3, 1)), QStringLiteral("-->"));
        undoKey(cells);
        QTest::keyClick(cells, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Q(table->GetCellText(3, 1)), QStringLiteral("-->"));
        // The quick-access button does the same.
        click(quickAccess(m_frame, Ids::CmdEditUndo));
        QCOMPARE(Q(table->GetCellText(3, 1)), QStringLiteral("0"));
    }

    // Undo brings what it took back into sight: the table scrolls to the pick.
    void undoneFarPick_scrolledIntoSight()
    {
        takeOverProblems(m_frame, numberedProblems(30));
        m_frame->OpenDependTable();
        CDependTable* table = m_frame->m_pDependTable;
        QVERIFY(table);
        QVERIFY(pickCell(table, 30, 29, 2));
        QTest::keyClick(table->Grid(), Qt::Key_Home, Qt::ControlModifier);
        QVERIFY(!table->GetClientRect().contains(table->CellRect(30, 29)));
        undoKey(table->Grid());
        QCOMPARE(Q(table->GetCellText(30, 29)), QStringLiteral("0"));
        QVERIFY(table->GetClientRect().contains(table->CellRect(30, 29)));
    }

    // Inside a row its own undo comes first; once it has none, the program's.
    void rowsOwnUndo_first_thenTheField()
    {
        doubleClickStage(m_frame, 0);
        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        QVERIFY(entry);
        click(button(entry, "ADD"));
        click(entry->ProblemField(0));
        typeText(entry->ProblemField(0), QStringLiteral("ab"));
        undoKey(entry->ProblemField(0));
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QString());
        QCOMPARE(entry->GetProblemCount(), 1);
        undoKey(entry->ProblemField(0));
        QCOMPARE(entry->GetProblemCount(), 0);
        QTest::keyClick(entry, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(entry->GetProblemCount(), 1);
    }

    // Typing in one row is one step until the keyboard leaves it.
    void typingInARow_oneStepUntilTheKeyboardLeaves()
    {
        doubleClickStage(m_frame, 0);
        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        click(button(entry, "ADD"));
        click(button(entry, "ADD"));
        click(entry->ProblemField(0));
        typeText(entry->ProblemField(0), QStringLiteral("Долги"));
        click(entry->ProblemField(1));
        QUndoStack& steps = m_frame->Document().UndoStack();
        QCOMPARE(steps.undoText(), QStringLiteral("формулировка проблемы 1"));
        steps.undo();
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QString());
        steps.redo();
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QStringLiteral("Долги"));
    }

    // The unsaved mark follows the stack: undoing back to the saved state clears it.
    void unsavedMark_followsTheStack()
    {
        CDependTable* table = tableOfThree();
        QVERIFY(table);
        QTemporaryDir folder;
        desktop().saveAnswers = {folder.filePath(QStringLiteral("поле.snarl"))};
        QTest::keyClick(m_frame, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl — Snarlwise"));
        QVERIFY(pickCell(table, 2, 1, 2));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl* — Snarlwise"));
        undoKey(table->Grid());
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl — Snarlwise"));
        QTest::keyClick(table->Grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl* — Snarlwise"));
        // Opening a field starts a new history.
        QTest::keyClick(m_frame, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!m_frame->Document().UndoStack().canUndo());
    }

    // Saving while a row still has the keyboard saves what it shows as a step
    // of its own: the unsaved mark, undo and the file then agree.
    void saveWhileTyping_theTypingIsAStepBeforeTheSave()
    {
        doubleClickStage(m_frame, 0);
        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        QVERIFY(entry);
        const auto keyboard = [entry] { return QApplication::focusWidget() ? QApplication::focusWidget() : entry; };
        QTest::keyClick(keyboard(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(entry->ProblemField(0)->hasFocus());
        typeText(keyboard(), QStringLiteral("Долги"));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("поле.snarl"));
        desktop().saveAnswers = {path};
        QTest::keyClick(keyboard(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(entry->ProblemField(0)->hasFocus());
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl — Snarlwise"));
        QCOMPARE(m_frame->Document().UndoStack().undoText(), QStringLiteral("формулировка проблемы 1"));

        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY(!entry->ProblemField(0)->hasFocus());
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl — Snarlwise"));
        QCOMPARE(m_frame->Document().UndoStack().undoText(), QStringLiteral("формулировка проблемы 1"));

        undoKey(keyboard());
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QString());
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl* — Snarlwise"));
        QTest::keyClick(keyboard(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QStringLiteral("Долги"));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("поле.snarl — Snarlwise"));
    }

    // A field is changed by what the user does to it, not by a window opened.
    void openingTheEntryWindow_changesNothing()
    {
        doubleClickStage(m_frame, 0);
        QVERIFY(m_frame->m_pProblemEnter);
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Snarlwise"));
        QVERIFY(!m_frame->Document().IsModified());
    }

    // The list edited at any time from a row's menu and keys; each edit one step.
    void rowMenu_deleteMoveInsertReword_eachUndone()
    {
        CDependTable* table = tableOfThree();
        QVERIFY(table);
        QVERIFY(pickCell(table, 3, 1, 1));
        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        entry->ActivateFrame();
        QVERIFY(!entry->ProblemField(0)->isEnabled());

        // A locked row offers its menu all the same.
        const QPoint inRow = entry->ProblemField(0)->geometry().center();
        desktop().answers = {Desktop::Answer::Yes};
        const QStringList items = chooseFromContextMenu(entry->Client(), inRow, Q(Text::RowDelete));
        QCOMPARE(items, (QStringList{"+" + Q(Text::RowReword), "+" + Q(Text::RowInsertAbove), "+" + Q(Text::RowDelete),
                                     "-" + Q(Text::RowMoveUp), "+" + Q(Text::RowMoveDown)}));
        QCOMPARE(desktop().questions.size(), 1);
        QCOMPARE(desktop().questions.constFirst().text,
                 QStringLiteral("Удалить проблему 1 «Отток»?\nВместе с ней из таблицы зависимостей уйдут её связи: 1."));
        QCOMPARE(entry->GetProblemCount(), 2);
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QStringLiteral("Сроки"));
        QVERIFY(m_frame->m_pDependTable->SaysOutdated());
        undoKey(entry);
        QCOMPARE(entry->GetProblemCount(), 3);
        QCOMPARE(entry->ProblemField(0)->toPlainText(), QStringLiteral("Отток"));

        // Alt+Down on a row's number moves it.
        click(entry->NumberLabel(0));
        QTest::keyClick(entry->NumberLabel(0), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(entry->ProblemField(1)->toPlainText(), QStringLiteral("Отток"));
        click(button(entry, "TABLE"));
        table = m_frame->m_pDependTable;
        // The pick went with its problems: «Отток» → «Цены» is now row 3, column 2.
        QCOMPARE(Q(table->GetCellText(3, 2)), QStringLiteral("-->"));
        QCOMPARE(Q(table->GetCellText(3, 1)), QStringLiteral("0"));
        undoKey(table->Grid());
        QCOMPARE(Q(m_frame->m_pDependTable->GetCellText(3, 1)), QStringLiteral("-->"));

        // F2 on a locked row's number opens it for new words until Enter.
        entry->ActivateFrame();
        click(entry->NumberLabel(2));
        QTest::keyClick(entry->NumberLabel(2), Qt::Key_F2);
        QVERIFY(entry->ProblemField(2)->isEnabled());
        QVERIFY(entry->ProblemField(2)->hasFocus());
        typeText(entry->ProblemField(2), QStringLiteral(" на сырьё"));
        QTest::keyClick(entry->ProblemField(2), Qt::Key_Return);
        QTRY_VERIFY(!entry->ProblemField(2)->isEnabled());
        QCOMPARE(entry->ProblemField(2)->toPlainText(), QStringLiteral("Цены на сырьё"));
        QCOMPARE(m_frame->Document().UndoStack().undoText(), QStringLiteral("формулировка проблемы 3"));
        undoKey(entry);
        QCOMPARE(entry->ProblemField(2)->toPlainText(), QStringLiteral("Цены"));

        // Inserted above the first, open for its words, locked among the locked.
        chooseFromContextMenu(entry->Client(), entry->ProblemField(0)->geometry().center(), Q(Text::RowInsertAbove));
        QCOMPARE(entry->GetProblemCount(), 4);
        QVERIFY(entry->ProblemField(0)->hasFocus());
        QCOMPARE(entry->NumberLabel(3)->text(), QStringLiteral("4"));
        QCOMPARE(entry->ProblemField(3)->accessibleName(), QStringLiteral("Проблема 4"));
    }

    // Once the list changes after the table, the table, the graph and the
    // structure say so until the table is brought up to date, rows added
    // since or not; ANALYSE brings it up to date first, in the same step.
    void listChanged_viewsSaySo_analyseTakesTheListAsItIs()
    {
        CDependTable* table = tableOfThree();
        QVERIFY(table);
        QVERIFY(pickCell(table, 3, 2, 1));
        click(button(table, "ANALYSE"));
        QVERIFY(m_frame->m_pGraf);
        m_frame->ShowStructure(m_frame);
        CStructureWindow* structure = m_frame->m_pStructure;
        QVERIFY(structure);
        QVERIFY(!structure->RefreshButton()->isEnabled());
        const auto views = [this, structure] {
            return QList<bool>{m_frame->m_pDependTable->SaysOutdated(), m_frame->m_pGraf->SaysOutdated(),
                               structure->SaysOutdated(), structure->RefreshButton()->isEnabled()};
        };
        const auto graphNotice = [this] {
            auto* notice = m_frame->m_pGraf->Client()->findChild<QLabel*>(QStringLiteral("outdatedNotice"));
            return notice ? notice->text() : QString();
        };

        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        entry->ActivateFrame();
        click(entry->NumberLabel(0));
        desktop().answers = {Desktop::Answer::Yes};
        QTest::keyClick(entry->NumberLabel(0), Qt::Key_Delete);
        QCOMPARE(entry->GetProblemCount(), 2);
        QCOMPARE(views(), (QList<bool>{true, true, true, true}));
        QCOMPARE(graphNotice(), Q(Text::GrafListOutdated));
        click(entry->NumberLabel(1));
        QTest::keyClick(entry->NumberLabel(1), Qt::Key_F2);
        typeText(entry->ProblemField(1), QStringLiteral(" на сырьё"));
        QTest::keyClick(entry->ProblemField(1), Qt::Key_Return);
        QTRY_VERIFY(!entry->ProblemField(1)->isEnabled());
        click(button(entry, "ADD"));
        QCOMPARE(entry->GetProblemCount(), 3);
        QCOMPARE(views(), (QList<bool>{true, true, true, true}));

        const QStringList list{QStringLiteral("Сроки"), QStringLiteral("Цены на сырьё")};
        m_frame->m_pDependTable->ActivateFrame();
        click(button(m_frame->m_pDependTable, "ANALYSE"));
        QCOMPARE(m_frame->m_pDependTable->GetProblemCount(), 2);
        QCOMPARE(Q(m_frame->m_pDependTable->GetCellText(2, 1)), QStringLiteral("-->"));
        QCOMPARE(committedProblems(m_frame), list);
        QStringList analysed;
        for (const CProblem& problem : m_frame->Model().Field().graph->problems)
            analysed << QString::fromStdString(problem.text);
        QCOMPARE(analysed, list);
        QCOMPARE(graphDots(m_frame).size(), std::size_t(1));
        QCOMPARE(views(), (QList<bool>{false, false, true, true}));
        click(structure->RefreshButton());
        QCOMPARE(views(), (QList<bool>{false, false, false, false}));
        QCOMPARE(structure->Facts().problems.size(), std::size_t(2));

        // One step: undone, the old table and graph come back, older than the list.
        QCOMPARE(m_frame->Document().UndoStack().undoText(), Q(Text::StepAnalyse));
        m_frame->Document().UndoStack().undo();
        QCOMPARE(m_frame->m_pDependTable->GetProblemCount(), 3);
        QCOMPARE(views(), (QList<bool>{true, true, true, true}));
    }
};

SNARLWISE_TEST_MAIN(UndoTest)
#include "tst_undo.moc"
