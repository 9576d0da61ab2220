#include "testsupport.h"

#include "common/strings.h"
#include "shell/looks.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/tabarea.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QCursor>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTabBar>
#include <QToolTip>

namespace {
const QString lookKey = QStringLiteral("ApplicationLook");

QMenu* styleMenu(CMainFrame* frame)
{
    return frame->m_wndRibbonBar->StyleButton()->Menu();
}

QMenu* allLooksMenu(CMainFrame* frame)
{
    return styleMenu(frame)->findChild<QMenu*>(QStringLiteral("allLooks"));
}

QStringList entryTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu())
            texts.append(action->text());
    }
    return texts;
}

// The texts of the look entries that carry a radio mark, in both menus.
QStringList marked(CMainFrame* frame)
{
    QStringList texts;
    for (QMenu* menu : {styleMenu(frame), allLooksMenu(frame)}) {
        for (QAction* action : menu->actions()) {
            if (action->isChecked())
                texts.append(action->text());
        }
    }
    return texts;
}

void clickTab(CMainFrame* frame, const QString& title)
{
    auto* bar = frame->TabArea()->findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == title) {
            click(bar, bar->tabRect(i).center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no tab %1").arg(title)));
}

// The main window as the screen shows it, once that is what it paints now,
// with no control showing focus; kept beside the test for a look.
QImage settledScreen(CMainFrame* frame, const QString& name)
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QImage shown;
    const bool same = QTest::qWaitFor([&] { return (shown = onScreen(frame)) == paintedAfresh(frame); });
    shown.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + QStringLiteral(".png")));
    if (!same)
        qWarning("%s: the screen differs from what the window paints", qPrintable(name));
    return same ? shown : QImage();
}

// A field of enough rows to pass the bottom, most finished, the last one
// open, the table opened and the entry window in front again.
void entryInFront(CMainFrame* frame)
{
    frame->resize(1000, 700);
    settle();
    enterProblems(frame, numberedProblems(14));
    click(button(frame->m_pProblemEnter, "TABLE"));
    QVERIFY(frame->m_pDependTable);
    click(button(frame->m_pProblemEnter, "ADD"));
    typeText(frame->m_pProblemEnter->ProblemField(14), QStringLiteral("Открытая строка"));
    clickTab(frame, QStringLiteral("Ввод Проблем"));
    QTRY_COMPARE(frame->TabArea()->activeSubWindow(), frame->m_pProblemEnter);
}
} // namespace

class LooksTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { stopProgram(); }

    void firstStart_blackOffice2007WithItsRadioMark()
    {
        QSettings().clear();
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QCOMPARE(CurrentLook().id, 216);
        QCOMPARE(entryTexts(styleMenu(frame)),
                 QStringList({QStringLiteral("Office 2007 (&голубой стиль)"), QStringLiteral("Office 2007 (ч&ерный стиль)"),
                              QStringLiteral("Office 2007 (&серебристый стиль)"),
                              QStringLiteral("Office 2007 (&зеленовато-голубой стиль)")}));
        QCOMPARE(marked(frame), QStringList({QStringLiteral("Office 2007 (ч&ерный стиль)"), QStringLiteral("Ч&ерный стиль")}));
        QCOMPARE(QSettings().value(lookKey).toInt(), 216);
    }

    void silverChosen_isTheLookOfTheNextStart()
    {
        CMainFrame* frame = startProgram();
        chooseStyle(frame, QStringLiteral("Office 2007 (&серебристый стиль)"));
        QCOMPARE(CurrentLook().id, 217);
        QCOMPARE(marked(frame),
                 QStringList({QStringLiteral("Office 2007 (&серебристый стиль)"), QStringLiteral("&Серебристый стиль")}));
        QCOMPARE(QSettings().value(lookKey).toInt(), 217);
        QVERIFY2(!QApplication::overrideCursor(), "the wait cursor stayed");

        stopProgram();
        frame = startProgram();
        QCOMPARE(theApp()->MainFrame()->ApplicationLook(), 217u);
        QCOMPARE(CurrentLook().id, 217);
        QCOMPARE(marked(frame),
                 QStringList({QStringLiteral("Office 2007 (&серебристый стиль)"), QStringLiteral("&Серебристый стиль")}));
        QCOMPARE(QSettings().value(lookKey).toInt(), 217);
    }

    void everyLook_fromTheFullList_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("text");
        QTest::newRow("210") << 210 << QStringLiteral("Windows &2000");
        QTest::newRow("211") << 211 << QStringLiteral("Office &XP");
        QTest::newRow("212") << 212 << QStringLiteral("&Windows XP");
        QTest::newRow("213") << 213 << QStringLiteral("Office 200&3");
        QTest::newRow("214") << 214 << QStringLiteral("Visual Studio.NET 200&5");
        QTest::newRow("215") << 215 << QStringLiteral("&Голубой стиль");
        QTest::newRow("216") << 216 << QStringLiteral("Ч&ерный стиль");
        QTest::newRow("217") << 217 << QStringLiteral("&Серебристый стиль");
        QTest::newRow("218") << 218 << QStringLiteral("&Зеленовато-голубой стиль");
    }

    void everyLook_fromTheFullList()
    {
        QFETCH(int, look);
        QFETCH(QString, text);
        CMainFrame* frame = startProgram();
        QAction* entry = nullptr;
        for (QAction* action : allLooksMenu(frame)->actions()) {
            if (action->text() == text)
                entry = action;
        }
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(CurrentLook().id, look);
        QCOMPARE(theApp()->MainFrame()->ApplicationLook(), static_cast<unsigned int>(look));
        QCOMPARE(QSettings().value(lookKey).toInt(), look);
        // The full list marks the look; menu 200 marks it only for an Office 2007 style.
        const QStringList marks = marked(frame);
        QVERIFY(marks.contains(text));
        QCOMPARE(marks.size(), look >= 215 ? 2 : 1);
        // Tooltips take the look's colours.
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), CurrentLook().toolTipBase);
        QVERIFY(!QApplication::overrideCursor());
    }

    void storedValueOutOfRange_keepsOffice2007AndTheValue_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("just below") << 209;
        QTest::newRow("just above") << 219;
        QTest::newRow("zero") << 0;
        QTest::newRow("far above") << 100000;
    }

    void storedValueOutOfRange_keepsOffice2007AndTheValue()
    {
        QFETCH(int, stored);
        QSettings().setValue(lookKey, stored);
        CMainFrame* frame = startProgram();
        QVERIFY(frame);
        QVERIFY2(CurrentLook().id >= 215 && CurrentLook().id <= 218, "not an Office 2007 style");
        QCOMPARE(QSettings().value(lookKey).toInt(), stored);
        QVERIFY(marked(frame).isEmpty());
    }

    void outOfRangeCommand_keepsTheCurrentOffice2007Style()
    {
        CMainFrame* frame = startProgram();
        chooseStyle(frame, QStringLiteral("Office 2007 (&зеленовато-голубой стиль)"));
        frame->OnApplicationLook(219);
        QCOMPARE(CurrentLook().id, 218);
        QCOMPARE(QSettings().value(lookKey).toInt(), 219);
        QVERIFY(marked(frame).isEmpty());

        // A look of another kind in between does not change the Office 2007 style.
        frame->OnApplicationLook(211);
        frame->OnApplicationLook(300);
        QCOMPARE(CurrentLook().id, 218);
    }

    void lookChange_entryWindowAsInAFreshStart_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("look");
        QTest::newRow("black to Windows 2000") << 216 << 210;
        QTest::newRow("Windows 2000 to Office XP") << 210 << 211;
        QTest::newRow("black to Windows XP") << 216 << 212;
        QTest::newRow("Office XP to silver") << 211 << 217;
        QTest::newRow("silver to black") << 217 << 216;
    }

    void lookChange_entryWindowAsInAFreshStart()
    {
        // The whole main window must be on the screen as it paints itself after
        // the change and after the entry window is shown again; the entry
        // window's client must look as in a program started in that look. (The
        // tab row keeps the height it had in the earlier look.)
        QFETCH(int, from);
        QFETCH(int, look);
        const QString name = QStringLiteral("entry-look-%1-%2").arg(from).arg(look);
        const auto entryClient = [](CMainFrame* frame, int height) {
            return paintedAfresh(frame->m_pProblemEnter->Client()).copy(0, 0, frame->m_pProblemEnter->Client()->width(),
                                                                        height);
        };

        // Chosen in one run, a look is the one the next run starts in.
        const auto startIn = [](int chosen) {
            if (!startProgram())
                return static_cast<CMainFrame*>(nullptr);
            theApp()->MainFrame()->OnApplicationLook(chosen);
            stopProgram();
            return startProgram();
        };
        CMainFrame* frame = startIn(look);
        QVERIFY(frame);
        QCOMPARE(CurrentLook().id, look);
        entryInFront(frame);
        QVERIFY(!settledScreen(frame, name + QStringLiteral("-fresh")).isNull());
        const int height = frame->m_pProblemEnter->Client()->height() - 10;
        const QImage fresh = entryClient(frame, height);
        stopProgram();

        frame = startIn(from);
        QVERIFY(frame);
        entryInFront(frame);
        frame->OnApplicationLook(look);
        QVERIFY2(!settledScreen(frame, name + QStringLiteral("-restyled")).isNull(),
                 "after the change the screen does not show what the window paints");
        QVERIFY2(entryClient(frame, height) == fresh, "the restyled entry window differs from a fresh one");
        clickTab(frame, QStringLiteral("Таблица зависимостей"));
        clickTab(frame, QStringLiteral("Ввод Проблем"));
        QVERIFY2(!settledScreen(frame, name + QStringLiteral("-shown-again")).isNull(),
                 "shown again, the screen does not show what the window paints");
        QVERIFY2(entryClient(frame, height) == fresh, "shown again, the entry window differs from a fresh one");
    }
};

SNARLWISE_TEST_MAIN(LooksTest)
#include "tst_looks.moc"
