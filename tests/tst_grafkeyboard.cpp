// The graph area from the keyboard: Tab reaches it, a vertex is chosen by its
// number or as the next one, the arrows move it one undo step a press, and
// the Menu key or Shift+F10 opens its menu.
#include "testsupport.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "samplefield.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QContextMenuEvent>
#include <QUndoStack>

class GrafKeyboardTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_frame = nullptr;
    CGraf* m_graf = nullptr;

    // Tab from the window's first button until the graph area has the keyboard.
    bool tabToGraph()
    {
        m_graf->ActivateFrame();
        QWidget* first = button(m_graf, "TAB_SWITCH");
        first->setFocus(Qt::TabFocusReason);
        for (int press = 0; press < 6 && !m_graf->Client()->hasFocus(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return m_graf->Client()->hasFocus();
    }

    void keys(const QString& typed)
    {
        for (const QChar key : typed)
            QTest::keyClick(m_graf->Client(), key.toLatin1());
    }

    std::vector<CPoint> positions() const { return m_frame->Model().Field().graph->positions; }

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        m_graf = fifteenProblemGraph(m_frame);
        QVERIFY(m_graf);
    }

    void cleanup() { stopProgram(); }

    void tab_reachesTheGraphArea_andLeavesIt()
    {
        QVERIFY(tabToGraph());
        QTest::keyClick(m_graf->Client(), Qt::Key_Tab);
        QVERIFY(!m_graf->Client()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(m_graf->Client()->hasFocus());
    }

    void vertex_chosenByItsNumberOrAsTheNext()
    {
        QVERIFY(tabToGraph());
        keys(QStringLiteral("12"));
        QCOMPARE(m_graf->Selected(), 12);
        QTest::keyClick(m_graf->Client(), Qt::Key_PageDown);
        QCOMPARE(m_graf->Selected(), 13);
        QTest::keyClick(m_graf->Client(), Qt::Key_PageUp);
        QTest::keyClick(m_graf->Client(), Qt::Key_PageUp);
        QCOMPARE(m_graf->Selected(), 11);
        // No vertex 73: the 3 starts a new number.
        keys(QStringLiteral("73"));
        QCOMPARE(m_graf->Selected(), 3);
        QTest::keyClick(m_graf->Client(), Qt::Key_Escape);
        QCOMPARE(m_graf->Selected(), 0);
        QTest::keyClick(m_graf->Client(), Qt::Key_PageUp);
        QCOMPARE(m_graf->Selected(), 15);
        QTest::keyClick(m_graf->Client(), Qt::Key_PageDown);
        QCOMPARE(m_graf->Selected(), 1);
    }

    // Each press is a step, as a drag is; Shift moves by a pixel.
    void arrows_moveTheChosenVertex_oneStepAPress()
    {
        QVERIFY(tabToGraph());
        const std::vector<CPoint> before = positions();
        QUndoStack& stack = m_frame->Document().UndoStack();
        const int steps = stack.count();
        keys(QStringLiteral("4"));
        QTest::keyClick(m_graf->Client(), Qt::Key_Right);
        QTest::keyClick(m_graf->Client(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(stack.count(), steps + 2);
        QCOMPARE(stack.undoText(), Q(Text::StepMoveVertex).arg(4));
        std::vector<CPoint> moved = before;
        moved[3] = {before[3].x + 10, before[3].y + 1};
        QCOMPARE(positions(), moved);
        QCOMPARE(m_graf->Points(), moved);
        const QImage image = m_graf->Client()->grab().toImage();
        QVERIFY(colourNear(image, at(moved[3]) + QPoint(0, -12), qRgb(0, 0, 0)));
        QTest::keyClick(m_graf->Client(), Qt::Key_Z, Qt::ControlModifier);
        moved[3].y -= 1;
        QCOMPARE(positions(), moved);
        // Nothing chosen: the arrows move nothing.
        QTest::keyClick(m_graf->Client(), Qt::Key_Escape);
        QTest::keyClick(m_graf->Client(), Qt::Key_Left);
        QCOMPARE(positions(), moved);
        QCOMPARE(stack.index(), steps + 1);
    }

    void menu_opensFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("menuKey");
        QTest::newRow("Menu key") << true;
        QTest::newRow("Shift+F10") << false;
    }

    void menu_opensFromTheKeyboard()
    {
        QFETCH(bool, menuKey);
        QVERIFY(tabToGraph());
        const std::vector<CPoint> before = positions();
        const QStringList items = chooseFromMenuOpenedBy(m_frame, Q(Text::GrafArrange), [menuKey] {
            QWidget* focus = QApplication::focusWidget();
            if (!menuKey) {
                QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
                return;
            }
            // What the desktop sends the window with the keyboard for the Menu key.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), focus->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(focus, &event);
        });
        QVERIFY2(items.contains(QStringLiteral("+") + Q(Text::GrafArrange)), qPrintable(items.join(QLatin1Char('|'))));
        QVERIFY(positions() != before);
        QCOMPARE(m_frame->Document().UndoStack().undoText(), Q(Text::StepArrange));
    }
};

SNARLWISE_TEST_MAIN(GrafKeyboardTest)
#include "tst_grafkeyboard.moc"
