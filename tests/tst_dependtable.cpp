/*
 * Drives the dependency table through a running main frame with mouse, wheel and key events, and
 * checks its layout, editing and scrolling and what becomes of it when the problem list changes.
 * The program is started before and stopped after each data row, so the tests share the frame
 * pointer but no program state. Cells below the diagonal are not widgets of their own: one grid
 * widget serves them, and the tests read them through the table or the accessibility tree.
 * Expected coordinates hold for a given client size, so layout tests set that size first and then
 * read positions.
 */
#include "testsupport.h"

#include "analysis/collectdots.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "shell/outlookbar.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependgrid.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace {

// A step of the scroll test: the bar's request, where the thumb was dragged
// to (for a drag), and the position the window must then stand at.
struct ScrollStep {
    QAbstractSlider::SliderAction action;
    int thumb;
    int expected;
};

// Returns all matches rather than the first, so that a test can prove an identifier is used once.
// Only direct children of the client are searched.
QList<QWidget*> controlsWithId(CDependTable* table, int id)
{
    QList<QWidget*> found;
    for (QWidget* control : table->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant value = control->property("controlId");
        // A widget without the property gives an invalid QVariant whose toInt is 0; without the
        // validity check it would pass for a control with identifier 0.
        if (value.isValid() && value.toInt() == id)
            found.append(control);
    }
    return found;
}

QString cellText(const CDependTable* table, int row, int column)
{
    return Q(table->GetCellText(row, column));
}

// Counts by type among all the tabs, so a second table left behind by a reopening shows up even
// though the frame points to only one.
int tableWindowCount(CMainFrame* frame)
{
    const QList<QMdiSubWindow*> windows = frame->TabArea()->subWindowList();
    return static_cast<int>(
        std::ranges::count_if(windows, [](QMdiSubWindow* w) { return qobject_cast<CDependTable*>(w) != nullptr; }));
}

// The user's double click on "Таблица зависимостей": the first click selects the item.
void doubleClickTableItem(CListBoxEx* list)
{
    // Item 1, the second row of the list, is the table's entry. The position is taken once, so
    // both clicks land on the same item.
    const QPoint at = list->visualItemRect(list->item(1)).center();
    click(list->viewport(), at);
    doubleClick(list->viewport(), at);
}

// The drop-down cells as a screen reader finds them, row by row.
QAccessibleInterface* cells(CDependTable* table)
{
    // The interface belongs to Qt's accessibility cache and must not be deleted. Its children are
    // the drop-down cells, so a table of one problem has none.
    return QAccessible::queryAccessibleInterface(table->Grid());
}

// A drop-down cell found by the name a screen reader hears.
QAccessibleInterface* cellNamed(CDependTable* table, int row, int column)
{
    // For row 3, column 1 the name carries both numbers and both problem texts. Passing all four
    // strings in one arg call fills the places in a single pass, so a percent sign in a problem's
    // text is not taken for a place.
    const QString name = QStringLiteral("Строка %1: %2; столбец %3: %4")
                             .arg(QString::number(row), table->TableProblem(row), QString::number(column),
                                  table->TableProblem(column));
    QAccessibleInterface* all = cells(table);
    // The search is by name and not by a computed index, so it does not depend on the order of the
    // children. Null means that no cell bears the name.
    for (int k = 0; k < all->childCount(); ++k) {
        if (all->child(k)->text(QAccessible::Name) == name)
            return all->child(k);
    }
    return nullptr;
}

} // namespace

// Lets a list of steps be a column of test data. The macro has to stand at global scope, outside
// the unnamed namespace, and before the column is added.
Q_DECLARE_METATYPE(QList<ScrollStep>)

class DependTableTest : public QObject {
    Q_OBJECT
private:
    // Valid from init to cleanup; the program behind it is started anew for each data row.
    CMainFrame* m_frame = nullptr;

    // The leading colons are needed: inside the class this member hides the shared function of the
    // same name.
    CDependTable* openTable(const QStringList& problems) { return ::openTable(m_frame, problems); }

    // An edit of the list, as one step of the user's.
    void editList(const CProblemField& after)
    {
        // The change goes through the document as a command holding the field before and after,
        // not straight into the model. The flags name the committed list and the entry rows as the
        // parts that change.
        CFieldModel& model = m_frame->Model();
        m_frame->Document().Push(new CPartsCommand(model, QStringLiteral("edit"), CFieldModel::Committed | CFieldModel::Entry,
                                        model.Field(), after));
    }

    // Resizes the main window until the table's client area has the given size.
    bool setClientSize(CDependTable* table, const QSize& wanted)
    {
        // Adds the missing width and height to the main window and measures again. With a client
        // of 780 × 600 and 800 × 600 wanted, the frame grows by 20. One pass may not do, since
        // scroll bars that come or go change the client too. After ten tries the result is false.
        for (int tries = 0; tries < 10 && table->GetClientRect().size() != wanted; ++tries) {
            m_frame->resize(m_frame->size() + wanted - table->GetClientRect().size());
            QCoreApplication::processEvents();
        }
        return table->GetClientRect().size() == wanted;
    }

