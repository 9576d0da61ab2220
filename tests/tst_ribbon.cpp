/*
 * Drives the running main window through its ribbon and checks what the user would see: captions,
 * command ids, enabled states, key tips, menus, accessibility and the layout kept between runs.
 * Tests start the program with startProgram(), act on it with synthetic clicks, keys and context
 * menu events, and read the result back from the live widgets. Free helpers find ribbon elements
 * by command id and collect what is on display. Tests share the program instance, the QSettings
 * store and the desktop() record, so init() and cleanup() reset these around every run. Pointers
 * into the frame are good only until stopProgram(), and tests that restart the program fetch them
 * again.
 */
#include "testsupport.h"

#include "app/aboutdlg.h"
#include "app/documentwindow.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "shell/outlookbar.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/ribbonmenu.h"
#include "shell/tabarea.h"
#include "shell/windowsdialog.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>
#include <functional>

namespace {
// Holds the quick-access bar as command ids joined by commas, as quickAccess_storedList() writes
// it. A change to the key or the format makes that test's rows miss the program's setting.
const QString quickAccessKey = QStringLiteral("Workspace/QuickAccess");

CRibbonBar* ribbon(CMainFrame* frame)
{
    return frame->m_wndRibbonBar;
}

// Every element of the ribbon and its application menu that shows the command.
QList<CRibbonButton*> elementsOf(CMainFrame* frame, int id)
{
    // findChildren() searches the whole tree below the ribbon, so one command can yield several
    // elements: 57603 has one in the application menu and one on the quick-access bar.
    QList<CRibbonButton*> found;
    for (CRibbonButton* element : ribbon(frame)->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id)
            found.append(element);
    }
    return found;
}

// Narrows elementsOf() to one place on the ribbon, since the same id can appear as a menu item, a
// check box or a quick-access button. The first match wins, and the result is null when the
// command has no element of that kind.
CRibbonButton* elementOf(CMainFrame* frame, int id, CRibbonButton::Kind kind)
{
    for (CRibbonButton* element : elementsOf(frame, id)) {
        if (element->GetKind() == kind)
            return element;
    }
    return nullptr;
}

