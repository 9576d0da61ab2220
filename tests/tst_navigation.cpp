/*
 * Drives the running program through its navigation pane and checks what the user would see:
 * geometry, painted pixels, open windows and recorded messages. A fresh program is started before
 * each test and stopped afterwards, and the stored settings and the shared message record are
 * wiped so that one test cannot colour the next. Most window tests double-click a stage in the
 * list, then look at the frame's window pointers, the active window in the tabbed area and the
 * messages. Tests that depend on a stored setting restart the program themselves and put the new
 * frame into the same member.
 */
#include "testsupport.h"

#include "common/qtext.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "shell/outlookbar.h"
#include "shell/tabarea.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

#include <memory>

namespace {

// Looked up afresh at each call, because some tests restart the program and a list kept from the
// earlier frame would no longer be valid.
CListBoxEx* list(CMainFrame* frame)
{
    return frame->m_wndMainList->m_pList;
}

// Null when no window in the tabbed area is active, so a comparison with an expected window fails
// then instead of crashing.
QMdiSubWindow* active(CMainFrame* frame)
{
    return frame->TabArea()->activeSubWindow();
}
} // namespace

// The frame member always has to name the program now running: a test that stops it must store the
// result of the next start, since bar() and the helpers go through that pointer.
class NavigationTest : public QObject {
    Q_OBJECT
    CMainFrame* m_frame = nullptr;
    COutlookBar* bar() const { return m_frame->m_wndNavigationBar; }

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
    }

    // The program stops first, so that anything it might store while closing is removed too. The
    // recorded messages have to go as well, because tests compare their number with exact counts.
    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
        QSettings().remove(QStringLiteral("OutlookAnimation"));
        QSettings().remove(QStringLiteral("Workspace"));
    }

    void pane_dockedAtLeftWithOnePage()
    {
        QCOMPARE(m_frame->dockWidgetArea(bar()), Qt::LeftDockWidgetArea);
        QCOMPARE(bar()->width(), 250);
        QCOMPARE(bar()->windowTitle(), QStringLiteral("Ярлыки"));
        QVERIFY(!(bar()->features() & QDockWidget::DockWidgetClosable));
        QVERIFY(bar()->features() & QDockWidget::DockWidgetFloatable);
        QCOMPARE(bar()->GetPageCaption(), QStringLiteral("Меню"));
        QCOMPARE(bar()->GetPage(), m_frame->m_wndMainList);
        QVERIFY(m_frame->m_wndMainList->isVisible());

        CListBoxEx* l = list(m_frame);
        // QRect built from two points includes both corners, so the list is 199 - 30 + 1 = 170
        // pixels wide and 290 high.
        QCOMPARE(l->geometry(), QRect(QPoint(30, 10), QPoint(199, 299)));
        QCOMPARE(l->count(), 3);
        const QStringList stages{"Ввод проблем", "Таблица зависимостей", "Граф"};
        for (int k = 0; k < 3; ++k) {
            // The order matters to the other tests, which open stages by row: 0 is problem entry,
            // 1 the dependency table, 2 the graph.
            QCOMPARE(l->item(k)->text(), stages.at(k));
            // Each item stands beside its folder, 20 pixels apart.
            QCOMPARE(l->visualItemRect(l->item(k)).top(), 20 * k);
            QCOMPARE(l->visualItemRect(l->item(k)).height(), 20);
        }
        QCOMPARE(QFontMetrics(l->font()).height(), 20);
        QCOMPARE(l->font().family(), QStringLiteral("Times New Roman"));
        // Nothing is chosen at the start, so no stage looks open before the user picks one.
        QVERIFY(l->selectedItems().isEmpty());
    }

    void longStageName_endsInAnEllipsisAndShowsWholeAsTooltip()
    {
        CListBoxEx* l = list(m_frame);
        QWidget* view = l->viewport();
        // The picture is taken of the viewport, not the whole list, because visualItemRect answers
        // in viewport coordinates; item rectangles can then index the image directly.
        const QImage image = view->grab().toImage();
        const QColor paper = l->palette().color(QPalette::Base);
        const auto ink = [&](int x, int y) { return image.pixelColor(x, y) != paper; };
        for (int k = 0; k < 3; ++k) {
            const QRect item = l->visualItemRect(l->item(k));
            // The rightmost inked column of the item's text, and how high its ink reaches there.
            int right = -1;
            // Walks columns from the right edge and stops after the first one holding ink. The
            // inner loop has no early exit, which is harmless since it sets the same x again.
            for (int x = item.right(); x >= item.left() && right < 0; --x) {
                for (int y = item.top(); y <= item.bottom(); ++y) {
                    if (ink(x, y))
                        right = x;
                }
            }
            // Still -1 if the item shows no ink at all; the height measured below would then mean
            // nothing.
            QVERIFY(right > 0);
            // The bounds start crossed over, top at the bottom edge and bottom at the top edge, so
            // the first inked row sets both.
            int top = item.bottom();
            int bottom = item.top();
            for (int y = item.top(); y <= item.bottom(); ++y) {
                // The neighbouring column counts too, so that a thin or faint edge of a letter is
                // not taken for a dot. Ink in rows 14 to 16 gives a difference of 2, a dot; rows 6
                // to 16 give 10, a letter.
                if (ink(right, y) || ink(right - 1, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            // Of the three names the second, the dependency table, is the one too long for the
            // list.
            const bool cut = k == 1;
            // A text that does not fit ends in a dot on the baseline, not in a letter cut through.
            QVERIFY2((bottom - top < 3) == cut, qPrintable(l->item(k)->text()));
            // Leaves at least the last two pixel columns of the item empty, so the text does not
            // touch the edge.
            QVERIFY(right < item.right() - 1);

            // The whole name as a tooltip where it is cut, none where it is whole.
            QHelpEvent help(QEvent::ToolTip, item.center(), view->mapToGlobal(item.center()));
            // The event is sent by hand, so no hovering time has to pass. Showing and hiding a
            // tooltip may take a moment, hence the waiting checks below; for the third item they
            // also require that the second item's tooltip has gone.
            QCoreApplication::sendEvent(view, &help);
            if (cut)
                QTRY_COMPARE(QToolTip::text(), l->item(k)->text());
            else
                QTRY_VERIFY(!QToolTip::isVisible());
        }
        // The list keeps its width.
        QCOMPARE(l->geometry(), QRect(QPoint(30, 10), QPoint(199, 299)));
        QToolTip::hideText();
    }

    void page_paintsFoldersOnWindowColour()
    {
        CMainList* page = m_frame->m_wndMainList;
        // Brings the picture to one known format, so that comparing the copied squares compares
        // colours alone.
        const QImage image = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor window = page->palette().color(QPalette::Base);
        // The first folder serves as the pattern; the other two must match it pixel for pixel, 20
        // and 40 pixels further down, in step with the list's rows.
        const QImage folder = image.copy(10, 10, 16, 16);
        QCOMPARE(image.copy(10, 30, 16, 16), folder);
        QCOMPARE(image.copy(10, 50, 16, 16), folder);
        // Three blank squares would also be equal, so at least one pixel has to differ from the
        // background.
        bool drawn = false;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QColor pixel = folder.pixelColor(x, y);
                QVERIFY2(pixel != QColor(255, 0, 255), "magenta must be transparent");
                drawn = drawn || pixel != window;
            }
        }
        QVERIFY(drawn);
        // One point lies above and left of the folders. The other is below the last folder, which
        // ends at row 65, and left of the list, which begins at x = 30.
        QCOMPARE(image.pixelColor(5, 5), window);
        QCOMPARE(image.pixelColor(18, 80), window);
    }

    void paneMenu_listsThePaneByName()
    {
        // createPopupMenu hands the menu over to its caller, so it is deleted here at the end of
        // the test.
        std::unique_ptr<QMenu> menu(m_frame->createPopupMenu());
        QAction* entry = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Панель Outlook"))
                entry = action;
        }
        QVERIFY2(entry, "the pane is not in the frame's pane menu");
        QVERIFY(entry->isChecked());
        // The pane cannot be closed, so the entry cannot hide it.
        QVERIFY(!entry->isEnabled());
    }

    void doubleClick_problemEnter_opensOnceThenActivates()
    {
        doubleClickStage(m_frame, 0);
        // A QPointer turns null if the window is destroyed, so the later comparison also shows
        // that the first window lived on rather than being replaced.
        QPointer<CProblemEnteR> first = m_frame->m_pProblemEnter;
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Ввод Проблем"));
        QVERIFY(desktop().messages.isEmpty());

        // Another window in front, then the second double click.
        enterProblems(m_frame, {QStringLiteral("Долги")});
        // The table stage is refused while no problem is entered, which is why one is entered
        // before this double click.
        doubleClickStage(m_frame, 1);
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pDependTable));

        doubleClickStage(m_frame, 0);
        QCOMPARE(desktop().messages.size(), 1);
        const RecordingDesktop::Message& message = desktop().messages.constFirst();
        QCOMPARE(message.text, QStringLiteral("Окно для ввода проблем уже открыто"));
        QCOMPARE(message.caption, QStringLiteral("Сообщение"));
        QCOMPARE(message.icon, Desktop::Icon::Information);
        QCOMPARE(message.owner.data(), static_cast<QWidget*>(list(m_frame)));
        QCOMPARE(m_frame->m_pProblemEnter, first.data());
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(first.data()));
        // Counts the windows in the area itself, since the frame's pointer alone would not reveal
        // a second entry window.
        int entries = 0;
        for (QMdiSubWindow* window : m_frame->TabArea()->subWindowList())
            entries += qobject_cast<CProblemEnteR*>(window) != nullptr;
        QCOMPARE(entries, 1);
    }

    // From the keyboard: the arrows choose a stage, Enter or Space open it.
    void keys_enterOrSpace_openTheStage()
    {
        // The problems let the table open from the keyboard, and entering them leaves the entry
        // window open, which the message checked further down relies on.
        enterProblems(m_frame, {QStringLiteral("Долги"), QStringLiteral("Простои")});
        CListBoxEx* stages = list(m_frame);
        stages->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(stages->hasFocus());
        // Makes the starting row certain, so that one Down leads to row 1, the table.
        stages->setCurrentRow(0);
        QTest::keyClick(stages, Qt::Key_Down);
        QCOMPARE(stages->currentRow(), 1);
        QTest::keyClick(stages, Qt::Key_Return);
        QVERIFY(m_frame->m_pDependTable);
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pDependTable));

        // The stage opened before may have taken the focus, and the next keys have to reach the
        // list.
        stages->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stages, Qt::Key_Up);
        QCOMPARE(stages->currentRow(), 0);
        QTest::keyClick(stages, Qt::Key_Space);
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pProblemEnter));
        // Open already: it says so, as the double click does.
        QCOMPARE(desktop().messages.size(), 1);

        stages->setFocus(Qt::TabFocusReason);
        // Twice Down from row 0 reaches row 2, the graph.
        QTest::keyClick(stages, Qt::Key_Down);
        QTest::keyClick(stages, Qt::Key_Down);
        // Qt reports the keypad's Enter as a key of its own, apart from Key_Return, so it needs
        // its own check.
        QTest::keyClick(stages, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(m_frame->m_pGraf);
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pGraf));
        // The count stays at the one message about the entry window: the graph opens silently
        // because the table exists by now.
        QCOMPARE(desktop().messages.size(), 1);
    }

    void doubleClick_dependTable_emptyList_saysSo()
    {
        doubleClickStage(m_frame, 1);
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text, QStringLiteral("Не введены проблемы или ввод не закончен"));
        QCOMPARE(desktop().messages.constFirst().caption, QStringLiteral("Сообщение"));
        QCOMPARE(desktop().messages.constFirst().owner.data(), static_cast<QWidget*>(list(m_frame)));
        QVERIFY(!m_frame->m_pDependTable);
        // The refusal must not leave an empty window behind, whatever the frame's own pointer
        // says.
        QVERIFY(m_frame->TabArea()->subWindowList().isEmpty());
    }

    void doubleClick_dependTable_emptyList_keepsOpenTable()
    {
        enterProblems(m_frame, {QStringLiteral("Долги")});
        doubleClickStage(m_frame, 1);
        QPointer<CDependTable> table = m_frame->m_pDependTable;
        QVERIFY(table);
        CFieldModel& model = m_frame->Model();
        // Removes the only problem, at index 0, by pushing a command directly, so the list becomes
        // empty while the table window is still open. The entry window's own buttons play no part.
        m_frame->Document().Push(new CPartsCommand(model, QStringLiteral("delete"), CFieldModel::Committed | CFieldModel::Entry,
                                        model.Field(), FieldEdits::Finish(FieldEdits::DeleteProblem(model.Field(), 0))));
        doubleClickStage(m_frame, 1);
        QCOMPARE(desktop().messages.size(), 1);
        // Had the refused double click destroyed the table, the QPointer would be null here.
        QVERIFY(table);
    }

    // The table the user filled is never emptied: it comes up as it is.
    void doubleClick_dependTable_bringsUpTheTableWithItsPicks()
    {
        enterProblems(m_frame, {QStringLiteral("Долги"), QStringLiteral("Простои")});
        doubleClickStage(m_frame, 1);
        QPointer<CDependTable> table = m_frame->m_pDependTable;
        QVERIFY(table);
        // Sets the cell that must still read "-->" after the stage is opened again, both with the
        // table open and after it was closed.
        QVERIFY(pickCell(table, 2, 1, 1));
        // A row added but not finished stays as it is.
        CProblemEnteR* entry = m_frame->m_pProblemEnter;
        // Adds a third row and types into it without finishing, so the entry window holds text
        // that is not yet among the committed problems.
        click(entry->Client()->findChild<CMyButton*>(QStringLiteral("ADD")));
        typeText(entry->ProblemField(2), QStringLiteral("Брак"));

        doubleClickStage(m_frame, 1);
        QCOMPARE(m_frame->m_pDependTable, table);
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(table.data()));
        QCOMPARE(Q(table->GetCellText(2, 1)), QStringLiteral("-->"));
        // Bringing up the table must neither commit the half-typed third problem nor, as the next
        // check shows, lock its field.
        QCOMPARE(committedProblems(m_frame), (QStringList{"Долги", "Простои"}));
        QVERIFY(entry->ProblemField(2)->isEnabled());
        QVERIFY(desktop().messages.isEmpty());

        // Closed and opened again, it still holds the picks.
        QVERIFY(table->close());
        settle();
        doubleClickStage(m_frame, 1);
        QVERIFY(m_frame->m_pDependTable);
        // Read through the frame's pointer, because the table may be a new window after the
        // closing and the earlier pointer need not lead to it.
        QCOMPARE(Q(m_frame->m_pDependTable->GetCellText(2, 1)), QStringLiteral("-->"));
    }

    void doubleClick_graf_withoutTable_onlySaysSo()
    {
        doubleClickStage(m_frame, 2);
        QCOMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.constFirst().text, QStringLiteral("Отсутствует таблица зависимостей"));
        QCOMPARE(desktop().messages.constFirst().caption, QStringLiteral("Сообщение"));
        QVERIFY(!m_frame->m_pGraf);
        QVERIFY(m_frame->TabArea()->subWindowList().isEmpty());
    }

    // The graph up to date comes up as the user arranged it.
    void doubleClick_graf_withTable_bringsUpTheGraph()
    {
        enterProblems(m_frame, {QStringLiteral("Долги"), QStringLiteral("Простои")});
        doubleClickStage(m_frame, 1);
        doubleClickStage(m_frame, 2);
        QPointer<CGraf> first = m_frame->m_pGraf;
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Граф"));
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(first.data()));
        QCOMPARE(graphDots(m_frame).size(), std::size_t{1});

        // Puts another window in front, otherwise the graph would be active already and the second
        // double click would prove nothing.
        m_frame->m_pProblemEnter->ActivateFrame();
        doubleClickStage(m_frame, 2);
        QCOMPARE(m_frame->m_pGraf, first);
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(first.data()));
        QVERIFY(desktop().messages.isEmpty());
    }

    void doubleClick_noSelection_doesNothing()
    {
        // No row has the number -1, so this is a double click with no stage chosen.
        doubleClickStage(m_frame, -1);
        QVERIFY(list(m_frame)->selectedItems().isEmpty());
        QVERIFY(desktop().messages.isEmpty());
        QVERIFY(m_frame->TabArea()->subWindowList().isEmpty());
    }

    void outlookAnimation_readNeverWritten_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("animated");
        // An invalid QVariant stands for a setting that is not stored at all; the program must
        // then animate by default.
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        // A stored value other than 0 and 1 also counts as on.
        QTest::newRow("5") << QVariant(5) << true;
    }

    void outlookAnimation_readNeverWritten()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, animated);
        // The setting is read when the program starts, so it is written between a stop and the
        // next start.
        stopProgram();
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("OutlookAnimation"), stored);
        m_frame = startProgram();
        QCOMPARE(bar()->IsAnimationEnabled(), animated);
        QCOMPARE(bool(m_frame->dockOptions() & QMainWindow::AnimatedDocks), animated);
        // Stopping before the comparison also catches a write made on closing. In the absent row
        // the value read must be invalid again, meaning that no default was stored.
        stopProgram();
        QCOMPARE(QSettings().value(QStringLiteral("OutlookAnimation")), stored);
        // Leaves a running program for cleanup to stop, as the other tests do.
        m_frame = startProgram();
    }

    void pageCaption_renamedInPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("finishKey");
        QTest::addColumn<QString>("caption");
        QTest::newRow("enter keeps") << QStringLiteral("Этапы") << int(Qt::Key_Return) << QStringLiteral("Этапы");
        QTest::newRow("escape drops") << QStringLiteral("Этапы") << int(Qt::Key_Escape) << QStringLiteral("Меню");
        // Nothing is typed after the old caption is erased, so Enter finishes with an empty text
        // and the old caption has to stay.
        QTest::newRow("empty is refused") << QString() << int(Qt::Key_Return) << QStringLiteral("Меню");
    }

    void pageCaption_renamedInPlace()
    {
        QFETCH(QString, typed);
        QFETCH(int, finishKey);
        QFETCH(QString, caption);
        auto* pageButton = bar()->findChild<QWidget*>(QStringLiteral("pageButton"));
        QVERIFY(pageButton);
        doubleClick(pageButton, pageButton->rect().center());
        auto* editor = pageButton->findChild<QLineEdit*>(QStringLiteral("pageCaptionEditor"));
        QVERIFY2(editor && editor->isVisible(), "double click opened no caption editor");
        QCOMPARE(editor->text(), QStringLiteral("Меню"));
        // The whole caption is selected, which is why the single Backspace below clears it before
        // the new text is typed.
        QCOMPARE(editor->selectedText(), QStringLiteral("Меню"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        typeText(editor, typed);
        QTest::keyClick(editor, static_cast<Qt::Key>(finishKey));
        QCOMPARE(bar()->GetPageCaption(), caption);
        // The caption changes at once, but the editor may be removed only when pending events have
        // run.
        settle();
        QVERIFY(!pageButton->findChild<QLineEdit*>(QStringLiteral("pageCaptionEditor")));
        // Renaming changes nothing the list does.
        doubleClickStage(m_frame, 0);
        QVERIFY(m_frame->m_pProblemEnter);
    }

    void floatingOrResizing_keepsListInPlace()
    {
        const QRect place(QPoint(30, 10), QPoint(199, 299));
        auto* floatButton = bar()->findChild<QToolButton*>(QStringLiteral("floatButton"));
        QVERIFY(floatButton);
        // The same button floats the pane and, clicked again below, docks it.
        click(floatButton);
        QVERIFY(bar()->isFloating());
        QCOMPARE(list(m_frame)->geometry(), place);
        doubleClickStage(m_frame, 0);
        QVERIFY(m_frame->m_pProblemEnter);
        click(floatButton);
        QVERIFY(!bar()->isFloating());

        // The pane grows from 250 to 320 pixels while the list keeps its rectangle, so the extra
        // width stays beside it.
        m_frame->resizeDocks({bar()}, {320}, Qt::Horizontal);
        QTRY_COMPARE(bar()->width(), 320);
        QCOMPARE(list(m_frame)->geometry(), place);
    }

    void autoHide_collapsesToStripAndSlidesOut()
    {
        // With the animation off, states can be checked straight after a click. The setting takes
        // effect at the restart, and cleanup removes it.
        QSettings().setValue(QStringLiteral("OutlookAnimation"), 0);
        stopProgram();
        m_frame = startProgram();
        auto* pin = bar()->findChild<QToolButton*>(QStringLiteral("pinButton"));
        QVERIFY(pin);
        click(pin);
        QVERIFY(bar()->IsAutoHide());
        auto* strip = bar()->findChild<QWidget*>(QStringLiteral("autoHideStrip"));
        QVERIFY(strip && strip->isVisible());
        QTRY_VERIFY(bar()->width() < 40);
        QVERIFY(!list(m_frame)->isVisible());
        QVERIFY(!bar()->IsSlidOut());

        click(strip);
        QVERIFY(bar()->IsSlidOut());
        QVERIFY(list(m_frame)->isVisible());
        // The flyout belongs to the main window and is not a window of its own.
        QCOMPARE(m_frame->m_wndMainList->window(), m_frame);
        auto* flyout = m_frame->findChild<QWidget*>(QStringLiteral("autoHideFlyout"));
        QCOMPARE(flyout->width(), 250);
        // QRect::right() is the last column inside the strip, so the flyout begins one further: a
        // strip over columns 0 to 29 puts it at x = 30.
        QCOMPARE(flyout->x(), bar()->geometry().right() + 1);

        // The list works as well slid out.
        doubleClickStage(m_frame, 0);
        QVERIFY(m_frame->m_pProblemEnter);

        click(strip);
        auto* dock = flyout->findChild<QToolButton*>(QStringLiteral("dockButton"));
        QVERIFY(dock);
        click(dock);
        QVERIFY(!bar()->IsAutoHide());
        QVERIFY(!bar()->IsSlidOut());
        QTRY_COMPARE(bar()->width(), 250);
        QVERIFY(list(m_frame)->isVisible());
        // The list's window is the main frame both slid out and docked, so its ancestor is what
        // shows that it came back into the pane.
        QVERIFY(bar()->isAncestorOf(list(m_frame)));
    }

    void autoHide_closedProgramStartsWithPaneDocked()
    {
        click(bar()->findChild<QToolButton*>(QStringLiteral("pinButton")));
        // Waits until the pane has really collapsed, so that the program is closed in that state
        // and the next start has something to forget.
        QTRY_VERIFY(bar()->width() < 40);
        stopProgram();
        m_frame = startProgram();
        QVERIFY(!bar()->IsAutoHide());
        QTRY_COMPARE(bar()->width(), 250);
    }
};

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// below it for the test to link.
SNARLWISE_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