    // Opens the cell's list with a click, closes it with Escape and types the item.
    void pickWithKeyboard(CDependTable* table, int row, int column, int item)
    {
        // A failed check here leaves only this helper, not the test that called it, so a caller
        // that must stop has to ask QTest::currentTestFailed itself.
        QVERIFY(scrollCellIntoSight(table, row, column));
        // The point lies 60 pixels into the cell and 8 below its top, on the selection field.
        QPoint at = table->CellRect(row, column).topLeft() + QPoint(60, 8);
        click(controlAt(table->Client(), at), at);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(popup, "a click on the cell opens no list");
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Once the list is closed, the keyboard must be back on the grid with the clicked cell
        // current; otherwise the key below would change another cell.
        QCOMPARE(QApplication::focusWidget(), table->Grid());
        QCOMPARE(table->Grid()->CurrentRow(), row);
        QCOMPARE(table->Grid()->CurrentColumn(), column);
        // Indexed by the item, which must be 0, 1 or 2: the digit 0 clears the pick, a full stop
        // gives "-->", a comma "<--".
        static const char* const keys[] = {"0", ".", ","};
        QTest::keyClicks(table->Grid(), QString::fromLatin1(keys[item]));
    }

    // The problem entry window with the given problems typed in and FINISH pressed.
    CProblemEnteR* enterProblems(const QStringList& problems)
    {
        auto* entry = new CProblemEnteR(*m_frame, m_frame->Document());
        // Null tells the caller that the window could not be made, before any problem is typed.
        if (!m_frame->CreateNewChild(entry, Q(Text::ProblemEnterTitle)))
            return nullptr;
        for (const QString& text : problems) {
            click(button(entry, "ADD"));
            // ADD puts the new row last and fields are numbered from 0, so the count less one is
            // the row just made.
            CTextField* field = entry->ProblemField(entry->GetProblemCount() - 1);
            click(field);
            QTest::keyClicks(field, text);
        }
        // FINISH commits the list but leaves the window open, so tests can go on adding rows to
        // the returned window.
        click(button(entry, "FINISH"));
        return entry;
    }

private slots:
    // When this check fails, Qt Test skips the test function, so the tests may use the frame
    // without checking it again.
    void init()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
    }

    void cleanup()
    {
        stopProgram();
        // The recorded messages outlive the program; left in place, they would spoil the next
        // test's count.
        desktop().messages.clear();
    }

    void cellsAndHeads_standInTheirPlaces_data()
    {
        QTest::addColumn<int>("n");
        // One problem is the edge case: it has heads and a blank diagonal box but no drop-down
        // cell.
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("five") << 5;
        QTest::newRow("ten") << 10;
        QTest::newRow("eleven") << 11;
        QTest::newRow("twelve") << 12;
    }

    void cellsAndHeads_standInTheirPlaces()
    {
        QFETCH(int, n);
        const QStringList problems = numberedProblems(n);
        CDependTable* table = openTable(problems);
        QVERIFY(table);
        QCOMPARE(table->windowTitle(), Q(Text::DependTableTitle));
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), table);
        QCOMPARE(table->GetProblemCount(), n);
        // The whole table in sight.
        QVERIFY(setClientSize(table, QSize(140 * n + 141, 60 * n + 260)));
        const QImage image = table->Client()->grab().toImage();
        const QColor border = table->Client()->palette().color(QPalette::WindowText);
        const QColor inside = table->Client()->palette().color(QPalette::Base);

        for (int row = 1; row <= n; ++row) {
            for (int column = 1; column <= n; ++column) {
                const QRect place = table->CellRect(row, column);
                // Columns are 140 apart and cells 139 wide, which leaves one pixel for the line
                // between them. Row 2, column 1 is at (141, 320).
                QCOMPARE(place, QRect(140 * column + 1, 60 * row + 200, 139, 60));
                if (column < row) {
                    QCOMPARE(cellText(table, row, column), QStringLiteral("0"));
                    QAccessibleInterface* cell = cellNamed(table, row, column);
                    QVERIFY(cell);
                    QCOMPARE(cell->role(), QAccessible::ComboBox);
                    QCOMPARE(cell->text(QAccessible::Value), QStringLiteral("0"));
                    // The accessibility tree gives screen coordinates, so the corner is mapped
                    // back to the client before it is compared with the cell.
                    const QRect shown(table->Client()->mapFromGlobal(cell->rect().topLeft()), cell->rect().size());
                    QCOMPARE(shown.topLeft(), place.topLeft());
                    QCOMPARE(shown.width(), 139);
                } else {
                    // On the diagonal and above it there is no cell to pick in, only a painted
                    // box, so its presence is checked by pixels: border colour in two opposite
                    // corners, base colour in the middle.
                    for (const QPoint& corner : {place.topLeft(), place.bottomRight()})
                        QCOMPARE(image.pixelColor(corner), border);
                    QCOMPARE(image.pixelColor(place.center()), inside);
                }
            }
        }
        // One cell for each pair of problems: ten for five problems, none for one.
        QCOMPARE(cells(table)->childCount(), n * (n - 1) / 2);
        // Only the heads, the title, the help, the two buttons and the cells' one widget are controls.
        QCOMPARE(table->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2 * n + 6);

        // The corner field reaches to x = 140 and y = 259, where the first column head and the
        // first row head begin. Neighbouring fields thus overlap by one pixel and share a border
        // line.
        QCOMPARE(table->CornerField()->geometry(), QRect(0, 200, 141, 60));
        QVERIFY(table->CornerField()->toPlainText().isEmpty());
        for (int k = 1; k <= n; ++k) {
            CTableField* column = table->ColumnHead(k);
            CTableField* row = table->RowHead(k);
            QCOMPARE(column->geometry(), QRect(140 * k, 200, 141, 60));
            QCOMPARE(row->geometry(), QRect(0, 60 * k + 199, 141, 61));
            for (CTableField* head : {column, row}) {
                QCOMPARE(head->toPlainText(), problems.at(k - 1));
                QCOMPARE(head->GetLimitText(), static_cast<int>(problems.at(k - 1).size()));
                QCOMPARE(head->property("controlId").toInt(), 0);
                QVERIFY(!head->isReadOnly());
            }
        }
        // The text fields are the heads, the corner, the title and the help.
        QCOMPARE(table->Client()->findChildren<CTableField*>().size(), 2 * n + 1 + 2);
    }

    void headsOutOfSight_madeAsTheyComeIntoSight()
    {
        CDependTable* table = openTable(numberedProblems(30));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(700, 500)));
        // Looks through the fields that exist, by accessible name, without asking the table for
        // the head.
        const auto made = [table](const QString& name) {
            const auto fields = table->Client()->findChildren<CTableField*>();
            return std::ranges::find_if(fields, [&name](CTableField* f) { return f->accessibleName() == name; }) !=
                   fields.end();
        };
        QVERIFY(made(QStringLiteral("Заголовок строки 1")));
        QVERIFY(!made(QStringLiteral("Заголовок строки 30")));
        QVERIFY(!made(QStringLiteral("Заголовок столбца 30")));
        CTableField* first = table->RowHead(1);
        click(first);
        QTest::keyClick(first, Qt::Key_End, Qt::ControlModifier);
        // Takes the last digit off "Проблема 1". The changed text serves below to tell the same
        // head from one made afresh.
        QTest::keyClick(first, Qt::Key_Backspace);
        QCOMPARE(first->toPlainText(), QStringLiteral("Проблема "));

        table->ScrollBar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Only the vertical bar is moved, so the last row head comes into sight while the last
        // column head stays out of it and must still not exist.
        table->ScrollBar(Qt::Vertical)->setSliderPosition(table->ScrollBar(Qt::Vertical)->maximum());
        QVERIFY(made(QStringLiteral("Заголовок строки 30")));
        QVERIFY(!made(QStringLiteral("Заголовок столбца 30")));
        CTableField* last = table->RowHead(30);
        QCOMPARE(last->toPlainText(), QStringLiteral("Проблема 30"));
        // Unscrolled, head 30 is at y = 60 · 30 + 199 = 1999. The table is 2060 high, so in a
        // client of 500 the bar ends at 1560 and the head stands at 439.
        QCOMPARE(last->geometry().topLeft(),
                 QPoint(0, 60 * 30 + 199) - QPoint(table->ScrollBar(Qt::Horizontal)->sliderPosition(),
                                                   table->ScrollBar(Qt::Vertical)->sliderPosition()));
        QVERIFY(last->isVisible());

        // Back at the top, the edited head keeps what the user made of it.
        QVERIFY(setClientSize(table, QSize(701, 500)));
        QCOMPARE(table->RowHead(1), first);
        QCOMPARE(first->toPlainText(), QStringLiteral("Проблема "));
        QCOMPARE(first->pos(), QPoint(0, 259));
    }

    void titleHelpAndButtons_asMade()
    {
        CDependTable* table = openTable(numberedProblems(3));
        QVERIFY(table);
        // The title and the analyse button start at half the client's width, so their places are
        // derived from the real width and not written as numbers.
        const int half = table->GetClientRect().width() / 2;

        CTableField* help = table->HelpField();
        QCOMPARE(help->toPlainText(), Q(Text::DependTableHelp));
        QCOMPARE(help->toPlainText().size(), 372);
        QCOMPARE(help->toPlainText().count(QLatin1Char('\n')), 4);
        QVERIFY(!help->toPlainText().contains(QLatin1Char('\r')));
        // The limit equals the length of the help text, line breaks counted, so nothing can be
        // added to it.
        QCOMPARE(help->GetLimitText(), 372);
        // Both corner points belong to a QRect built this way, so the field is 60 high and 190
        // wider than the client.
        QCOMPARE(help->geometry(), QRect(QPoint(10, 50), QPoint(table->GetClientRect().width() + 199, 109)));
        QCOMPARE(help->property("controlId").toInt(), Ids::CtlHelpText);
        QCOMPARE(QFontMetrics(help->font()).height(), 16);

        CTableField* title = table->TitleField();
        QCOMPARE(title->toPlainText(), QStringLiteral("Таблица зависимостей"));
        QCOMPARE(title->GetLimitText(), 20);
        QCOMPARE(title->geometry(), QRect(half, 10, 300, 40));
        QCOMPARE(title->property("controlId").toInt(), Ids::CtlTitleText);
        QCOMPARE(QFontMetrics(title->font()).height(), 24);

        CMyButton* analyse = button(table, "ANALYSE");
        QVERIFY(analyse);
        QCOMPARE(analyse->text(), QStringLiteral("Анализировать"));
        QCOMPARE(analyse->geometry(), QRect(half, 150, 130, 20));
        QCOMPARE(analyse->property("controlId").toInt(), Ids::CtlAnalyseButton);
        CMyButton* tabSwitch = button(table, "TAB_SWITCH");
        QVERIFY(tabSwitch);
        QCOMPARE(tabSwitch->text(), QStringLiteral("Переключение между окнами"));
        QCOMPARE(tabSwitch->geometry(), QRect(5, 5, 195, 20));
        QCOMPARE(tabSwitch->property("controlId").toInt(), Ids::CtlFinishButton);
    }

    void cellsWhoseDigitsNameControls_readByRowAndColumn_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<int>("item");
        // The identifier is the row's and the column's digits put together: row 10, column 6 gives
        // 106, which is also the number of a real control. The rows vary the mouse and the
        // keyboard and both directions, so each way of picking meets such a cell.
        QTest::newRow("ten, like TAB_SWITCH") << 10 << 10 << 6 << 106 << "TAB_SWITCH" << false << 1;
        QTest::newRow("eleven, like ANALYSE") << 11 << 11 << 4 << 114 << "ANALYSE" << true << 2;
        QTest::newRow("twelve, like the help") << 12 << 12 << 1 << 121 << "help" << false << 2;
        QTest::newRow("twelve, like the title") << 12 << 12 << 2 << 122 << "title" << true << 1;
    }

    void cellsWhoseDigitsNameControls_readByRowAndColumn()
    {
        QFETCH(int, n);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, id);
        QFETCH(QString, other);
        QFETCH(bool, keyboard);
        QFETCH(int, item);
        CDependTable* table = openTable(numberedProblems(n));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(800, 600)));

        // The cells are no controls: the identifier is the named control's alone.
        QWidget* namesake = table->Client()->findChild<QWidget*>(other);
        QVERIFY(namesake);
        // Exactly one match shows that no cell carries the number as a control identifier.
        QCOMPARE(controlsWithId(table, id), QList<QWidget*>{namesake});

        if (keyboard)
            pickWithKeyboard(table, row, column, item);
        else
            QVERIFY(pickCell(table, row, column, item));
        // A failure inside the keyboard helper returns only from the helper, so the test has to
        // stop here itself.
        if (QTest::currentTestFailed())
            return;

        const QString picked = item == 1 ? QStringLiteral("-->") : QStringLiteral("<--");
        // Checks the whole lower triangle, so a pick that landed in another cell is noticed as
        // well as one that was lost.
        for (int i = 2; i <= n; ++i) {
            for (int j = 1; j < i; ++j)
                QCOMPARE(cellText(table, i, j), i == row && j == column ? picked : QStringLiteral("0"));
        }
        std::vector<CDot> dots;
        CollectDots(*table, dots);
        // The first number is the problem that influences. "<--" in row 11, column 4 must give a
        // dot from 4 to 11, so row and column change places. A count of one rules out both a lost
        // and a doubled dot.
        const CDot expected = item == 1 ? CDot(row, column, 1) : CDot(column, row, 1);
        QCOMPARE(static_cast<int>(std::ranges::count(dots, expected)), 1);
    }

    void cellsWhoseDigitsRepeat_eachReadByItsPlace()
    {
        // Row 12, column 11 and row 121, column 1 once both bore the identifier 1211.
        CDependTable* table = openTable(numberedProblems(121));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(800, 600)));
        pickWithKeyboard(table, 121, 1, 2);
        QCOMPARE(cellText(table, 121, 1), QStringLiteral("<--"));
        QCOMPARE(cellText(table, 12, 11), QStringLiteral("0"));
    }

    void fiveProblems_scrollRangesIn800x600Client()
    {
        CDependTable* table = openTable(numberedProblems(5));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(800, 600)));
        QScrollBar* horizontal = table->ScrollBar(Qt::Horizontal);
        QVERIFY(horizontal->isVisible());
        QCOMPARE(horizontal->minimum(), 0);
        // The table is 841 wide, and 841 - 800 leaves 41 to scroll. Its height of 560 fits in 600,
        // so there must be no vertical bar.
        QCOMPARE(horizontal->maximum(), 41);
        QCOMPARE(horizontal->pageStep(), 800);
        QCOMPARE(horizontal->sliderPosition(), 0);
        QVERIFY(!table->ScrollBar(Qt::Vertical)->isVisible());
    }

    void scrollRequests_stepAndStopAtBothEnds_data()
    {
        using A = QAbstractSlider;
        QTest::addColumn<int>("n");
        QTest::addColumn<Qt::Orientation>("orientation");
        // A single step is 8 pixels: after the drag to 40 the next step would be 48 and stops at
        // 41, and one step back gives 33. The request for the minimum leaves it at 33; it takes a
        // page step to get back to 0.
        QTest::addColumn<QList<ScrollStep>>("steps");
        // Five problems: 841 wide in 800, so 41 at most; ten problems: 860 high in 600, so 260.
        QTest::newRow("horizontal") << 5 << Qt::Horizontal
                                    << QList<ScrollStep>{{A::SliderSingleStepAdd, 0, 8},
                                                         {A::SliderSingleStepAdd, 0, 16},
                                                         {A::SliderMove, 40, 40},
                                                         {A::SliderSingleStepAdd, 0, 41},
                                                         {A::SliderSingleStepAdd, 0, 41},
                                                         {A::SliderSingleStepSub, 0, 33},
                                                         {A::SliderToMinimum, 0, 33},
                                                         {A::SliderPageStepSub, 0, 0},
                                                         {A::SliderSingleStepSub, 0, 0},
                                                         {A::SliderPageStepAdd, 0, 41},
                                                         {A::SliderToMaximum, 0, 41}};
        // A page is larger than the whole range of 260, so one page step runs from either end to
        // the other. From 4 a step back would be -4 and stops at 0.
        QTest::newRow("vertical") << 10 << Qt::Vertical
                                  << QList<ScrollStep>{{A::SliderSingleStepAdd, 0, 8},
                                                       {A::SliderPageStepAdd, 0, 260},
                                                       {A::SliderSingleStepAdd, 0, 260},
                                                       {A::SliderSingleStepSub, 0, 252},
                                                       {A::SliderMove, 4, 4},
                                                       {A::SliderSingleStepSub, 0, 0},
                                                       {A::SliderSingleStepSub, 0, 0},
                                                       {A::SliderPageStepAdd, 0, 260},
                                                       {A::SliderPageStepSub, 0, 0}};
    }

    void scrollRequests_stepAndStopAtBothEnds()
    {
        QFETCH(int, n);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QList<ScrollStep>, steps);
        CDependTable* table = openTable(numberedProblems(n));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(800, 600)));
        QScrollBar* bar = table->ScrollBar(orientation);
        // These places are taken before any scrolling; each step below is measured from them and
        // not from the step before, so errors cannot add up.
        const QPoint unscrolled = table->CellRect(n, 1).topLeft();
        const QPoint cellsAt = table->Grid()->pos();
        const QRect blankBox = table->CellRect(1, 1);
        const QColor border = table->Client()->palette().color(QPalette::WindowText);
        for (const ScrollStep& step : steps) {
            // A drag needs a position, which triggerAction cannot take, so the thumb is set
            // directly.
            if (step.action == QAbstractSlider::SliderMove)
                bar->setSliderPosition(step.thumb);
            else
                bar->triggerAction(step.action);
            QCOMPARE(bar->sliderPosition(), step.expected);
            // The contents move against the scroll position, so the shift is subtracted from the
            // unscrolled places.
            const QPoint shift = orientation == Qt::Horizontal ? QPoint(step.expected, 0) : QPoint(0, step.expected);
            QCOMPARE(table->CellRect(n, 1).topLeft(), unscrolled - shift);
            QCOMPARE(table->Grid()->pos(), cellsAt - shift);
            const QRect box = blankBox.translated(-shift);
            QCOMPARE(table->CellRect(1, 1), box);
            // Reads the painted corner as well as the computed rectangle: painting that did not
            // follow the scroll would leave another colour there.
            QCOMPARE(table->Client()->grab(box).toImage().pixelColor(0, 0), border);
        }
    }

    void eachScrollBarCallingForTheOther_bothStay()
    {
        // Three problems: the table is 561 × 440. With the vertical bar alone
        // shown, the client at 564 × 446 is too narrow, and the horizontal bar
        // that comes makes the vertical one needless, and so on.
        CDependTable* table = openTable(numberedProblems(3));
        QVERIFY(table);
        // This is the area with the scroll bars included. The client's size depends on which bars
        // are shown, so it cannot be the fixed quantity here.
        QWidget* area = table->widget();
        // The order matters. At 600 × 300 the height of 440 brings the vertical bar; only then
        // does the area take the second size, in which the bare table would just fit.
        for (const QSize& size : {QSize(600, 300), QSize(564, 446)}) {
            for (int tries = 0; tries < 10 && area->size() != size; ++tries) {
                m_frame->resize(m_frame->size() + size - area->size());
                QCoreApplication::processEvents();
            }
            QCOMPARE(area->size(), size);
        }
        QScrollBar* horizontal = table->ScrollBar(Qt::Horizontal);
        QScrollBar* vertical = table->ScrollBar(Qt::Vertical);
        QVERIFY(horizontal->isVisible() && vertical->isVisible());
        const QSize client = table->GetClientRect().size();
        // Both bars take their share of the area, and each range below is what the client then
        // lacks of 561 × 440.
        QCOMPARE(client, QSize(564 - vertical->width(), 446 - horizontal->height()));
        QCOMPARE(horizontal->maximum(), 561 - client.width());
        QCOMPARE(vertical->maximum(), 440 - client.height());
    }

    void wheel_scrollsTheTableAndChangesNoPick_data()
    {
        QTest::addColumn<bool>("comboBox");
        QTest::addColumn<int>("notches");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("expected");
        // Twelve problems: 1821 × 980 in 800 × 600, so 1021 and 380 at most.
        const int line = QApplication::wheelScrollLines() * 8;
        QTest::newRow("a cell, down") << false << -1 << false << QPoint(0, line);
        QTest::newRow("a cell, up at the top") << false << 1 << false << QPoint(0, 0);
        QTest::newRow("a cell, Shift") << false << -1 << true << QPoint(line, 0);
        // Enough notches to overshoot: at 24 pixels each, 40 of them make 960, far beyond the 380
        // there are.
        QTest::newRow("a cell, down past the end") << false << -40 << false << QPoint(0, 380);
        QTest::newRow("a cell, Shift past the end") << false << -60 << true << QPoint(1021, 0);
        QTest::newRow("the combo box, list closed, down") << true << -1 << false << QPoint(0, line);
        QTest::newRow("the combo box, list closed, Shift") << true << -1 << true << QPoint(line, 0);
    }

    void wheel_scrollsTheTableAndChangesNoPick()
    {
        QFETCH(bool, comboBox);
        QFETCH(int, notches);
        QFETCH(bool, shift);
        QFETCH(QPoint, expected);
        CDependTable* table = openTable(numberedProblems(12));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(800, 600)));
        QWidget* client = table->Client();
        const QRect cell = table->CellRect(5, 2);
        // On the cell's selection field, where the pointer rests to pick.
        const QPoint pointer = cell.topLeft() + QPoint(cell.width() / 2, 8);
        // Opening the list and closing it leaves the combo box under the pointer with the keyboard
        // in it. A closed QComboBox normally takes the wheel to change its item, which must not
        // happen here.
        if (comboBox) {
            QWidget* under = client->childAt(pointer);
            click(under, under->mapFrom(client, pointer));
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        // Collects the whole lower triangle, since a wheel turn could change a cell other than the
        // one under the pointer.
        const auto picks = [table] {
            QStringList texts;
            for (int row = 2; row <= table->GetProblemCount(); ++row) {
                for (int column = 1; column < row; ++column)
                    texts.append(cellText(table, row, column));
            }
            return texts;
        };
        const QStringList before = picks();

        // Each notch is an event of its own with an angle of 120; a negative angle scrolls down,
        // or to the right with Shift.
        for (int k = 0; k < std::abs(notches); ++k)
            wheel(client, pointer, QPoint(0, notches < 0 ? -120 : 120), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(picks(), before);
        QCOMPARE(table->ScrollBar(Qt::Horizontal)->value(), expected.x());
        QCOMPARE(table->ScrollBar(Qt::Vertical)->value(), expected.y());
        QCOMPARE(table->CellRect(5, 2), cell.translated(-expected));
        // Compares the screen with a fresh painting, so stale strips left by scrolling show up. It
        // is retried because the repaint may come later than the scroll.
        QTRY_COMPARE(onScreen(client), paintedAfresh(client));
    }

    void resizeAfterScrolling_putsEveryControlBack()
    {
        CDependTable* table = openTable(numberedProblems(10));
        QVERIFY(table);
        QVERIFY(setClientSize(table, QSize(800, 600)));
        // A pick typed moves the keyboard, and the table's combo box with it, to row 4, column 1.
        pickWithKeyboard(table, 3, 2, 1);
        // Remembers every direct child while the position is 0; the same places must come back
        // after the resize.
        QHash<QWidget*, QPoint> unscrolled;
        for (QWidget* control : table->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            unscrolled.insert(control, control->pos());
        table->ScrollBar(Qt::Horizontal)->setSliderPosition(100);
        table->ScrollBar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Checks that the controls really moved, by 100 and by one step of 8, before the resize is
        // to undo it.
        QCOMPARE(table->Grid()->pos(), unscrolled.value(table->Grid()) - QPoint(100, 8));

        QVERIFY(setClientSize(table, QSize(900, 500)));
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            QCOMPARE(table->ScrollBar(orientation)->sliderPosition(), 0);
        // The button follows the new width, 900 / 2 = 450, so it is left out of the loop below.
        // The title is not: it stays where it was.
        CMyButton* analyse = button(table, "ANALYSE");
        QCOMPARE(analyse->geometry(), QRect(450, 150, 130, 20));
        for (auto it = unscrolled.cbegin(); it != unscrolled.cend(); ++it) {
            if (it.key() != analyse)
                QCOMPARE(it.key()->pos(), it.value());
        }
        // The combo box is searched for at any depth and its corner mapped to the client. It waits
        // at row 4, column 1, the next cell after row 3, column 2, where the pick was typed.
        auto* combo = table->Client()->findChild<CDependCombo*>();
        QVERIFY(combo && combo->isVisible());
        QCOMPARE(combo->mapTo(table->Client(), QPoint(0, 0)), table->CellRect(4, 1).topLeft());
        QCOMPARE(combo->width(), 139);
        QCOMPARE(table->CellRect(1, 1).topLeft(), QPoint(141, 260));
        QCOMPARE(cellText(table, 3, 2), QStringLiteral("-->"));
    }

    // Closing the window closes a view: the list, the picks and the graph stay.
    void close_keepsTheFieldAndItsPicks()
    {
        CDependTable* table = openTable(numberedProblems(3));
        QVERIFY(table);
        QVERIFY(pickCell(table, 3, 1, 1));
        click(button(table, "ANALYSE"));
        CGraf* graf = m_frame->m_pGraf;
        QVERIFY(graf);
        // A copy of the dots, to be compared with the graph's after the table is gone.
        const std::vector<CDot> dots = graphDots(m_frame);
        QCOMPARE(dots.size(), std::size_t(3));

        table->close();
        // The frame's pointer to the table is read only after the pending events have run.
        settle();
        QVERIFY(!m_frame->m_pDependTable);
        QCOMPARE(tableWindowCount(m_frame), 0);
        QCOMPARE(committedProblems(m_frame), numberedProblems(3));
        QCOMPARE(m_frame->m_pGraf, graf);
        QVERIFY(graphDots(m_frame) == dots);
        QVERIFY(desktop().messages.isEmpty());

        // The new window has nothing to take over from the closed one, so the "-->" it shows must
        // come from the field.
        doubleClickTableItem(m_frame->findChild<CListBoxEx*>());
        QVERIFY(m_frame->m_pDependTable);
        QCOMPARE(cellText(m_frame->m_pDependTable, 3, 1), QStringLiteral("-->"));
    }

    void close_withEntryWindow_leavesTheRowsAsTheyAre()
    {
        CProblemEnteR* entry = enterProblems({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(entry);
        click(button(entry, "TABLE"));
        CDependTable* table = m_frame->m_pDependTable;
        QVERIFY(table);
        QCOMPARE(table->GetProblemCount(), 2);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), table);

        // C is typed but FINISH is not pressed, so the row exists only in the entry window.
        // Closing the table must neither commit it nor lock it.
        m_frame->TabArea()->setActiveSubWindow(entry);
        click(button(entry, "ADD"));
        CTextField* added = entry->ProblemField(2);
        click(added);
        QTest::keyClicks(added, QStringLiteral("C"));
        QVERIFY(added->isEnabled());

        table->close();
        settle();
        QVERIFY(!m_frame->m_pDependTable);
        QCOMPARE(committedProblems(m_frame), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(added->isEnabled());
        // The unfinished row keeps TABLE disabled, even with the table closed.
        QVERIFY(!button(entry, "TABLE")->isEnabled());
    }

    void finishWhileTableOpen_leavesTableAsItWas()
    {
        CProblemEnteR* entry = enterProblems({QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(entry);
        click(button(entry, "TABLE"));
        CDependTable* table = m_frame->m_pDependTable;
        QVERIFY(table);
        // Made before the list grows, to show later that the old table keeps its pick.
        QVERIFY(pickCell(table, 2, 1, 2));

        m_frame->TabArea()->setActiveSubWindow(entry);
        click(button(entry, "ADD"));
        click(entry->ProblemField(2));
        QTest::keyClicks(entry->ProblemField(2), QStringLiteral("C"));
        click(button(entry, "FINISH"));
        // From here the committed list has three problems and the open table two; the table must
        // not be rebuilt by itself.
        QCOMPARE(committedProblems(m_frame).size(), 3);

        QCOMPARE(m_frame->m_pDependTable, table);
        QCOMPARE(table->GetProblemCount(), 2);
        // Older than the list, and it says so.
        QVERIFY(table->SaysOutdated());
        QCOMPARE(table->ColumnHead(2)->toPlainText(), QStringLiteral("B"));
        QCOMPARE(cellText(table, 2, 1), QStringLiteral("<--"));
        QCOMPARE(cells(table)->childCount(), 1);

        // The word is on the screen in the table's lower left corner, and stays there when the tab comes back.
        m_frame->TabArea()->setActiveSubWindow(table);
        const auto* notice = table->Client()->findChild<QLabel*>(QStringLiteral("outdatedNotice"));
        QVERIFY(notice);
        // Judges by what is on the screen and not by the label's state. The notice must be within
        // 10 pixels of the bottom and left edges, and more than half of its pixels, less a margin
        // of 2, must have the tint. The rest may be letters.
        const auto noticeShown = [&] {
            const QImage client = onScreen(table->Client());
            const QRect place = notice->geometry().adjusted(2, 2, -2, -2);
            int tinted = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x)
                    tinted += client.pixel(x, y) == qRgb(255, 244, 196);
            }
            return notice->geometry().bottom() > table->Client()->height() - 10 && notice->geometry().left() < 10 &&
                   tinted > place.width() * place.height() / 2;
        };
        QTRY_VERIFY(noticeShown());
        const QImage before = onScreen(table->Client());
        before.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("table-outdated.png")));
        m_frame->TabArea()->setActiveSubWindow(entry);
        // Waits until the entry window is really active; otherwise activating the table again
        // might involve no switch at all.
        QTRY_VERIFY(entry->isActiveWindow() && m_frame->TabArea()->activeSubWindow() == entry);
        m_frame->TabArea()->setActiveSubWindow(table);
        QTRY_VERIFY(noticeShown());
        QTRY_COMPARE(onScreen(table->Client()), before);
    }

    void headFields_takeAsManyCharactersAsTheirText()
    {
        // An empty text gives a limit of 0, which means no limit, while "ab" gives a limit of 2.
        // The empty corner behaves like the empty heads.
        CDependTable* table = openTable({QString(), QStringLiteral("ab")});
        QVERIFY(table);
        const QString longText(60, QLatin1Char('x'));
        for (CTableField* field : {table->CornerField(), table->ColumnHead(1), table->RowHead(1)}) {
            QCOMPARE(field->GetLimitText(), 0);
            click(field);
            QTest::keyClicks(field, longText);
            QCOMPARE(field->toPlainText(), longText);
        }
        CTableField* full = table->ColumnHead(2);
        click(full);
        QTest::keyClick(full, Qt::Key_End);
        // The field is full, so the letter is refused. With everything selected the typed text
        // replaces the old, and only the first two of four letters fit.
        QTest::keyClicks(full, QStringLiteral("c"));
        QCOMPARE(full->toPlainText(), QStringLiteral("ab"));
        QTest::keyClick(full, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(full, QStringLiteral("wxyz"));
        QCOMPARE(full->toPlainText(), QStringLiteral("wx"));

        CTableField* title = table->TitleField();
        click(title);
        QTest::keyClick(title, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(title, QStringLiteral("!"));
        QCOMPARE(title->toPlainText(), QStringLiteral("Таблица зависимостей"));
        // Editing a head changes nothing else.
        QCOMPARE(table->RowHead(2)->toPlainText(), QStringLiteral("ab"));
        // A head is a field of its own: typing in a column head reaches neither the row head nor
        // the committed list.
        QCOMPARE(committedProblems(m_frame), QStringList({QString(), QStringLiteral("ab")}));
    }

    // Shared by the two tests whose data functions call it. Qt Test does not run a slot whose name
    // ends in _data as a test.
    void openers_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::newRow("TABLE's opener") << false;
        QTest::newRow("the navigation list") << true;
    }

    // With the list emptied the table stays as it is, and the user hears why nothing new opens.
    void emptyList_tableKept()
    {
        QFETCH(bool, fromList);
        // A QPointer turns null when the window is destroyed, so the check at the end proves that
        // this very table is still there.
        QPointer<CDependTable> table = openTable(numberedProblems(1));
        QVERIFY(table);
        // Deleting alone changes only the entry rows; Finish makes the empty list the committed
        // one, and both go in as one step.
        editList(FieldEdits::Finish(FieldEdits::DeleteProblem(m_frame->Model().Field(), 0)));
        CListBoxEx* list = m_frame->findChild<CListBoxEx*>();
        QVERIFY(list);
        if (fromList)
            doubleClickTableItem(list);
        else
            m_frame->OpenDependTable();
        settle();

        QCOMPARE(desktop().messages.size(), 1);
        const RecordingDesktop::Message& message = desktop().messages.constFirst();
        QCOMPARE(message.text, Q(Text::NoProblems));
        QCOMPARE(message.caption, Q(Text::MessageCaption));
        QCOMPARE(message.icon, Desktop::Icon::Information);
        // The message belongs to the window the request came from: the list for a double click,
        // the frame for a direct call.
        QCOMPARE(message.owner.data(), fromList ? static_cast<QWidget*>(list) : static_cast<QWidget*>(m_frame));
        QVERIFY(table);
        QCOMPARE(m_frame->m_pDependTable, table.data());
        QCOMPARE(tableWindowCount(m_frame), 1);
    }

    void emptyList_tableKept_data() { openers_data(); }

    // A changed list brings the table up to date; the picks stay with their problems.
    void opener_bringsTableUpToDate_picksStay()
    {
        QFETCH(bool, fromList);
        QPointer<CDependTable> old = openTable(numberedProblems(2));
        QVERIFY(old);
        pickWithKeyboard(old, 2, 1, 1);
        // Works on a copy of the field; the model learns of the third problem only when the edit
        // is pushed.
        CProblemField longer = FieldEdits::AddProblem(m_frame->Model().Field());
        longer.entry.problems.back().text = numberedProblems(3).constLast().toStdString();
        editList(FieldEdits::Finish(longer));
        if (fromList) {
            CListBoxEx* list = m_frame->findChild<CListBoxEx*>();
            QVERIFY(list);
            doubleClickTableItem(list);
        } else {
            m_frame->OpenDependTable();
        }
        settle();

        // The table is brought up to date by a new window in place of the old one, so the old
        // pointer must have become null.
        QVERIFY(old.isNull());
        CDependTable* table = m_frame->m_pDependTable;
        QVERIFY(table);
        QCOMPARE(tableWindowCount(m_frame), 1);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), table);
        QCOMPARE(table->windowTitle(), Q(Text::DependTableTitle));
        QCOMPARE(table->GetProblemCount(), 3);
        // The pick of problems 2 and 1 is carried over, while the new problem's cells start at
        // "0".
        QCOMPARE(cellText(table, 2, 1), QStringLiteral("-->"));
        QCOMPARE(cellText(table, 3, 1), QStringLiteral("0"));
        QVERIFY(!table->SaysOutdated());
        QCOMPARE(committedProblems(m_frame), numberedProblems(3));
        QVERIFY(desktop().messages.isEmpty());
    }

    void opener_bringsTableUpToDate_picksStay_data() { openers_data(); }
};

SNARLWISE_TEST_MAIN(DependTableTest)
#include "tst_dependtable.moc"