// Waits for the menu's window to be exposed, because geometry and visibility mean little before
// that. Gives null if the wait times out, which most callers turn into a failure with QVERIFY.
CRibbonApplicationMenu* openApplicationMenu(CMainFrame* frame)
{
    click(ribbon(frame)->MainButton());
    CRibbonApplicationMenu* menu = ribbon(frame)->ApplicationMenu();
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// Puts the file in the TMPDIR folder and replaces one of the same name, as WriteOnly truncates.
// The path comes back even if the file could not be opened. The bytes are on disk when the caller
// goes on, because the QFile closes as it leaves scope.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(qEnvironmentVariable("TMPDIR")).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Collects only the badges on display, since hidden ones may remain as children of the host.
// Sorting makes the result independent of layout: QString orders by character code, so digits come
// first, then Latin letters, then Cyrillic. Repeated letters are kept, so two items sharing a key
// give two entries.
QStringList badgeTexts(QWidget* host)
{
    QStringList texts;
    for (CKeyTipBadge* badge : host->findChildren<CKeyTipBadge*>()) {
        if (badge->isVisible())
            texts.append(badge->text());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Sends the character as text with Key_unknown, so the receiver can go only by the text. This lets
// a test type a Cyrillic letter whatever the keyboard layout of the machine.
void typeKey(QWidget* widget, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

// Press and release come with no other key between them, which is what makes Alt a request for key
// tips. keyTips_altShowsThemAndLettersRunElements() checks the opposite case.
void tapAlt(QWidget* widget)
{
    QTest::keyPress(widget, Qt::Key_Alt);
    QTest::keyRelease(widget, Qt::Key_Alt);
}

// Keeps the order of the buttons on the bar, so comparisons check the position of a command as
// well as its presence.
QList<int> quickAccessShown(CMainFrame* frame)
{
    QList<int> ids;
    for (CRibbonButton* button : ribbon(frame)->QuickAccessButtons())
        ids.append(button->CommandId());
    return ids;
}

// Right-clicks the element and chooses the one entry of the menu it offers.
void offerAndChoose(CRibbonButton* element, const QString& entryText)
{
    // The event is sent straight to the element, with the local and the global centre it would
    // have from a real right click. sendEvent() returns once the handler is done, so the menu has
    // to be a popup that does not block, or the lines below would not be reached.
    QContextMenuEvent event(QContextMenuEvent::Mouse, element->rect().center(),
                            element->mapToGlobal(element->rect().center()));
    QApplication::sendEvent(element, &event);
    QMenu* menu = nullptr;
    // The Qt Test macros return from the function they stand in. A failure here is recorded and
    // ends this helper, but the calling test goes on.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().constFirst()->text(), entryText);
    // actionGeometry() is in the menu's own coordinates, which is what mouseClick() expects for a
    // position in that widget.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().constFirst()).center());
}
} // namespace

// Qt Test calls the private slots in the order of declaration and feeds a test from the slot with
// the same name plus "_data". Tests do not build on one another; a test that needs a second run of
// the program does its own stop and start.
class RibbonTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and before each data row, so the program starts with its default
    // workspace. A test that wants a stored setting has to write it in its own body.
    void init() { QSettings().clear(); }
    void cleanup()
    {
        // Runs after a failed test too, so a test may return early with the program still up.
        // Messages are cleared after the stop so that one raised while closing does not reach the
        // next test.
        stopProgram();
        desktop().messages.clear();
    }

    // Runs the test twice, once with an empty tab area and once with a document open, so that
    // Command::Close is seen in both states.
    void commands_enabledAsTheirHandlersAllow_data()
    {
        QTest::addColumn<bool>("document");
        QTest::newRow("no document window") << false;
        QTest::newRow("document window") << true;
    }

    void commands_enabledAsTheirHandlersAllow()
    {
        QFETCH(bool, document);
        CMainFrame* frame =
            document ? startProgram({writeFile(QStringLiteral("a.knot"), "x")}) : startProgram();
        QVERIFY(frame);
        // Confirms the starting point of the row before anything else is checked; without it, a
        // file that failed to open would show up as a puzzling state of the Close command.
        QCOMPARE(frame->ActiveDocumentFrame() != nullptr, document);
        // The print commands and the exports wait for a table.
        const QList<Command> never = {Command::Print,     Command::QuickPrint, Command::PrintPreview,
                                      Command::Copy,      Command::Cut,        Command::Paste,
                                      Command::SelectAll, Command::NewWindow,  Command::StructureReport,
                                      Command::Export,    Command::ExportPdf,  Command::Agreement,
                                      Command::Compare};
        // The only command here whose state depends on the data row: off with no document window,
        // on with one.
        const QList<Command> withDocument = {Command::Close};
        // «Сохранить» waits for a change to the problem field.
        const QList<Command> withChanges = {Command::Save};
        const QList<Command> always = {Command::New,       Command::Open,    Command::SaveAs, Command::PageSetup,
                                       Command::About,     Command::Exit,    Command::StatusBar,
                                       Command::Windows,   Command::Structure, Command::Import};
        // Compares the QAction and the elements showing it, so a button out of step with its
        // action is caught. A failure names the command id and leaves only this lambda, so the
        // checks after it still run.
        auto check = [&](const QList<Command>& commands, bool enabled) {
            for (Command command : commands) {
                const int id = static_cast<int>(command);
                QAction* action = ribbon(frame)->Action(command);
                QVERIFY2(action, qPrintable(QString::number(id)));
                QVERIFY2(action->isEnabled() == enabled, qPrintable(QString::number(id)));
                for (CRibbonButton* element : elementsOf(frame, id)) {
                    // "Печать" still opens its print items.
                    if (!element->Opens())
                        QVERIFY2(element->isEnabled() == enabled, qPrintable(QString::number(id)));
                }
            }
        };
        check(never, false);
        check(withDocument, document);
        check(withChanges, false);
        check(always, true);
        for (QAction* look : ribbon(frame)->LookCommands())
            QVERIFY(look->isEnabled());

        // A new field (Ctrl+N) is no change yet; its first row is.
        QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        // Polls, as the entry window need not exist when keyClick() returns. The next steps
        // dereference this pointer.
        QTRY_VERIFY(frame->m_pProblemEnter);
        check(withChanges, false);
        // Adds the first row to the field, the change that turns Save on. Both data rows end here,
        // so a new field behaves alike with and without a document open.
        click(frame->m_pProblemEnter->findChild<CMyButton*>(QStringLiteral("ADD")));
        check(withChanges, true);
    }

    // The state of Close has to follow the active tab and not the mere presence of a document: the
    // document stays open throughout while Close goes off and on again.
    void documentCommands_followTheCurrentTab()
    {
        const QString path = writeFile(QStringLiteral("b.knot"), "keep");
        CMainFrame* frame = startProgram({path});
        QMdiSubWindow* documentWindow = frame->TabArea()->subWindowList().constFirst();
        // A bare sub-window with an empty widget stands for a tab that is not a document. The tab
        // area owns it once added, and WA_DeleteOnClose frees it after close().
        auto* other = new QMdiSubWindow;
        other->setWidget(new QWidget);
        other->setAttribute(Qt::WA_DeleteOnClose);
        frame->TabArea()->addSubWindow(other);
        other->showMaximized();
        frame->TabArea()->setActiveSubWindow(other);
        QTRY_VERIFY(!ribbon(frame)->Action(Command::Close)->isEnabled());
        frame->TabArea()->setActiveSubWindow(documentWindow);
        QTRY_VERIFY(ribbon(frame)->Action(Command::Close)->isEnabled());
        // With WA_DeleteOnClose the window is deleted later, from the event loop, so the pointer
        // must not be used from here on.
        other->close();
        settle();
    }

    void saveCommands_saveTheFieldNeverTheDocument()
    {
        const QString path = writeFile(QStringLiteral("c.knot"), "keep me");
        // The file Save As is to create. It has another extension than the document, so the test
        // can tell a saved field from an overwritten document.
        const QString field = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("c.snarl"));
        CMainFrame* frame = startProgram({path});
        CRibbonApplicationMenu* menu = openApplicationMenu(frame);
        QVERIFY(menu);
        // Has to be set before the click, since the command asks for a file name and takes this
        // path as the answer. The wait for the file below shows that it was used.
        desktop().saveAnswers = {field};
        click(elementOf(frame, 57604, CRibbonButton::Kind::MenuLarge));
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(QFile::exists(field));
        // Nothing changed since: «Сохранить» on the quick-access bar is off.
        QVERIFY(!elementOf(frame, 57603, CRibbonButton::Kind::QuickAccess)->isEnabled());
        // Saving raised no message, and the document's window is still the only tab: no entry
        // window was opened on the way.
        QVERIFY(desktop().messages.isEmpty());
        QCOMPARE(frame->TabArea()->subWindowList().size(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The comparison is byte for byte with what writeFile() stored, so even a rewrite that
        // changes nothing but line ends would fail.
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }

    void closeCommand_closesTheDocumentWindow()
    {
        CMainFrame* frame = startProgram({writeFile(QStringLiteral("d.knot"), "x")});
        // The menu has to be open first, because the element clicked next is the one of kind
        // MenuLarge that lies in it.
        QVERIFY(openApplicationMenu(frame));
        click(elementOf(frame, 57602, CRibbonButton::Kind::MenuLarge));
        settle();
        // The list becomes empty because the file given at the start was the only tab. With no tab
        // left, Close has to be off again.
        QTRY_VERIFY(frame->TabArea()->subWindowList().isEmpty());
        QVERIFY(!ribbon(frame)->Action(Command::Close)->isEnabled());
    }

    void statusBarCheckBox_hidesAndShowsTheStatusBar()
    {
        CMainFrame* frame = startProgram();
        QStatusBar* bar = frame->statusBar();
        // Two blank panes, the second at the right end.
        const QList<QLabel*> panes = {bar->findChild<QLabel*>(QStringLiteral("pane120")),
                                      bar->findChild<QLabel*>(QStringLiteral("pane121"))};
        QVERIFY(panes.at(0) && panes.at(1));
        // Allows 30 pixels at the right end, for instance for a size grip. The exact position
        // depends on the style.
        QVERIFY(panes.at(1)->geometry().right() > bar->width() - 30);
        QVERIFY(panes.at(0)->geometry().left() < panes.at(1)->geometry().left());

        CRibbonButton* box = elementOf(frame, 59393, CRibbonButton::Kind::CheckBox);
        QVERIFY(box);
        QCOMPARE(box->Caption(), QStringLiteral("Строка состояния"));
        // The box starts checked because init() emptied the settings and the bar is visible by
        // default. Each click below changes both the bar and the check, and the two must agree.
        QVERIFY(box->Action()->isChecked());
        click(box);
        QVERIFY(!bar->isVisible());
        QVERIFY(!box->Action()->isChecked());

        // The choice is part of the workspace.
        stopProgram();
        // init() does not run between the two starts, so the settings written by the first run are
        // what the second one reads. The old frame, bar and box are gone; frame and box are
        // fetched anew.
        frame = startProgram();
        QVERIFY(!frame->statusBar()->isVisible());
        box = elementOf(frame, 59393, CRibbonButton::Kind::CheckBox);
        QVERIFY(!box->Action()->isChecked());
        click(box);
        QVERIFY(frame->statusBar()->isVisible());
        QVERIFY(box->Action()->isChecked());
    }

    void applicationMenu_elementsInOrder()
    {
        CMainFrame* frame = startProgram();
        CRibbonApplicationButton* button = ribbon(frame)->MainButton();
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->toolTip(), QStringLiteral("Файл"));
        QCOMPARE(button->Keys(), QStringLiteral("f"));
        // Fixed size in pixels: a change to the button's layout has to change this number too.
        QCOMPARE(button->size(), QSize(45, 45));

        CRibbonApplicationMenu* menu = openApplicationMenu(frame);
        QVERIFY(menu);
        // Top to bottom as the user sees them.
        QList<QWidget*> column = menu->LeftColumn();
        // Sorted by position, so the test checks the order on screen and does not rely on the
        // order in which LeftColumn() lists the widgets.
        std::sort(column.begin(), column.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList texts;
        QList<int> ids;
        for (QWidget* entry : column) {
            auto* item = qobject_cast<CRibbonButton*>(entry);
            // An entry that is not a button is the separator and is recorded as "-" with id 0. It
            // is the second last in both lists, between 57607 and 57602.
            texts.append(item ? item->Caption() : QStringLiteral("-"));
            ids.append(item ? item->CommandId() : 0);
            QVERIFY(entry->isVisible());
            if (item)
                QCOMPARE(item->Action()->icon().availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
        }
        QCOMPARE(texts, QStringList({QStringLiteral("&Создать"), QStringLiteral("&Открыть..."),
                                     QStringLiteral("&Сохранить"), QStringLiteral("Сохранить &как..."),
                                     QStringLiteral("&Импорт..."), QStringLiteral("Объединить таблицы..."),
                                     QStringLiteral("&Экспорт..."), QStringLiteral("Экспорт в P&DF..."),
                                     QStringLiteral("С&равнить с..."), QStringLiteral("Отменить"),
                                     QStringLiteral("Повторить"),
                                     QStringLiteral("Печать"), QStringLiteral("-"), QStringLiteral("&Закрыть")}));
        QCOMPARE(ids, QList<int>({57600, 57601, 57603, 57604, 142, 160, 143, 144, 163, 57643, 57644, 57607, 0, 57602}));

        // The recent documents: empty, 300 wide, at the right.
        QListWidget* recent = menu->RecentList();
        QVERIFY(recent->isVisible());
        QCOMPARE(recent->count(), 0);
        QCOMPARE(menu->RightPane()->width(), 300);
        QCOMPARE(menu->RightPane()->findChild<QLabel*>(QStringLiteral("recentCaption"))->text(),
                 QStringLiteral("Последние документы"));
        // The two widgets may have different parents, so both corners are mapped to the menu
        // before their x values are compared.
        QVERIFY(menu->RightPane()->mapTo(menu, QPoint()).x() > column.constFirst()->mapTo(menu, QPoint()).x());

        // Exit along the bottom.
        QCOMPARE(menu->BottomButtons().size(), 1);
        CRibbonButton* exit = menu->BottomButtons().constFirst();
        QCOMPARE(exit->Caption(), QStringLiteral("В&ыход"));
        QCOMPARE(exit->CommandId(), 57665);
        QCOMPARE(exit->Action()->icon().availableSizes(), QList<QSize>({QSize(16, 16)}));
        QVERIFY(exit->mapTo(menu, QPoint()).y() > column.constLast()->mapTo(menu, QPoint()).y());

        // "Печать" shows its items with their descriptions in place of the recent documents.
        CRibbonButton* print = qobject_cast<CRibbonButton*>(column.at(11));
        QCOMPARE(print->Keys(), QStringLiteral("p"));
        // The item has two keys: "p" is for its command and "w" opens its print items, as
        // keyTips_applicationMenuByKeyboard() does.
        QCOMPARE(print->MenuKeys(), QStringLiteral("w"));
        click(print);
        QTRY_VERIFY(!recent->isVisible());
        QWidget* pane = menu->RightPane();
        QCOMPARE(pane->findChild<QLabel*>(QStringLiteral("printLabel"))->text(),
                 QStringLiteral("Предварительный просмотр и печать документа"));
        QList<CRibbonButton*> items = pane->findChildren<CRibbonButton*>();
        // Sorted from top to bottom for the same reason as the left column, because findChildren()
        // promises no order on screen.
        std::sort(items.begin(), items.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList printTexts;
        QList<int> printIds;
        for (CRibbonButton* item : items) {
            printTexts.append(item->Caption());
            printIds.append(item->CommandId());
            QVERIFY(item->isVisible());
            QVERIFY(!item->Description().isEmpty());
            QVERIFY(item->toolTip().isEmpty());
            // Nothing to print yet; the page can be set up.
            QCOMPARE(item->isEnabled(), item->CommandId() == 57606);
        }
        QCOMPARE(printTexts, QStringList({QStringLiteral("&Быстрая печать"), QStringLiteral("Пред&варительный просмотр"),
                                          QStringLiteral("Настройка пе&чати")}));
        QCOMPARE(printIds, QList<int>({57608, 57609, 57606}));

        // Back to the recent documents over another item.
        QTest::mouseMove(column.at(0));
        QTRY_VERIFY(recent->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void exit_closesTheMainWindow()
    {
        CMainFrame* frame = startProgram();
        CRibbonApplicationMenu* menu = openApplicationMenu(frame);
        click(menu->BottomButtons().constFirst());
        // The frame is hidden some time after the click, so the test polls for it. The menu is a
        // window of its own and has to be gone as well.
        QTRY_VERIFY(!frame->isVisible());
        QVERIFY(!menu->isVisible());
    }

    void windowsButton_opensTheWindowsDialog()
    {
        CMainFrame* frame = startProgram({writeFile(QStringLiteral("e.knot"), "x")});
        // The button has two parts with different actions, so the place of the click matters: 10
        // pixels from the top runs the command, 6 pixels from the bottom drops the menu.
        CRibbonButton* windows = elementOf(frame, 131, CRibbonButton::Kind::Large);
        QVERIFY(windows);
        QCOMPARE(windows->Caption(), QStringLiteral("Окна"));
        QCOMPARE(windows->Keys(), QStringLiteral("i"));
        QStringList listed;
        // Has to be set up before the click, because the dialog is modal and can be inspected only
        // while it is up. The names are copied into "listed", which is still there to compare once
        // the dialog is gone.
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<CWindowsDialog*>(modal);
            QVERIFY(dialog);
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("windows"));
            for (int i = 0; i < list->count(); ++i)
                listed.append(list->item(i)->text());
        });
        click(windows, QPoint(windows->width() / 2, 10));
        // The tab is listed by file name only, without the folder that writeFile() put in front.
        QCOMPARE(listed, QStringList({QStringLiteral("e.knot")}));

        // Its lower part drops down menu 152 with the one disabled item.
        click(windows, QPoint(windows->width() / 2, windows->height() - 6));
        QMenu* menu = windows->Menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), QStringLiteral("menu152"));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("&Новое окно"));
        QVERIFY(!menu->actions().constFirst()->isEnabled());
        menu->close();
    }

    void category_panelsAndElements()
    {
        CMainFrame* frame = startProgram();
        QCOMPARE(ribbon(frame)->CategoryName(), QStringLiteral("&Домашняя страница"));
        QStringList panels;
        QStringList keys;
        for (CRibbonPanel* panel : ribbon(frame)->Panels()) {
            panels.append(panel->Caption());
            keys.append(panel->Keys());
            QCOMPARE(panel->Icon().availableSizes(), QList<QSize>({QSize(16, 16)}));
        }
        QCOMPARE(panels, QStringList({QStringLiteral("Буфер обмена"), QStringLiteral("Вид"), QStringLiteral("Окно"),
                                      QStringLiteral("Анализ")}));
        // Matches the panel captions by position: "d" belongs to the first panel and "w" to the
        // third, while the other two have no key of their own.
        QCOMPARE(keys, QStringList({QStringLiteral("d"), QString(), QStringLiteral("w"), QString()}));

        QStringList elements;
        // Puts caption, key and id in one string, so a mismatch shows which element is wrong; the
        // first one reads "Вставить/v/57637".
        for (CRibbonButton* element : ribbon(frame)->Panels().constFirst()->Elements())
            elements.append(QStringLiteral("%1/%2/%3").arg(element->Caption(), element->Keys()).arg(element->CommandId()));
        QCOMPARE(elements, QStringList({QStringLiteral("Вставить/v/57637"), QStringLiteral("Вырезать/x/57635"),
                                        QStringLiteral("Копировать/c/57634"), QStringLiteral("Выделить все/a/57642")}));
        CRibbonButton* paste = elementOf(frame, 57637, CRibbonButton::Kind::Large);
        QCOMPARE(paste->Action()->icon().availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
        // Select All is the element without a picture, in contrast to Paste with its two sizes.
        QVERIFY(ribbon(frame)->Action(Command::SelectAll)->icon().isNull());
    }

    void styleButton_tipAndRightAlignedMenu()
    {
        CMainFrame* frame = startProgram();
        CRibbonButton* style = ribbon(frame)->StyleButton();
        QCOMPARE(style->Caption(), QStringLiteral("Стиль"));
        // The button stands for no command of its own; it only opens a menu. It is therefore
        // fetched with StyleButton() and not looked up by id.
        QCOMPARE(style->CommandId(), -1);
        QVERIFY(style->toolTip().contains(QStringLiteral("Изменить стиль оформления")));
        QVERIFY(style->toolTip().contains(QStringLiteral("Выберите одну из тем Office 2007")));
        // On the tab row, at its right end, before the About button.
        CRibbonButton* about = ribbon(frame)->AboutButton();
        QCOMPARE(style->y(), about->y());
        // Both buttons are compared in the same coordinates, those of their shared row: same y,
        // and the style button ends before the About button begins.
        QVERIFY(style->geometry().right() < about->x());
        QVERIFY(about->geometry().right() > ribbon(frame)->width() - 10);
        QVERIFY(style->y() > ribbon(frame)->MainButton()->y());

        click(style);
        QMenu* menu = style->Menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), QStringLiteral("menu200"));
        // QRect::right() is the last pixel inside, hence width() - 1. A button 60 wide at screen x
        // 100 covers 100 to 159, and the menu's right edge has to be at 159 too.
        QCOMPARE(menu->geometry().right(), style->mapToGlobal(QPoint(style->width() - 1, 0)).x());
        menu->close();
    }

    void styleMenu_heardWhileOpen_withTheCheckedLookAndItsSubmenu()
    {
        CMainFrame* frame = startProgram();
        CRibbonButton* style = ribbon(frame)->StyleButton();
        QMenu* menu = style->Menu();
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        // The count before the menu opens is also the index the menu will have, since it is
        // expected after the existing windows. Relative numbers keep the test free of how many
        // windows the program has.
        const int windows = application->childCount();
        // The second pass checks that the menu is announced again after it was closed, and that
        // nothing of the first pass is left in the list.
        for (int opened = 0; opened < 2; ++opened) {
            click(style);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(application->childCount(), windows + 1);
            QAccessibleInterface* heard = application->child(windows);
            QVERIFY(heard);
            QCOMPARE(heard->object(), menu);
            QCOMPARE(heard->role(), QAccessible::PopupMenu);
            QCOMPARE(heard->text(QAccessible::Name), Q(Text::RibbonStyle));
            QCOMPARE(application->indexOfChild(heard), windows);
            QStringList checked;
            for (int i = 0; i < heard->childCount(); ++i) {
                if (heard->child(i)->state().checked)
                    checked.append(heard->child(i)->text(QAccessible::Name));
            }
            // Exactly one look is checked, the black one that applies with cleared settings. Two
            // checked items would fail as well.
            QCOMPARE(checked, QStringList{PlainText(Q(Text::StyleMenuBlack))});
            // The submenu under the item that opens it, not beside the menu.
            QAccessibleInterface* all = heard->child(heard->childCount() - 1);
            QCOMPARE(all->text(QAccessible::Name), PlainText(Q(Text::LookMenu)));
            QCOMPARE(all->childCount(), 1);
            QCOMPARE(all->child(0)->role(), QAccessible::PopupMenu);
            QCOMPARE(all->child(0)->text(QAccessible::Name), PlainText(Q(Text::LookMenu)));
            // With no item current, Up goes to the last one, which is the item with the submenu.
            // The focus check confirms this before Right opens it.
            QTest::keyClick(menu, Qt::Key_Up);
            QVERIFY(all->state().focused);
            QTest::keyClick(menu, Qt::Key_Right);
            QTRY_VERIFY(QApplication::activePopupWidget() != menu);
            // The open submenu must not count as another window of the application: the number
            // stays at one above the start.
            QCOMPARE(application->childCount(), windows + 1);
            // The first Escape goes to the submenu and the second to the menu. The count then has
            // to fall back to its starting value, which the next pass relies on.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_COMPARE(application->childCount(), windows);
        }
    }

    // The application menu is heard while it is open, as a menu named as its
    // button, with every command, the recent documents and the print pane.
    void applicationMenu_heardWhileOpen_withItsItemsAndPanes()
    {
        CMainFrame* frame = startProgram();
        // Set directly, so the list has an entry without a file being opened. The file need not
        // exist for its name to be shown.
        ribbon(frame)->SetRecentFiles({QStringLiteral("/tmp/поле.snarl")});
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        const int windows = application->childCount();
        CRibbonApplicationMenu* menu = openApplicationMenu(frame);
        QVERIFY(menu);
        QCOMPARE(application->childCount(), windows + 1);
        QAccessibleInterface* heard = application->child(windows);
        QVERIFY(heard);
        QCOMPARE(heard->object(), menu);
        QCOMPARE(heard->role(), QAccessible::PopupMenu);
        QCOMPARE(heard->text(QAccessible::Name), Q(Text::RibbonFile));
        QCOMPARE(application->indexOfChild(heard), windows);
        QCOMPARE(heard->parent()->object(), qApp);

        // Walks the accessible tree depth first and gathers the names found. An invisible node is
        // skipped with all below it, while a visible node without a name is left out of the list
        // but still searched. It reads the tree anew at every call, so it can be used before and
        // after the print pane opens, as long as the menu is there.
        const auto names = [heard] {
            QStringList shown;
            // A std::function because the walk calls itself, which a lambda held in auto cannot do
            // by name.
            std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
                for (int i = 0; i < node->childCount(); ++i) {
                    QAccessibleInterface* child = node->child(i);
                    if (!child || child->state().invisible)
                        continue;
                    if (!child->text(QAccessible::Name).isEmpty())
                        shown << child->text(QAccessible::Name);
                    walk(child);
                }
            };
            walk(heard);
            return shown;
        };
        QStringList heardNames = names();
        for (std::string_view item : {Text::RibbonNew, Text::RibbonOpen, Text::RibbonImport, Text::RibbonExport,
                                      Text::RibbonExportPdf, Text::RibbonPrint, Text::RibbonExit})
            QVERIFY2(heardNames.contains(PlainText(Q(item))), qPrintable(PlainText(Q(item))));
        // A recent document is heard by its place in the list and its file name: "/tmp/поле.snarl"
        // as the first one becomes "1 поле.snarl".
        QVERIFY2(heardNames.contains(QStringLiteral("1 поле.snarl")), qPrintable(heardNames.join(u'|')));
        // The print pane is still closed, so its items must not be heard yet. This makes the check
        // after opening it meaningful.
        QVERIFY(!heardNames.contains(PlainText(Q(Text::RibbonQuickPrint))));

        // The print commands, once their pane is open, under the menu.
        CRibbonButton* print = nullptr;
        for (CRibbonButton* item : menu->Items()) {
            if (item->CommandId() == Ids::CmdFilePrint)
                print = item;
        }
        QVERIFY(print);
        // The item needs the focus first, because Right is sent to the menu and opens the pane of
        // the item that has it.
        print->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Right);
        heardNames = names();
        for (std::string_view item : {Text::RibbonQuickPrint, Text::RibbonPrintPreview, Text::RibbonPrintSetup})
            QVERIFY2(heardNames.contains(PlainText(Q(item))), qPrintable(heardNames.join(u'|')));

        menu->close();
        // The menu has to leave the application's children after closing, or a screen reader would
        // still find it.
        QTRY_COMPARE(application->childCount(), windows);
    }

    void aboutButton_showsTheAboutBox()
    {
        CMainFrame* frame = startProgram();
        CRibbonButton* about = ribbon(frame)->AboutButton();
        QCOMPARE(about->CommandId(), 57664);
        QVERIFY(about->Caption().isEmpty());
        QCOMPARE(about->Keys(), QStringLiteral("a"));
        bool seen = false;
        // Set up before the click for the modal box. "seen" stays false both when nothing opens
        // and when another dialog does.
        whenModal([&](QWidget* modal) { seen = qobject_cast<CAboutDlg*>(modal) != nullptr; });
        click(about);
        QVERIFY(seen);
    }

    void keyTips_altShowsThemAndLettersRunElements()
    {
        CMainFrame* frame = startProgram({writeFile(QStringLiteral("f.knot"), "x")});
        tapAlt(frame);
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::Top);
        // The digits number the six default quick-access buttons, A is the About button, F the
        // application button and Д the category, after the marked letter of its caption. Another
        // default command on the quick-access bar would add a digit here.
        QCOMPARE(badgeTexts(ribbon(frame)), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                                        QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("Д")}));
        tapAlt(frame);
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::None);
        QVERIFY(badgeTexts(ribbon(frame)).isEmpty());

        // Alt used with another key shows nothing.
        QTest::keyPress(frame, Qt::Key_Alt);
        QTest::keyClick(frame, Qt::Key_X, Qt::AltModifier);
        QTest::keyRelease(frame, Qt::Key_Alt);
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::None);

        // The category's letter shows its elements' key tips; Escape steps back.
        tapAlt(frame);
        typeKey(frame, QStringLiteral("д"));
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::Category);
        QCOMPARE(badgeTexts(ribbon(frame)), QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("G"),
                                                        QStringLiteral("I"), QStringLiteral("K"), QStringLiteral("R"),
                                                        QStringLiteral("S"), QStringLiteral("U"), QStringLiteral("V"),
                                                        QStringLiteral("X")}));
        QTest::keyClick(frame, Qt::Key_Escape);
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::Top);
        typeKey(frame, QStringLiteral("д"));

        // "i" runs "Окна".
        bool seen = false;
        // Set up before the letter is typed. The key tips have to be gone at once, while the
        // dialog may follow later, hence the poll for "seen".
        whenModal([&](QWidget* modal) { seen = qobject_cast<CWindowsDialog*>(modal) != nullptr; });
        typeKey(frame, QStringLiteral("i"));
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::None);
        QTRY_VERIFY(seen);

        // The category's key on the Latin layout; a disabled element's letter
        // runs nothing and keeps the key tips.
        tapAlt(frame);
        // On the Russian keyboard Д is on the key that gives "l" on the Latin one, so both must
        // open the category. "v" is Paste, which is disabled, and the level stays at Category.
        typeKey(frame, QStringLiteral("l"));
        typeKey(frame, QStringLiteral("v"));
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::Category);
        // A click anywhere ends them.
        click(frame->TabArea());
        QCOMPARE(ribbon(frame)->KeyTips(), CRibbonBar::KeyTipLevel::None);
    }

    void keyTips_applicationMenuByKeyboard()
    {
        const QString path = writeFile(QStringLiteral("g.knot"), "x");
        CMainFrame* frame = startProgram({path});
        tapAlt(frame);
        QTest::keyClick(frame, Qt::Key_F);
        CRibbonApplicationMenu* menu = ribbon(frame)->ApplicationMenu();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->KeyTipsShown());
        // С is there twice, for two items with the same marked letter, and the print item adds
        // both P and W. Letters come from the captions where one is marked: Р from "С&равнить", Ы
        // from "В&ыход".
        QCOMPARE(badgeTexts(menu), QStringList({QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("P"),
                                               QStringLiteral("W"), QStringLiteral("З"), QStringLiteral("И"),
                                               QStringLiteral("К"), QStringLiteral("О"), QStringLiteral("Р"),
                                               QStringLiteral("С"), QStringLiteral("С"), QStringLiteral("Ы"),
                                               QStringLiteral("Э")}));
        // "w" opens the print items and shows theirs.
        typeKey(menu, QStringLiteral("w"));
        QVERIFY(!menu->RecentList()->isVisible());
        // Now only the print items have badges, again by marked letter: Б, В and Ч. The tips of
        // the left column have to be hidden, since badgeTexts() covers the whole menu.
        QCOMPARE(badgeTexts(menu), QStringList({QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("Ч")}));
        // Escape goes back one level, from the print items to the recent documents, and leaves the
        // menu open.
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(menu->isVisible());
        QVERIFY(menu->RecentList()->isVisible());

        // "С" belongs to "&Создать" and "&Сохранить": the first that can run
        // takes it, and «Создать» opens a new field's entry window.
        QMdiSubWindow* documentWindow = frame->TabArea()->subWindowList().constFirst();
        typeKey(menu, QStringLiteral("с"));
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(frame->m_pProblemEnter);
        QCOMPARE(frame->TabArea()->subWindowList().size(), 2);

        // "З" closes the document window, though its key gives "p" on the Latin layout.
        frame->TabArea()->setActiveSubWindow(documentWindow);
        tapAlt(frame);
        QTest::keyClick(frame, Qt::Key_F);
        QTRY_VERIFY(menu->isVisible());
        typeKey(menu, QStringLiteral("з"));
        QTRY_VERIFY(!menu->isVisible());
        settle();
        // Only the entry window may be left. Comparing the list itself, and not its size, shows
        // that the right one of the two was closed.
        QTRY_COMPARE(frame->TabArea()->subWindowList(), QList<QMdiSubWindow*>({frame->m_pProblemEnter}));
    }

    void quickAccess_customisedAndKeptInTheWorkspace()
    {
        CMainFrame* frame = startProgram();
        // The default bar with cleared settings. The edits below are checked against this list,
        // and its six entries are the digits 1 to 6 of the key tips.
        QCOMPARE(quickAccessShown(frame), QList<int>({57600, 57601, 57603, 57643, 57644, 57608}));
        for (CRibbonButton* button : ribbon(frame)->QuickAccessButtons())
            QVERIFY(button->y() + button->height() <= ribbon(frame)->CategoryTabRect().top());

        // Index 1 is 57601, so that id drops out and the others keep their order. An element on
        // the bar offers removal; one whose command is not there offers to be added.
        offerAndChoose(ribbon(frame)->QuickAccessButtons().at(1), QStringLiteral("Удалить с панели быстрого доступа"));
        QTRY_COMPARE(quickAccessShown(frame), QList<int>({57600, 57603, 57643, 57644, 57608}));
        QVERIFY(openApplicationMenu(frame));
        offerAndChoose(elementOf(frame, 57602, CRibbonButton::Kind::MenuLarge),
                       QStringLiteral("Добавить на панель быстрого доступа"));
        // A new command goes to the end of the bar, whatever its place in the application menu.
        QTRY_COMPARE(quickAccessShown(frame), QList<int>({57600, 57603, 57643, 57644, 57608, 57602}));

        // The drop-down at the end lists the offered commands with checks.
        click(ribbon(frame)->QuickAccessCustomizeButton());
        QMenu* menu = ribbon(frame)->QuickAccessCustomizeButton()->Menu();
        QTRY_VERIFY(menu->isVisible());
        QStringList checks;
        // Only checkable entries count, so others in the menu do not disturb the list. The marks
        // reflect the two edits: "Открыть..." was removed and has "-", "Закрыть" was added and has
        // "+".
        for (QAction* action : menu->actions()) {
            if (action->isCheckable())
                checks.append(action->text() + (action->isChecked() ? QStringLiteral("+") : QStringLiteral("-")));
        }
        QCOMPARE(checks, QStringList({QStringLiteral("Создать+"), QStringLiteral("Открыть...-"),
                                      QStringLiteral("Сохранить+"), QStringLiteral("Отменить+"),
                                      QStringLiteral("Повторить+"), QStringLiteral("Быстрая печать+"),
                                      QStringLiteral("Закрыть+")}));
        menu->close();

        stopProgram();
        frame = startProgram();
        // The edited list has to survive the restart with its order, including the added 57602 at
        // the end.
        QCOMPARE(quickAccessShown(frame), QList<int>({57600, 57603, 57643, 57644, 57608, 57602}));
    }

    void quickAccess_storedList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("empty") << QString() << QList<int>();
        // Read from left to right: 57600 is taken, 99999 is no known command, the second 57600 is
        // a repeat, "abc" is no number and 131 is taken. That leaves 57600 and 131, so a bad entry
        // does not discard those after it.
        QTest::newRow("unknown and repeated left out")
            << QStringLiteral("57600,99999,57600,abc,131") << QList<int>({57600, 131});
    }

    void quickAccess_storedList()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, shown);
        // Has to come after init() has cleared the settings and before the start, as the stored
        // list is checked on the bar right after startProgram().
        QSettings().setValue(quickAccessKey, stored);
        CMainFrame* frame = startProgram();
        QCOMPARE(quickAccessShown(frame), shown);
    }

    void paneLayout_restoredAtNextStart()
    {
        CMainFrame* frame = startProgram();
        QDockWidget* pane = frame->m_wndNavigationBar;
        frame->addDockWidget(Qt::RightDockWidgetArea, pane);
        // Makes sure the move took effect in the first run, so that a failure after the restart
        // points to saving or restoring.
        QCOMPARE(frame->dockWidgetArea(pane), Qt::RightDockWidgetArea);
        stopProgram();
        frame = startProgram();
        // Asks the new frame for its own pane; the pointer from the first run belongs to a frame
        // that was stopped.
        QCOMPARE(frame->dockWidgetArea(frame->m_wndNavigationBar), Qt::RightDockWidgetArea);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it; without that include the meta-object code would be missing at link time.
SNARLWISE_TEST_MAIN(RibbonTest)
#include "tst_ribbon.moc"
