#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "shell/outlookbar.h"
#include "shell/tabarea.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAccessible>
#include <QAction>
#include <QSignalSpy>

namespace {
QMdiSubWindow* active(CMainFrame* frame)
{
    return frame->TabArea()->activeSubWindow();
}
} // namespace

class MyButtonTest : public QObject {
    Q_OBJECT
    CMainFrame* m_frame = nullptr;
    CProblemEnteR* m_entry = nullptr;

    // Entry window with one finished problem, a table and a graph for it; the entry in front.
    void openAllThree()
    {
        click(button(m_entry, "ADD"));
        QTest::sendKeyEvent(QTest::Click, m_entry->ProblemField(0), Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
        click(button(m_entry, "FINISH"));
        click(button(m_entry, "TABLE"));
        doubleClickStage(m_frame, 2);
        QVERIFY(m_frame->m_pDependTable && m_frame->m_pGraf);
        m_entry->ActivateFrame();
    }

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        doubleClickStage(m_frame, 0);
        m_entry = m_frame->m_pProblemEnter;
        QVERIFY(m_entry);
    }

    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
    }

    void release_runsCommand_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("clicks");
        QTest::newRow("click") << "click" << 1 << 1;
        QTest::newRow("release moved off the button") << "off" << 1 << 0;
        QTest::newRow("double click runs twice") << "double" << 2 << 2;
        QTest::newRow("space bar") << "space" << 1 << 1;
        QTest::newRow("Enter") << "enter" << 1 << 1;
        QTest::newRow("pressed by a screen reader") << "press" << 1 << 1;
        QTest::newRow("right button") << "right" << 0 << 0;
        QTest::newRow("disabled") << "disabled" << 0 << 0;
    }

    void release_runsCommand()
    {
        QFETCH(QString, gesture);
        QFETCH(int, rows);
        QFETCH(int, clicks);
        CMyButton* add = button(m_entry, "ADD");
        QCOMPARE(add->Name(), QStringLiteral("ADD"));
        QCOMPARE(add->ControlId(), 105);
        QSignalSpy clicked(add, &QAbstractButton::clicked);
        const QPoint centre = add->rect().center();
        if (gesture == QLatin1String("click")) {
            click(add);
        } else if (gesture == QLatin1String("off")) {
            QTest::mousePress(add, Qt::LeftButton, Qt::NoModifier, centre);
            QTest::mouseRelease(add, Qt::LeftButton, Qt::NoModifier, QPoint(-40, add->height() + 30));
        } else if (gesture == QLatin1String("double")) {
            doubleClick(add, centre);
        } else if (gesture == QLatin1String("space") || gesture == QLatin1String("enter")) {
            add->setFocus(Qt::TabFocusReason);
            QVERIFY(add->hasFocus());
            QTest::keyClick(add, gesture == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
        } else if (gesture == QLatin1String("press")) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(add);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Pressed as the button shows a click: a moment later.
            QTRY_COMPARE(clicked.size(), 1);
        } else if (gesture == QLatin1String("right")) {
            QTest::mouseClick(add, Qt::RightButton, Qt::NoModifier, centre);
        } else {
            add->setEnabled(false);
            click(add);
        }
        QCOMPARE(m_entry->GetProblemCount(), rows);
        QCOMPARE(clicked.size(), clicks);
    }

    // The program opens and closes TABLE through its action; the button follows.
    void actionDisabled_disablesButtonAndItsClickRunsNothing()
    {
        CMyButton* table = button(m_entry, "TABLE");
        QSignalSpy triggered(m_entry->Action(u"TABLE"), &QAction::triggered);
        QVERIFY(!table->isEnabled());
        click(table);
        QVERIFY(!m_frame->m_pDependTable);
        click(button(m_entry, "ADD"));
        click(button(m_entry, "FINISH"));
        QVERIFY(table->isEnabled());
        m_frame->Action(Command::Undo)->trigger();
        QVERIFY(!table->isEnabled());
        click(table);
        QVERIFY(!m_frame->m_pDependTable);
        QCOMPARE(triggered.size(), 0);
    }

    void button_showsItsActionsCaptionAndTip()
    {
        QAction* action = m_entry->Action(u"TABLE");
        CMyButton* table = button(m_entry, "TABLE");
        QCOMPARE(table->text(), Q(Text::BtnTable));
        // No tip of its own: the caption is not said twice.
        QVERIFY(table->toolTip().isEmpty());
        action->setText(QStringLiteral("Таблица"));
        action->setToolTip(QStringLiteral("Построить таблицу влияний"));
        QCOMPARE(table->text(), QStringLiteral("Таблица"));
        QCOMPARE(table->toolTip(), QStringLiteral("Построить таблицу влияний"));
    }

    void keysInTheTip_runTheButtonsAction_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::newRow("ADD") << "ADD" << 2;
        QTest::newRow("FINISH") << "FINISH" << 1;
    }

    void keysInTheTip_runTheButtonsAction()
    {
        QFETCH(QString, name);
        QFETCH(int, rows);
        click(button(m_entry, "ADD"));
        const QString tip = button(m_entry, name.toLatin1().constData())->toolTip();
        const qsizetype open = tip.lastIndexOf(QLatin1Char('('));
        QVERIFY2(open > 0 && tip.endsWith(QLatin1Char(')')), qPrintable(tip));
        const QKeySequence keys = QKeySequence::fromString(tip.mid(open + 1, tip.size() - open - 2));
        QCOMPARE(keys.count(), 1);
        QSignalSpy triggered(m_entry->Action(name), &QAction::triggered);
        m_entry->ProblemField(0)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(m_entry->ProblemField(0), keys);
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(m_entry->GetProblemCount(), rows);
        QCOMPARE(committedProblems(m_frame).size(), name == QLatin1String("FINISH") ? 1 : 0);
    }

    void tabSwitch_cyclesEntryTableGraph()
    {
        openAllThree();
        click(button(m_entry, "TAB_SWITCH"));
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pDependTable));
        click(button(m_frame->m_pDependTable, "TAB_SWITCH"));
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pGraf));
        click(button(m_frame->m_pGraf, "TAB_SWITCH"));
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_entry));
        QVERIFY(desktop().messages.isEmpty());
    }

    void tabSwitch_followsTheWindowNotItsTitle()
    {
        openAllThree();
        m_entry->setWindowTitle(QStringLiteral("Ввод проблем"));
        click(button(m_entry, "TAB_SWITCH"));
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(m_frame->m_pDependTable));
    }

    void tabSwitch_withoutTarget_doesNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("entry, no table") << "no table";
        QTest::newRow("graph after the entry closed") << "entry closed";
    }

    void tabSwitch_withoutTarget_doesNothing()
    {
        QFETCH(QString, situation);
        CWorkWindow* from = m_entry;
        if (situation == QLatin1String("no table")) {
            click(button(m_entry, "TAB_SWITCH"));
        } else {
            openAllThree();
            m_entry->close();
            settle();
            from = m_frame->m_pGraf;
            from->ActivateFrame();
            click(button(from, "TAB_SWITCH"));
        }
        QCOMPARE(active(m_frame), static_cast<QMdiSubWindow*>(from));
        QVERIFY(desktop().messages.isEmpty());
    }
};

SNARLWISE_TEST_MAIN(MyButtonTest)
#include "tst_mybutton.moc"
