#include "testsupport.h"

#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependgrid.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QUndoStack>

// The dependency table filled from the keyboard, heard by a screen reader,
// and counted in the status bar.
namespace {

struct Cell {
    int row;
    int column;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A key as the keyboard sends it, with the character it types.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

QString cellName(int row, int column)
{
    return QStringLiteral("Строка %1: Проблема %1; столбец %2: Проблема %2").arg(row).arg(column);
}

} // namespace

Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(Key)
Q_DECLARE_METATYPE(QList<Key>)

class TableKeyboardTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_frame = nullptr;

    CDependTable* openTable(int n, QSize client = QSize(800, 600))
    {
        if (!sizeWorkClients(m_frame, client))
            return nullptr;
        CDependTable* table = ::openTable(m_frame, numberedProblems(n));
        return table && QTest::qWaitForWindowExposed(table) ? table : nullptr;
    }

    // The first Tab from the freshly opened table brings the keyboard to the cells.
    static bool tabIntoCells(CDependTable* table)
    {
        for (int tries = 0; tries < 20 && !table->Grid()->hasFocus(); ++tries)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return table->Grid()->hasFocus();
    }

    // The list of the cell that opened one, which takes the keys while it is open.
    static QAbstractItemView* openList()
    {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->findChild<QAbstractItemView*>() : nullptr;
    }

    static void press(QWidget* widget, const Key& key)
    {
        QTest::sendKeyEvent(QTest::Click, widget, key.key, key.text, key.modifiers);
    }

    static Cell current(CDependTable* table) { return {table->Grid()->CurrentRow(), table->Grid()->CurrentColumn()}; }

    QString statusPane() const
    {
        return m_frame->m_wndStatusBar->findChild<QLabel*>(QStringLiteral("pane%1").arg(Ids::StatusPaneFirst))->text();
    }

    // The pane's count, without the cell that has the keyboard.
    QString statusCount() const { return statusPane().section(QStringLiteral(" — "), 0, 0); }

private slots:
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
    }

    void cleanup()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        stopProgram();
    }

    void everyKey_fillsTheTable_andTheAnalysisFindsTheTypedPicks()
    {
        CDependTable* table = openTable(5);
        QVERIFY(table);
        QVERIFY(tabIntoCells(table));
        QWidget* cells = table->Grid();
        QCOMPARE(current(table), (Cell{2, 1}));

        // Each step: a key, then the cell that holds the keyboard.
        const QList<QPair<Key, Cell>> steps = {
            {{Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">")}, {3, 1}},
            {{Qt::Key_Less, Qt::ShiftModifier, QStringLiteral("<")}, {3, 2}},
            {{Qt::Key_Period, Qt::NoModifier, QStringLiteral(".")}, {4, 1}},
            {{Qt::Key_Comma, Qt::NoModifier, QStringLiteral(",")}, {4, 2}},
            {{Qt::Key_0, Qt::NoModifier, QStringLiteral("0")}, {4, 3}},
            // The end of the row: the arrow stays, as at the edges of the lower triangle.
            {{Qt::Key_Right}, {4, 3}},
            {{Qt::Key_Up}, {4, 3}},
            {{Qt::Key_Home}, {4, 1}},
            {{Qt::Key_Left}, {4, 1}},
            {{Qt::Key_End}, {4, 3}},
            {{Qt::Key_Down}, {5, 3}},
            {{Qt::Key_Down}, {5, 3}},
            {{Qt::Key_Left}, {5, 2}},
            {{Qt::Key_Up}, {4, 2}},
            {{Qt::Key_Up}, {3, 2}},
            {{Qt::Key_Home, Qt::ControlModifier}, {2, 1}},
            {{Qt::Key_End, Qt::ControlModifier}, {5, 4}},
            {{Qt::Key_PageUp}, {5, 4}},
            {{Qt::Key_Left}, {5, 3}},
            {{Qt::Key_Left}, {5, 2}},
            {{Qt::Key_PageUp}, {3, 2}},
            {{Qt::Key_PageDown}, {5, 2}},
            {{Qt::Key_Tab}, {5, 3}},
            {{Qt::Key_Backtab, Qt::ShiftModifier}, {5, 2}},
            {{Qt::Key_Backtab, Qt::ShiftModifier}, {5, 1}},
            {{Qt::Key_Backtab, Qt::ShiftModifier}, {4, 3}},
            // Tab at the last cell of a row: on to the first of the next.
            {{Qt::Key_Tab}, {5, 1}},
            {{Qt::Key_Tab}, {5, 2}},
            {{Qt::Key_Tab}, {5, 3}},
            {{Qt::Key_Tab}, {5, 4}},
            // The very last cell keeps the keyboard after a pick.
            {{Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">")}, {5, 4}},
        };
        for (const auto& [key, expected] : steps) {
            press(cells, key);
            QVERIFY2(cells->hasFocus(), qPrintable(QStringLiteral("key %1 took the keyboard away").arg(key.key)));
            QCOMPARE(current(table), expected);
        }

        // Space and Alt+Down open the list; the list's own keys pick in it.
        QTest::keyClick(cells, Qt::Key_Home, Qt::ControlModifier);
        for (const Key& opener : {Key{Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")}, Key{Qt::Key_Down, Qt::AltModifier}}) {
            press(cells, opener);
            QAbstractItemView* list = openList();
            QVERIFY2(list, "the key opens no list");
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTRY_VERIFY(cells->hasFocus());
        }
        // "-->" was typed into row 2; the first list stepped down to "<--", the second kept it.
        QCOMPARE(Q(table->GetCellText(2, 1)), QStringLiteral("<--"));
        QCOMPARE(current(table), (Cell{2, 1}));

        click(table->Client()->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
        const std::vector<CDot> expected = {CDot(1, 2, 1), CDot(1, 3, 1), CDot(3, 2, 1), CDot(1, 4, 1),
                                            CDot(4, 2, 0), CDot(4, 3, 0), CDot(5, 1, 0), CDot(5, 2, 0),
                                            CDot(5, 3, 0), CDot(5, 4, 1)};
        QVERIFY(graphDots(m_frame) == expected);
    }

    void tableButton_leavesTheKeyboardInTheCells_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("clicked") << false;
        QTest::newRow("Space on the button") << true;
    }

    void tableButton_leavesTheKeyboardInTheCells()
    {
        QFETCH(bool, byKeyboard);
        QVERIFY(sizeWorkClients(m_frame, QSize(800, 600)));
        auto* entry = new CProblemEnteR(*m_frame, m_frame->Document());
        QVERIFY(m_frame->CreateNewChild(entry, Q(Text::ProblemEnterTitle)));
        for (const char* text : {"one", "two", "three"}) {
            click(button(entry, "ADD"));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        }
        click(button(entry, "FINISH"));
        CMyButton* table = button(entry, "TABLE");
        if (byKeyboard) {
            table->setFocus(Qt::TabFocusReason);
            QTest::keyClick(table, Qt::Key_Space);
        } else {
            click(table);
        }
        QVERIFY(m_frame->m_pDependTable);
        QTRY_COMPARE(QApplication::focusWidget(), m_frame->m_pDependTable->Grid());
        // A typed pick lands in the first cell; Space opens its list rather than analysing.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(">"));
        QCOMPARE(Q(m_frame->m_pDependTable->GetCellText(2, 1)), QStringLiteral("-->"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(openList());
        QVERIFY(!m_frame->m_pGraf);
    }

    void typedCharacter_setsItsPickOrNothing_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("0") << Key{Qt::Key_0, Qt::NoModifier, QStringLiteral("0")} << "0" << true;
        QTest::newRow("keypad 0") << Key{Qt::Key_0, Qt::KeypadModifier, QStringLiteral("0")} << "0" << true;
        QTest::newRow(">") << Key{Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">")} << "-->" << true;
        QTest::newRow(".") << Key{Qt::Key_Period, Qt::NoModifier, QStringLiteral(".")} << "-->" << true;
        QTest::newRow("<") << Key{Qt::Key_Less, Qt::ShiftModifier, QStringLiteral("<")} << "<--" << true;
        QTest::newRow(",") << Key{Qt::Key_Comma, Qt::NoModifier, QStringLiteral(",")} << "<--" << true;
        // The Russian layout types Ю and Б on the keys of > and <.
        QTest::newRow("ю") << Key{Qt::Key(0x42e), Qt::NoModifier, QStringLiteral("ю")} << "-->" << true;
        QTest::newRow("Ю") << Key{Qt::Key(0x42e), Qt::ShiftModifier, QStringLiteral("Ю")} << "-->" << true;
        QTest::newRow("б") << Key{Qt::Key(0x411), Qt::NoModifier, QStringLiteral("б")} << "<--" << true;
        QTest::newRow("Б") << Key{Qt::Key(0x411), Qt::ShiftModifier, QStringLiteral("Б")} << "<--" << true;
        QTest::newRow("a letter") << Key{Qt::Key_A, Qt::NoModifier, QStringLiteral("a")} << "<--" << false;
        QTest::newRow("another digit") << Key{Qt::Key_1, Qt::NoModifier, QStringLiteral("1")} << "<--" << false;
        QTest::newRow("Ctrl+.") << Key{Qt::Key_Period, Qt::ControlModifier, QStringLiteral(".")} << "<--" << false;
        QTest::newRow("Enter") << Key{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")} << "<--" << false;
    }

    void typedCharacter_setsItsPickOrNothing()
    {
        QFETCH(Key, key);
        QFETCH(QString, shown);
        QFETCH(bool, movesOn);
        CDependTable* table = openTable(4);
        QVERIFY(table);
        // Row 3, column 2 holds "<--" picked with the mouse; the keyboard stays there.
        QVERIFY(pickCell(table, 3, 2, 2));
        QVERIFY(table->Grid()->hasFocus());
        press(table->Grid(), key);
        QCOMPARE(Q(table->GetCellText(3, 2)), shown);
        QCOMPARE(current(table), (movesOn ? Cell{4, 1} : Cell{3, 2}));
        QVERIFY(table->Grid()->hasFocus());
    }

    // Past the last cell Tab goes on to «Анализировать», which Space presses;
    // before the first, Shift+Tab goes back to the switch button.
    void tabAtEitherEnd_leavesTheCells_analyseFromTheKeyboard()
    {
        CDependTable* table = openTable(3);
        QVERIFY(table);
        QVERIFY(tabIntoCells(table));
        CMyButton* analyse = button(table, "ANALYSE");
        CMyButton* tabSwitch = button(table, "TAB_SWITCH");
        QTest::keyClick(table->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(tabSwitch->hasFocus());
        QCOMPARE(current(table), (Cell{2, 1}));
        QTest::keyClick(tabSwitch, Qt::Key_Tab);
        QVERIFY(table->Grid()->hasFocus());
        QTest::keyClick(table->Grid(), Qt::Key_End, Qt::ControlModifier);
        press(table->Grid(), {Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">")});
        QCOMPARE(current(table), (Cell{3, 2}));
        QTest::keyClick(table->Grid(), Qt::Key_Tab);
        QVERIFY(analyse->hasFocus());
        QTest::keyClick(analyse, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(table->Grid()->hasFocus());
        QCOMPARE(current(table), (Cell{3, 2}));
        QTest::keyClick(table->Grid(), Qt::Key_Tab);
        QVERIFY(analyse->hasFocus());
        QTest::keyClick(analyse, Qt::Key_Space);
        QVERIFY(m_frame->m_pGraf);
        QCOMPARE(graphDots(m_frame).size(), std::size_t(3));
        QVERIFY(!m_frame->Model().IsGraphOutdated());
    }

    // Back from another window, Tab brings the keyboard into the cells and
    // never types into the heads.
    void switchedAwayAndBack_tabGoesIntoTheCells_neverIntoAHead_data()
    {
        QTest::addColumn<bool>("headClicked");
        QTest::newRow("as the table opened") << false;
        QTest::newRow("the corner clicked before") << true;
    }

    void switchedAwayAndBack_tabGoesIntoTheCells_neverIntoAHead()
    {
        auto* entry = new CProblemEnteR(*m_frame, m_frame->Document());
        QVERIFY(m_frame->CreateNewChild(entry, Q(Text::ProblemEnterTitle)));
        CDependTable* table = openTable(4);
        QVERIFY(table);
        const auto keyboard = [this] { return QApplication::focusWidget() ? QApplication::focusWidget() : m_frame; };
        QFETCH(bool, headClicked);
        if (headClicked) {
            click(table->CornerField()->viewport());
            QVERIFY(table->CornerField()->hasFocus());
        }
        QTest::keyClick(keyboard(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(entry));
        QTest::keyClick(keyboard(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(table));
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY2(table->Grid()->hasFocus(), keyboard()->metaObject()->className());
        for (int k = 0; k < 8; ++k)
            QTest::keyClick(keyboard(), Qt::Key_Tab);
        QVERIFY(m_frame->Model().Field().table->heads.empty());
        QCOMPARE(table->CornerField()->toPlainText(), QString());
        QCOMPARE(table->ColumnHead(1)->toPlainText(), QStringLiteral("Проблема 1"));
    }

    void cellWithTheKeyboard_alwaysInSight_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        const Key down{Qt::Key_Down};
        const Key right{Qt::Key_Right};
        const Key pageDown{Qt::Key_PageDown};
        const Key pageUp{Qt::Key_PageUp};
        const Key pick{Qt::Key_Period, Qt::NoModifier, QStringLiteral(".")};
        QTest::newRow("down the first column") << QList<Key>(29, down);
        QTest::newRow("by pages and back") << (QList<Key>(4, pageDown) << QList<Key>(4, pageUp));
        QTest::newRow("to the end and home")
            << QList<Key>{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home}, {Qt::Key_End}, {Qt::Key_Home, Qt::ControlModifier}};
        QTest::newRow("along the last row")
            << (QList<Key>{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home}} << QList<Key>(28, right));
        QTest::newRow("typing row by row") << QList<Key>(120, pick);
        QTest::newRow("tab row by row") << QList<Key>(120, Key{Qt::Key_Tab});
    }

    void cellWithTheKeyboard_alwaysInSight()
    {
        QFETCH(QList<Key>, keys);
        CDependTable* table = openTable(30, QSize(700, 500));
        QVERIFY(table);
        QVERIFY(tabIntoCells(table));
        const QRect client = table->GetClientRect();
        for (const Key& key : keys) {
            const Cell before = current(table);
            press(table->Grid(), key);
            const Cell now = current(table);
            const QRect place = table->CellRect(now.row, now.column);
            QVERIFY2(client.contains(place), qPrintable(QStringLiteral("row %1, column %2 is out of sight at %3, %4")
                                                            .arg(now.row)
                                                            .arg(now.column)
                                                            .arg(place.x())
                                                            .arg(place.y())));
            // The thumbs say where the table stands.
            QCOMPARE(table->CellRect(1, 1).topLeft(),
                     QPoint(141, 260) - QPoint(table->ScrollBar(Qt::Horizontal)->sliderPosition(),
                                              table->ScrollBar(Qt::Vertical)->sliderPosition()));
            if (before == now)
                continue;
            // The table's combo box stands over the cell, drawn with its frame.
            CDependCombo* combo = table->Grid()->Combo();
            QCOMPARE(combo->mapTo(table->Client(), QPoint(0, 0)), place.topLeft());
            QVERIFY(combo->HasFocusFrame());
        }
    }

    void focusFrame_clearInEveryLook_data()
    {
        QTest::addColumn<int>("look");
        for (int look = Ids::LookWindows2000; look <= Ids::LookOffice2007Aqua; ++look)
            QTest::newRow(qPrintable(QString::number(look))) << look;
    }

    void focusFrame_clearInEveryLook()
    {
        QFETCH(int, look);
        m_frame->OnApplicationLook(look);
        CDependTable* table = openTable(4);
        QVERIFY(table);
        QVERIFY(pickCell(table, 3, 2, 1));
        QTest::keyClick(table->Grid(), Qt::Key_Left);
        const QRect place = table->CellRect(3, 1);
        const QRect field(place.topLeft(), table->Grid()->Combo()->size());
        const QImage framed = table->Client()->grab(field).toImage();
        click(table->CornerField());
        QVERIFY(!table->Grid()->hasFocus());
        const QImage plain = table->Client()->grab(field).toImage();

        // Round the whole field, two pixels deep, far from white and unlike the unframed cell.
        const QColor white = table->palette().color(QPalette::Base);
        for (int x = 0; x < field.width(); ++x) {
            for (int y : {0, 1, field.height() - 2, field.height() - 1}) {
                const QColor seen = framed.pixelColor(x, y);
                QVERIFY2(qAbs(seen.lightness() - white.lightness()) > 120,
                         qPrintable(QStringLiteral("pale frame at %1, %2: %3").arg(x).arg(y).arg(seen.name())));
            }
        }
        for (int y = 0; y < field.height(); ++y) {
            for (int x : {0, 1, field.width() - 2, field.width() - 1})
                QVERIFY(qAbs(framed.pixelColor(x, y).lightness() - white.lightness()) > 120);
        }
        QVERIFY(framed != plain);
        QCOMPARE(framed.pixelColor(0, 0), framed.pixelColor(field.width() - 1, field.height() - 1));
    }

    void screenReader_hearsTheCellItsPickAndWhereItIs()
    {
        CDependTable* table = openTable(3);
        QVERIFY(table);
        QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table->Grid());
        QVERIFY(cells);
        QCOMPARE(cells->text(QAccessible::Name), Q(Text::AccessibleCells));
        QCOMPARE(cells->childCount(), 3);
        QVERIFY(tabIntoCells(table));

        QAccessibleInterface* cell = cells->child(2);
        QCOMPARE(cell->role(), QAccessible::ComboBox);
        QCOMPARE(cell->text(QAccessible::Name), cellName(3, 2));
        QCOMPARE(cell->parent(), cells);
        QCOMPARE(cells->indexOfChild(cell), 2);
        // Its place on the screen is where it is drawn, and a point there finds it.
        const QRect onScreen = cell->rect();
        QCOMPARE(onScreen.topLeft(), table->Client()->mapToGlobal(table->CellRect(3, 2).topLeft()));
        QCOMPARE(onScreen.size(), table->Grid()->Combo()->size());
        QCOMPARE(cells->childAt(onScreen.center().x(), onScreen.center().y()), cell);
        QVERIFY(!cell->state().focused);
        QVERIFY(cell->state().focusable);

        QTest::keyClick(table->Grid(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(cell->state().focused);
        QCOMPARE(cells->focusChild(), cell);

        for (const auto& [key, item, meaning] :
             {std::tuple{QStringLiteral("."), QStringLiteral("-->"), Q(Text::CellMeansRight)},
              std::tuple{QStringLiteral(","), QStringLiteral("<--"), Q(Text::CellMeansLeft)},
              std::tuple{QStringLiteral("0"), QStringLiteral("0"), Q(Text::CellMeansNone)}}) {
            QTest::keyClicks(table->Grid(), key);
            QCOMPARE(cell->text(QAccessible::Value), item);
            QCOMPARE(cell->text(QAccessible::Description), meaning);
            QVERIFY(cell->text(QAccessible::Description).startsWith(item + QLatin1Char(':')));
            QAccessibleTextInterface* text = cell->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), item);
            // Typed into the last cell, the keyboard stays there.
            QCOMPARE(current(table), (Cell{3, 2}));
        }
        QVERIFY(!cell->text(QAccessible::Help).isEmpty());

        // Its actions: the list opened from the screen reader.
        QAccessibleActionInterface* actions = cells->child(0)->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(QApplication::activePopupWidget());
        QCOMPARE(current(table), (Cell{2, 1}));
        QVERIFY(cells->child(0)->state().expanded);
        QTest::keyClick(openList(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void screenReader_hearsTheOpenListUnderItsCell_everyTimeItOpens()
    {
        const QStringList items = {QStringLiteral("0"), QStringLiteral("-->"), QStringLiteral("<--")};
        // Twice in a table from the keyboard, then twice with the mouse in a
        // table made anew after the first was closed.
        for (int tables = 0; tables < 2; ++tables) {
            CDependTable* table = openTable(3);
            QVERIFY(table);
            QVERIFY(tables == 1 || tabIntoCells(table));
            QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table->Grid());
            QAccessibleInterface* cell = cells->child(0);
            for (int opened = 0; opened < 2; ++opened) {
                QCOMPARE(cell->childCount(), 0);
                const int from = static_cast<int>(items.indexOf(cell->text(QAccessible::Value)));
                if (tables == 0)
                    QTest::keyClick(table->Grid(), Qt::Key_Space);
                else
                    click(table->Grid(), table->Grid()->DropDownPlace(2, 1).center());
                QTRY_VERIFY(openList());
                QCOMPARE(cell->childCount(), 1);
                QAccessibleInterface* list = cell->child(0);
                QVERIFY(list);
                QCOMPARE(list->role(), QAccessible::List);
                QCOMPARE(list->object(), table->Grid()->Combo()->view());
                QCOMPARE(cell->indexOfChild(list), 0);
                // Only the cell the list stands over holds it.
                QCOMPARE(cells->child(1)->childCount(), 0);
                QStringList heard;
                for (int i = 0; i < list->childCount(); ++i) {
                    QAccessibleInterface* item = list->child(i);
                    QCOMPARE(item->role(), QAccessible::ListItem);
                    heard.append(item->text(QAccessible::Name));
                    QCOMPARE(item->state().selected, i == from);
                    QCOMPARE(item->state().focused, i == from);
                }
                QCOMPARE(heard, items);
                QCOMPARE(cell->focusChild(), list->child(from));
                QTest::keyClick(openList(), Qt::Key_Down);
                QTest::keyClick(openList(), Qt::Key_Return);
                QTRY_VERIFY(!QApplication::activePopupWidget());
                QCOMPARE(cell->text(QAccessible::Value), items.at(qMin(from + 1, 2)));
            }
            QCOMPARE(cell->childCount(), 0);
            table->close();
            QTRY_VERIFY(!m_frame->m_pDependTable);
        }
    }

    void statusPane_countsInfluencesWhileTheTableIsActive()
    {
        QCOMPARE(statusPane(), Q(Text::StatusPaneText));
        auto* entry = new CProblemEnteR(*m_frame, m_frame->Document());
        QVERIFY(m_frame->CreateNewChild(entry, Q(Text::ProblemEnterTitle)));
        QCOMPARE(statusPane(), Q(Text::StatusPaneText));

        CDependTable* table = openTable(20);
        QVERIFY(table);
        QCOMPARE(statusCount(), QStringLiteral("Связей: 0 из 190"));
        QVERIFY(pickCell(table, 2, 1, 1));
        QCOMPARE(statusCount(), QStringLiteral("Связей: 1 из 190"));
        QTest::keyClicks(table->Grid(), QStringLiteral(",..0<"));
        QCOMPARE(statusCount(), QStringLiteral("Связей: 4 из 190"));
        QTest::keyClick(table->Grid(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(table->Grid(), QStringLiteral("0"));
        QCOMPARE(statusCount(), QStringLiteral("Связей: 3 из 190"));

        // Blank while another window is in front, and once the table is gone.
        m_frame->TabArea()->setActiveSubWindow(entry);
        QCOMPARE(statusPane(), Q(Text::StatusPaneText));
        m_frame->TabArea()->setActiveSubWindow(table);
        QCOMPARE(statusCount(), QStringLiteral("Связей: 3 из 190"));
        click(table->Client()->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
        QVERIFY(m_frame->m_pGraf);
        QCOMPARE(statusPane(), Q(Text::StatusPaneText));
        m_frame->TabArea()->setActiveSubWindow(table);
        QCOMPARE(statusCount(), QStringLiteral("Связей: 3 из 190"));
        table->close();
        settle();
        QCOMPARE(statusPane(), Q(Text::StatusPaneText));
    }

    // Large counts read in groups of three digits; while a cell has the
    // keyboard the pane also names its row's and its column's problems.
    void statusPane_groupsDigits_namesTheCellWithTheKeyboard()
    {
        CDependTable* table = openTable(150);
        QVERIFY(table);
        // The table opens with the keyboard in its first cell.
        const QString count = QStringLiteral("Связей: 0 из 11\u00A0175");
        QVERIFY(table->Grid()->hasFocus());
        QCOMPARE(statusPane(), count + QStringLiteral(" — строка 2: «Проблема 2», столбец 1: «Проблема 1»"));
        QTest::keyClick(table->Grid(), Qt::Key_Down);
        QCOMPARE(statusPane(), count + QStringLiteral(" — строка 3: «Проблема 3», столбец 1: «Проблема 1»"));
        press(table->Grid(), {Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">")});
        QCOMPARE(statusPane(), QStringLiteral("Связей: 1 из 11\u00A0175 — строка 3: «Проблема 3», столбец 2: «Проблема 2»"));
        QTest::keyClick(table->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(table->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(table->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!table->Grid()->hasFocus());
        QCOMPARE(statusPane(), QStringLiteral("Связей: 1 из 11\u00A0175"));

        // Long texts are cut, line breaks shown as spaces.
        takeOverProblems(m_frame, {QStringLiteral("Первая\nстрока"), QString(30, QChar(u'д')) + QLatin1Char(' ') +
                                                                          QString(30, QChar(u'е'))});
        m_frame->OpenDependTable();
        table = m_frame->m_pDependTable;
        QVERIFY(table && tabIntoCells(table));
        QCOMPARE(statusPane(), QStringLiteral("Связей: 0 из 1 — строка 2: «%1…», столбец 1: «Первая строка»")
                                   .arg(QString(30, QChar(u'д')) + QLatin1Char(' ') + QString(9, QChar(u'е'))));
    }

    void picksUndoneAndRedone_showAndCountAtOnce()
    {
        CDependTable* table = openTable(4);
        QVERIFY(table);
        QVERIFY(pickCell(table, 2, 1, 2));
        QVERIFY(pickCell(table, 3, 2, 1));
        QCOMPARE(statusCount(), QStringLiteral("Связей: 2 из 6"));
        QUndoStack& steps = m_frame->Document().UndoStack();
        steps.undo();
        QCOMPARE(Q(table->GetCellText(3, 2)), QStringLiteral("0"));
        QCOMPARE(statusCount(), QStringLiteral("Связей: 1 из 6"));
        // The combo box over the cell shows that cell's pick, as drawn cells do.
        QCOMPARE(table->Grid()->Combo()->currentText(), QStringLiteral("0"));
        steps.redo();
        QCOMPARE(Q(table->GetCellText(3, 2)), QStringLiteral("-->"));
        QCOMPARE(statusCount(), QStringLiteral("Связей: 2 из 6"));
        std::vector<CDot> dots;
        CollectDots(*table, dots);
        QCOMPARE(dots, (std::vector<CDot>{CDot(1, 2, 1), CDot(3, 1, 0), CDot(3, 2, 1), CDot(4, 1, 0), CDot(4, 2, 0),
                                           CDot(4, 3, 0)}));
    }
};

SNARLWISE_TEST_MAIN(TableKeyboardTest)
#include "tst_tablekeyboard.moc"
