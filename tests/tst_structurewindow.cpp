/*
 * Drives the field structure window as a user would, with clicks and keys, and checks its state,
 * its pixels, the copied text and the saved page. A typical test analyses a sample field of
 * fifteen problems, opens the window from the ribbon and compares what it shows with the facts the
 * window holds or with figures known for the sample. The chart, the table, the lists and the graph
 * share one choice of problem or loop, so tests act on one part and read the others. The frame and
 * graph pointers are shared by the tests, and the simulated desktop keeps its messages and answers
 * until the cleanup after each test clears them.
 */
#include "testsupport.h"

#include "analysis/levellayout.h"
#include "analysis/rootproblems.h"
#include "app/fielddocument.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "report/safemarkup.h"
#include "report/structurereport.h"
#include "samplefield.h"
#include "shell/ribbonbar.h"
#include "shell/ribbonelements.h"
#include "shell/tabarea.h"
#include "windows/structurechart.h"
#include "windows/structuretable.h"
#include "windows/structurewindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QUndoStack>

#include <algorithm>

namespace {

// The two colours arcs are looked for in: red when the arc starts at a root problem, black
// otherwise. Red is also the fill of a root problem's point on the chart.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);

// Puts the name under TMPDIR; with that variable unset the QDir is built from an empty path, which
// Qt takes as the working directory.
QString scratch(const QString& name)
{
    return QDir(qEnvironmentVariable("TMPDIR")).filePath(name);
}

// Both the command and the kind have to match, so a button of another kind with the same command
// is passed over. Gives the first match, or null if there is none.
CRibbonButton* ribbonElement(CMainFrame* frame, int id, CRibbonButton::Kind kind)
{
    for (CRibbonButton* element : frame->m_wndRibbonBar->findChildren<CRibbonButton*>()) {
        if (element->CommandId() == id && element->GetKind() == kind)
            return element;
    }
    return nullptr;
}

// Finds the tab by its visible text and clicks its middle, so the window changes the way a user
// changes it. With no such tab the test is marked as failed, but QFAIL leaves only this helper and
// the calling test runs on.
void clickTab(CMainFrame* frame, const QString& title)
{
    QTabBar* bar = frame->TabArea()->findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == title) {
            click(bar, bar->tabRect(i).center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no tab %1").arg(title)));
}

// Turns to a page of the window's lower tabs by a real click; the compare catches a click that did
// not take.
void showPart(CStructureWindow* window, int index)
{
    QTabBar* bar = window->Parts()->tabBar();
    click(bar, bar->tabRect(index).center());
    QCOMPARE(window->Parts()->currentIndex(), index);
}

// The row is the one shown at that place, counted from 0, not a problem number: once the table is
// sorted the two differ. visualRect answers in the viewport's coordinates, so the click goes to
// the viewport and not to the view, and the row has to be in sight.
void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
}

// The chart as it must look: its drawing painted afresh at its size, without a focus frame.
QImage chartAsDrawn(CStructureWindow* window)
{
    // A new QImage has undefined pixels and is not filled here, so comparing it with the chart
    // holds only if Draw covers the whole area, background included.
    CStructureChart* chart = window->Chart();
    QImage image(chart->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    chart->Drawing().Draw(painter, chart->Selected(), chart->palette().color(QPalette::Highlight));
    return image;
}

// The rows of the copied text, each a list of its cells.
QList<QStringList> sheet(const QString& text)
{
    // Skipping empty parts drops the piece after the last line break, while empty cells inside a
    // line are kept and the cell count stays right. Quotes are not understood: a cell with a tab
    // or a line break inside would be cut, which is why the quoting test reads the raw text
    // instead.
    QList<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

// The expected first line of a copy, in column order. The cast needs the values of StructureColumn
// to run from 0 without gaps.
QStringList heads()
{
    QStringList texts;
    for (int c = 0; c < StructureColumnCount; ++c)
        texts.append(Q(StructureColumnHead(static_cast<StructureColumn>(c))));
    return texts;
}


} // namespace

// Each private slot is one test, run with a program of its own where it needs one. The helpers
// above the slots fill the two pointers, and cleanup sets them back to null.
class StructureWindowTest : public QObject {
    Q_OBJECT
    CMainFrame* m_frame = nullptr;
    // Set by analyseFifteen alone; it stays null in tests that start the program by themselves.
    CGraf* m_graf = nullptr;

    // The fifteen problems analysed from their table, in a 1000 x 700 client.
    void analyseFifteen()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        m_graf = fifteenProblemGraph(m_frame);
        QVERIFY(m_graf);
    }

    // Needs m_frame, so analyseFifteen has to come first. Null means that the button is missing or
    // that no window came within the wait. If the window already exists the wait ends at once, and
    // the window may then not yet be the active one; a caller that cares has to wait for that
    // itself.
    CStructureWindow* openFromRibbon()
    {
        CRibbonButton* element = ribbonElement(m_frame, Ids::CmdStructure, CRibbonButton::Kind::Large);
        if (!element)
            return nullptr;
        click(element, QPoint(element->width() / 2, 10));
        if (!QTest::qWaitFor([this] { return !m_frame->m_pStructure.isNull(); }))
            return nullptr;
        return m_frame->m_pStructure;
    }

    // Two checks in one: the screen against the window painted afresh, then the chart against its
    // own drawing. The state names the moment in the failure message.
    void verifyOnScreen(CStructureWindow* window, const QString& state)
    {
        // A focus frame would be part of the painted chart but not of chartAsDrawn, so the focus
        // is taken away before the pictures are compared.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        QImage shown;
        QImage painted;
        // Repaints reach the screen through the event loop, so both pictures are taken again on
        // each try until they agree or the time runs out.
        const bool same = QTest::qWaitFor([&] {
            shown = onScreen(window->Client());
            painted = paintedAfresh(window->Client());
            return shown == painted;
        });
        if (!same) {
            // The last pair of pictures is kept beside the test program, since the message alone
            // cannot tell where they differ.
            const QDir folder(QCoreApplication::applicationDirPath());
            shown.save(folder.filePath(QStringLiteral("structure-shown.png")));
            painted.save(folder.filePath(QStringLiteral("structure-expected.png")));
        }
        QVERIFY2(same, qPrintable(state + QStringLiteral(": the screen differs from the window painted afresh")));
        QVERIFY2(paintedAfresh(window->Chart()) == chartAsDrawn(window),
                 qPrintable(state + QStringLiteral(": the chart differs from its drawing")));
    }

private slots:
    // QTest calls this after each test, a failed one too. The desktop's state would otherwise
    // reach the next test: a message left over would spoil a check for exactly one message, and
    // the failing write set by the report test would make later saves fail.
    void cleanup()
    {
        stopProgram();
        m_frame = nullptr;
        m_graf = nullptr;
        desktop().messages.clear();
        desktop().saveAnswers.clear();
        desktop().failWrite = nullptr;
    }

    void ribbonCommand_opensTheWindowOnce()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Структура поля"));
        QCOMPARE(window->Table()->model()->rowCount(), 15);
        QCOMPARE(window->Table()->model()->columnCount(), StructureColumnCount);
        // The sample's figures before any pick is changed; the refresh test counts down from the
        // same 24 to 23.
        QCOMPARE(window->Facts().influences, std::size_t(24));
        QCOMPARE(window->Facts().rootCount, 6);
        QVERIFY(!window->SaysOutdated());
        QVERIFY(!window->RefreshButton()->isEnabled());
        QCOMPARE(window->LevelList()->count(), static_cast<int>(window->Facts().structure.levels.levels.size()));
        QCOMPARE(window->LevelList()->item(0)->text(), QStringLiteral("Уровень 1: 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15"));
        QCOMPARE(window->LoopList()->count(), static_cast<int>(window->Facts().structure.loops.cycles.size()));
        // The first problem is repeated at the end to close the loop: five problems, 3 to 7, give
        // six numbers. The loop in the facts holds each of them once.
        QCOMPARE(window->LoopList()->item(0)->text(), QStringLiteral("3 → 4 → 5 → 6 → 7 → 3"));

        // Asked again, the same window comes forward.
        clickTab(m_frame, Q(Text::GrafTitle));
        // The graph was brought to the front first, so that coming forward can be seen at all. The
        // pointer is already set and the helper returns without waiting, hence the retrying
        // compare that follows.
        QVERIFY(openFromRibbon() == window);
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), window);
        const QList<QMdiSubWindow*> windows = m_frame->TabArea()->subWindowList();
        // Counted by title among the open windows, because m_pStructure holds one pointer and
        // could not show that a second window was made.
        QCOMPARE(std::ranges::count_if(windows, [](QMdiSubWindow* w) { return w->windowTitle() == Q(Text::StructureTitle); }),
                 1);
    }

    void ribbonCommand_withoutAnalysis_says()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        CRibbonButton* element = ribbonElement(m_frame, Ids::CmdStructure, CRibbonButton::Kind::Large);
        QVERIFY(element);
        // The two commands differ without an analysis: the report's button is disabled, while the
        // window's button takes the click and answers with a message.
        QVERIFY(!ribbonElement(m_frame, Ids::CmdStructureReport, CRibbonButton::Kind::Small)->isEnabled());
        click(element, QPoint(element->width() / 2, 10));
        // Waiting for the message first makes the null check below meaningful: by then the command
        // has been carried out and has opened nothing.
        QTRY_COMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.first().text, Q(Text::NoAnalysis));
        QVERIFY(!m_frame->m_pStructure);
    }

    void graphContextMenu_opensTheWindow()
    {
        analyseFifteen();
        const QStringList items = chooseFromContextMenu(m_graf->Client(), QPoint(500, 300), Q(Text::GrafStructure));
        QVERIFY(items.contains(QStringLiteral("+") + Q(Text::GrafStructure)));
        // The window may come after the menu has closed, so its pointer is waited for before it is
        // used.
        QTRY_VERIFY(m_frame->m_pStructure);
        QCOMPARE(m_frame->TabArea()->activeSubWindow(), m_frame->m_pStructure.data());
        QCOMPARE(m_frame->m_pStructure->Table()->model()->rowCount(), 15);
    }

    // A click on a head sorts by its column, another click the other way;
    // the problems' numbers follow their rows.
    void headClick_sortsByThatColumn()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        CStructureTable* table = window->Table();
        QHeaderView* header = table->horizontalHeader();
        const int column = static_cast<int>(StructureColumn::Influences);
        // The middle of the section in the header viewport's coordinates, away from the section
        // edges, where a press would start resizing the column.
        const QPoint head(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                          header->height() / 2);
        // Reads each row's problem number and its count as shown, and compares the count with the
        // facts of that problem, so a sort that moved one column without the other is caught.
        // QCOMPARE returns without a value and cannot be used in this lambda; a mismatch gives an
        // empty vector instead, which fails the size check of 15.
        const auto values = [&] {
            std::vector<std::pair<int, int>> shown;   // (influences, problem)
            for (int row = 0; row < 15; ++row) {
                const int k = table->model()->index(row, 0).data().toInt();
                shown.emplace_back(table->model()->index(row, column).data().toInt(), k);
                if (shown.back().first != window->Facts().Micmac(k).directPower)
                    return std::vector<std::pair<int, int>>();
            }
            return shown;
        };
        // The order is read from the header's indicator after each click, so the test does not
        // depend on which way the first click sorts.
        for (int clicks = 1; clicks <= 2; ++clicks) {
            click(header->viewport(), head);
            QCOMPARE(header->sortIndicatorSection(), column);
            std::vector<std::pair<int, int>> shown = values();
            QCOMPARE(shown.size(), std::size_t(15));
            std::vector<int> counts;
            for (const auto& [count, k] : shown)
                counts.push_back(count);
            if (header->sortIndicatorOrder() == Qt::AscendingOrder)
                QVERIFY(std::ranges::is_sorted(counts));
            else
                QVERIFY(std::ranges::is_sorted(counts, std::greater<>()));
            // Equal counts throughout would pass as sorted both ways; different ends show that the
            // order was really tested.
            QVERIFY(counts.front() != counts.back());
        }
    }

    // Ctrl+C copies the selected rows with the heads, the context menu all of
    // them, as tab-separated lines a spreadsheet takes; texts whole.
    void copy_selectedRowsOrAll_asTabSeparatedText()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        CStructureTable* table = window->Table();
        // The table is not sorted yet, so row 12 is problem 13 and row 14 is problem 15. The click
        // with Shift extends the choice from the first row to the second.
        clickRow(table, 12);
        clickRow(table, 14, Qt::ShiftModifier);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QList<QStringList> rows = sheet(QApplication::clipboard()->text());
        // One line of heads and three rows.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], heads());
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(rows[i].size(), StructureColumnCount);
            const int k = 12 + i;
            QCOMPARE(rows[i][0], QString::number(k));
            // Compared with the sample's own text, so a text shortened for display would fail
            // here. The columns after it are compared with StructureCell.
            QCOMPARE(rows[i][1], FifteenProblems().problems.at(k - 1));
            for (int c = 2; c < StructureColumnCount; ++c)
                QCOMPARE(rows[i][c], QString::fromStdString(StructureCell(window->Facts(), k, StructureColumn(c))));
        }
        QCOMPARE(rows[1][static_cast<int>(StructureColumn::Root)], QStringLiteral("да"));

        // Only three rows were chosen above, so sixteen lines, the heads and fifteen problems,
        // show that this command does not go by the selection.
        const QStringList items = chooseFromContextMenu(table->viewport(), QPoint(20, 20), Q(Text::TableCopyAll));
        QCOMPARE(items, (QStringList{QStringLiteral("+") + Q(Text::TableCopy), QStringLiteral("+") + Q(Text::TableCopyAll)}));
        rows = sheet(QApplication::clipboard()->text());
        QCOMPARE(rows.size(), 16);
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(rows[k][0], QString::number(k));
    }

    void copy_quotesCellsASpreadsheetWouldSplit()
    {
        m_frame = startProgram();
        QVERIFY(m_frame);
        // One text for each character that would break the sheet apart: a line break, a tab and a
        // double quote.
        const QStringList problems{QStringLiteral("Две строки:\nвторая"), QStringLiteral("Со\tзнаком табуляции"),
                                   QStringLiteral("«Кавычки» и \"кавычки\"")};
        QVERIFY(showGraph(m_frame, problems, {CDot(1, 2, 1), CDot(3, 1, 1), CDot(3, 2, 0)}));
        m_frame->ShowStructure(m_frame);
        CStructureWindow* window = m_frame->m_pStructure;
        QVERIFY(window);
        // No row has been chosen, so the rows come from the argument and not from a selection.
        window->Table()->Copy(true);
        const QString text = QApplication::clipboard()->text();
        // The text stands between the number and the further columns, so a tab on either side
        // shows that the quotes enclose exactly one cell.
        QVERIFY(text.contains(QStringLiteral("\t\"Две строки:\nвторая\"\t")));
        QVERIFY(text.contains(QStringLiteral("\t\"Со\tзнаком табуляции\"\t")));
        // Inner double quotes are doubled and the cell is enclosed in a pair of its own, which
        // makes three at the end; the angle quotes stay as they are.
        QVERIFY(text.contains(QStringLiteral("\t\"«Кавычки» и \"\"кавычки\"\"\"\t")));
        QCOMPARE(text.count(QLatin1Char('\n')), 5);   // heads, three rows, one line break inside
    }

    // A point at either end of an axis, chosen or not, leaves the numbers of
    // the axes in sight: problem 1 drives all the others (0, the top),
    // problem 2 follows all of them (the top, 0), problem 5 stands alone at (0, 0).
    void pointsAtTheEnds_leaveTheAxisNumbersInSight_data()
    {
        // Each row runs the test below once with its size; the smaller one leaves the least room
        // between the points and the numbers.
        QTest::addColumn<QSize>("size");
        QTest::newRow("as first shown") << QSize(480, 420);
        QTest::newRow("smallest") << QSize(240, 200);
    }

    void pointsAtTheEnds_leaveTheAxisNumbersInSight()
    {
        QFETCH(QSize, size);
        // Problem 1 influences 2, 3 and 4, and problem 2 is influenced by 1, 3 and 4, so the
        // greatest count is 3 on both axes. Problems 3 and 4 have one of each and lie inside the
        // plot; 5 has no arc.
        const std::vector<CDot> dots{{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {3, 2, 1}, {4, 2, 1}};
        const CStructureFacts facts =
            StructureFactsOf({"Первая", "Вторая", "Третья", "Четвёртая", "Пятая"}, dots);
        const CStructureChartDrawing drawing(facts, false, size, QApplication::font(), Qt::white);
        const QRect plot = drawing.Plot();
        // Dependence runs to the right and influence upwards: (0, 3) is the top left corner, (3,
        // 0) the bottom right one and (0, 0) the bottom left one.
        QCOMPARE(drawing.Centre(1), plot.topLeft());
        QCOMPARE(drawing.Centre(2), plot.bottomRight());
        QCOMPARE(drawing.Centre(5), plot.bottomLeft());
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        // Problem 1 is drawn as chosen, so its ring is there. The highlight is light on purpose:
        // its grey value of about 208 is well above the limit of 128 and is not taken for a
        // number's ink.
        drawing.Draw(painter, 1, QColor(200, 200, 255));
        // Painting has to be finished before the pixels are read.
        painter.end();
        // The numbers at both ends of both axes, which lie nearest to the points in the corners.
        for (double value : {0.0, drawing.Top()}) {
            for (Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
                const QRect label = drawing.TickLabel(value, axis);
                for (int k : {1, 2, 5}) {
                    // The ring of a chosen point: 15 pixels round its centre, 3 wide.
                    const QRect point(drawing.Centre(k) - QPoint(17, 17), QSize(35, 35));
                    // A ring 3 wide at 15 pixels reaches 16.5 from the centre, rounded up to 17 on
                    // each side; with the centre pixel that makes the square of 35.
                    QVERIFY2(!point.intersects(label), qPrintable(QStringLiteral("problem %1").arg(k)));
                }
                // The number is drawn there.
                int ink = 0;
                // Without this a number that was left out, or drawn elsewhere, would pass the
                // check above. Dark pixels within the label's rectangle are counted, and one is
                // enough.
                for (int y = label.top(); y <= label.bottom(); ++y) {
                    for (int x = label.left(); x <= label.right(); ++x)
                        ink += qGray(image.pixel(x, y)) < 128;
                }
                QVERIFY(ink > 0);
            }
        }
    }

    // A click on a point chooses its problem in the table and on the graph;
    // the arrow keys choose the next; a click beside the points ends it.
    void chartClick_selectsRowAndVertex()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        CStructureChart* chart = window->Chart();
        // 13 drives the field: nothing points at it, so no other point covers it.
        QCOMPARE(window->Facts().Micmac(13).directDependence, 0);
        click(chart, chart->Drawing().Centre(13));
        QCOMPARE(chart->Selected(), 13);
        QCOMPARE(window->Table()->CurrentProblem(), 13);
        // The row is chosen as well as current, and it is the only one.
        QCOMPARE(window->Table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(m_graf->Selected(), 13);
        const QImage image = paintedAfresh(chart);
        const QRgb ring = chart->palette().color(QPalette::Highlight).rgb();
        // The ring lies 15 pixels from the centre, so a pixel straight above it has to be near the
        // highlight colour.
        QVERIFY(colourNear(image, chart->Drawing().Centre(13) + QPoint(0, -15), ring));
        // Root problems are red points, the others white, where no later point covers them.
        const CStructureChartDrawing drawing = chart->Drawing();
        for (int k = 1; k <= 15; ++k) {
            const QPoint centre = drawing.Centre(k);
            bool covered = false;
            // Points are drawn in the order of their numbers, so only a later one can hide this
            // one. With centres less than 22 pixels apart the point counts as covered and is
            // skipped, since its pixel might belong to the other.
            for (int later = k + 1; later <= 15; ++later)
                covered = covered || QLineF(centre, drawing.Centre(later)).length() < 22;
            // Problem 13 is left out because it is the chosen one and is drawn differently from
            // the rest. The pixel read lies 8 above the centre, inside the point.
            if (!covered && k != 13)
                QCOMPARE(image.pixel(centre + QPoint(0, -8)), window->Facts().IsRoot(k) ? Red : qRgb(255, 255, 255));
        }

        // The keys go by problem number and not by place on the chart: Right leads from 13 to 14,
        // Home to 1.
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(chart->Selected(), 14);
        QCOMPARE(window->Table()->CurrentProblem(), 14);
        QCOMPARE(m_graf->Selected(), 14);
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(m_graf->Selected(), 1);

        // The tooltip tells what the vertex's does, and the indirect values and the class.
        QTest::mouseMove(chart, chart->Drawing().Centre(13) + QPoint(3, 3));
        // The event is sent by hand, so the test need not wait for the delay before a tooltip. The
        // place is 3 pixels off the centre in both directions: the whole point has to answer, not
        // its middle alone.
        QHelpEvent help(QEvent::ToolTip, chart->Drawing().Centre(13) + QPoint(3, 3),
                        chart->mapToGlobal(chart->Drawing().Centre(13) + QPoint(3, 3)));
        QApplication::sendEvent(chart, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString tip = tipLines();
        QVERIFY2(tip.startsWith(QStringLiteral("Проблема 13\nОтсутствие стратегии развития")), qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("Корневая проблема")), qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("Класс: движущая")), qPrintable(tip));

        // A row of the table chooses its problem too.
        clickRow(window->Table(), 4);
        // The chart is compared with the table's current problem and not with a fixed number, so
        // the check holds for any order of the rows.
        QCOMPARE(chart->Selected(), window->Table()->CurrentProblem());
        QCOMPARE(m_graf->Selected(), chart->Selected());

        // This click has to miss the points. The top right corner stands for much influence and
        // much dependence at once, and no problem of the sample lies there.
        click(chart, QPoint(chart->width() - 30, 30));
        QCOMPARE(chart->Selected(), 0);
        QCOMPARE(m_graf->Selected(), 0);
    }

    // A loop chosen in the list is drawn on the graph as a selection's ties
    // are: its arcs wide, the others faded.
    void loopClick_emphasisesItOnTheGraph()
    {
        analyseFifteen();
        // Taken before a loop is chosen, as the measure for which arcs grow wide and which fade.
        const QImage plain = paintedAfresh(m_graf->Client());
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        showPart(window, 1);
        const std::vector<int>& loop = window->Facts().structure.loops.cycles.at(0);
        clickRow(window->LoopList(), 0);
        // The remainder closes the loop: 3, 4, 5, 6, 7 give (3, 4), (4, 5), (5, 6), (6, 7) and (7,
        // 3). Sorting serves the compare with the graph's own list and the binary search further
        // down.
        std::vector<std::pair<int, int>> arcs;
        for (std::size_t i = 0; i < loop.size(); ++i)
            arcs.emplace_back(loop[i], loop[(i + 1) % loop.size()]);
        std::ranges::sort(arcs);
        QVERIFY(m_graf->EmphasisedArcs() == arcs);

        clickTab(m_frame, Q(Text::GrafTitle));
        QImage shown;
        // The picture is assigned within the condition, so after the wait it holds the very screen
        // that matched.
        QTRY_VERIFY((shown = onScreen(m_graf->Client())) == paintedAfresh(m_graf->Client()));
        const std::vector<CPoint> points = m_graf->Points();
        const COutDegrees degrees(graphDots(m_frame), 15);
        int checked = 0;
        for (const CDot& dot : graphDots(m_frame)) {
            // A place on the arc where its ink can be judged by itself. A null point means that
            // none was found, and the arc is skipped.
            const QPoint free = freePointOn(points[std::size_t(dot.m_nFirst - 1)], points[std::size_t(dot.m_nSecond - 1)],
                                            points);
            if (free.isNull())
                continue;
            // The colour follows the problem the arc starts from.
            const QRgb colour = degrees.IsRootProblem(dot.m_nFirst) ? Red : Black;
            const QString arc = QStringLiteral("arc %1 -> %2").arg(dot.m_nFirst).arg(dot.m_nSecond);
            // An arc of the loop must show more ink of its colour than before. Any other arc is
            // counted if its ink was there and is gone, but does not fail the test if some is
            // left.
            if (std::ranges::binary_search(arcs, std::pair(dot.m_nFirst, dot.m_nSecond))) {
                QVERIFY2(inkAround(shown, free, colour) > inkAround(plain, free, colour), qPrintable(arc));
                ++checked;
            } else if (inkAround(plain, free, colour) > 0 && inkAround(shown, free, colour) == 0) {
                ++checked;
            }
        }
        // Arcs may be skipped above, so a least number makes sure that the comparison did not run
        // empty.
        QVERIFY(checked >= 10);

        // A click beside the vertices ends it; a double click on a loop brings the graph.
        click(m_graf->Client(), QPoint(60, 400));
        QVERIFY(m_graf->EmphasisedArcs().empty());
        // The window still shows the page with the loops, so the list can be double-clicked
        // straight away.
        clickTab(m_frame, Q(Text::StructureTitle));
        doubleClick(window->LoopList()->viewport(),
                    window->LoopList()->visualItemRect(window->LoopList()->item(1)).center());
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), m_graf);
        // A closed loop has as many arcs as problems.
        QCOMPARE(m_graf->EmphasisedArcs().size(), window->Facts().structure.loops.cycles.at(1).size());
    }

    // «Упорядочить по уровням» places the graph by levels as one step of
    // the undo stack.
    void arrangeByLevels_oneUndoStep()
    {
        analyseFifteen();
        // Kept to show that undoing brings back these very places.
        const std::vector<CPoint> before = m_graf->Points();
        QUndoStack& stack = m_frame->Document().UndoStack();
        const int steps = stack.count();
        chooseFromContextMenu(m_graf->Client(), QPoint(500, 300), Q(Text::GrafArrangeLevels));
        const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(graphDots(m_frame), 15);
        // The same calculation made outside the window, from the graph's dots and the size of its
        // client; a client of another size would give other places.
        const std::vector<CPoint> expected =
            ArrangeByLevels(PartitionLevels(CReachability(matrix)), matrix,
                            PlacementBand(m_graf->Client()->width(), m_graf->Client()->height()));
        // The graph window and the field in the model have to agree, or a later save or undo would
        // work with other places than those on the screen.
        QVERIFY(m_graf->Points() == expected);
        QVERIFY(m_frame->Model().Field().graph->positions == expected);
        QCOMPARE(stack.count(), steps + 1);
        QCOMPARE(stack.undoText(), Q(Text::StepArrangeLevels));
        // Level 1, the outcomes, on the top row; 13, the deepest cause, at the bottom.
        QVERIFY(expected[12].y > expected[0].y);
        QTRY_VERIFY(onScreen(m_graf->Client()) == paintedAfresh(m_graf->Client()));

        stack.undo();
        QVERIFY(m_graf->Points() == before);
        stack.redo();
        QVERIFY(m_graf->Points() == expected);
    }

    // The button and the ribbon's command write one page through the desktop.
    void report_savedAsOnePage()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        const QString path = scratch(QStringLiteral("structure.html"));
        // The path the simulated save dialog will answer with; it has to be set before the click.
        desktop().saveAnswers = {path};
        click(window->ReportButton());
        QCOMPARE(desktop().saveSuffix, QStringLiteral("html"));
        QCOMPARE(desktop().saveFilters.first(), QStringLiteral("Страница HTML (*.html)"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        const QString page = QString::fromUtf8(bytes);
        // Decoding puts a replacement character in place of invalid bytes and drops a byte order
        // mark, so bytes that survive the round trip are valid UTF-8 without a mark.
        QCOMPARE(page.toUtf8(), bytes);
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(page.contains(QStringLiteral("@page { size: A4;")));
        // Makes a browser repeat the heads of a table on each printed page it runs over.
        QVERIFY(page.contains(QStringLiteral("thead { display: table-header-group; }")));
        QCOMPARE(page.count(QStringLiteral("<thead>")), 2);
        for (const QString& problem : FifteenProblems().problems)
            QVERIFY(page.contains(QStringLiteral("<td class=\"t\">") + problem + QStringLiteral("</td>")));
        QVERIFY(page.contains(QStringLiteral("<li>3 → 4 → 5 → 6 → 7 → 3</li>")));
        QVERIFY(page.contains(QStringLiteral("<tr><td class=\"n\">1</td><td>1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15</td></tr>")));
        // Both charts inside the page, as PNG pictures.
        static const QRegularExpression picture(QStringLiteral("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
        int pictures = 0;
        // Each picture is decoded again, so text that only looks like a PNG would give an empty
        // image and fail the size check.
        for (const QRegularExpressionMatch& match : picture.globalMatch(page)) {
            const QImage image = QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG");
            QCOMPARE(image.size(), QSize(640, 560));
            ++pictures;
        }
        QCOMPARE(pictures, 2);
        // The page is what the report text makes of the window's facts and charts.
        const auto chart = [&](bool indirect) {
            // The font is the chart's own: another one would change the drawn letters and with
            // them the bytes of the picture.
            return CStructureChart::Png(window->Facts(), indirect, QSize(640, 560), window->Chart()->font())
                .toBase64()
                .toStdString();
        };
        // Compared byte for byte, with the direct chart before the indirect one; facts, size and
        // font all have to be the same on both sides.
        QCOMPARE(bytes, QByteArray::fromStdString(StructureReportPage(window->Facts(), {chart(false), chart(true)})));

        // The ribbon's command, while the window is in front; a failed write says so.
        CRibbonButton* command = ribbonElement(m_frame, Ids::CmdStructureReport, CRibbonButton::Kind::Small);
        QVERIFY(command && command->isEnabled());
        desktop().saveAnswers = {path};
        // Every write fails from here on, whatever the path; cleanup takes this back.
        desktop().failWrite = [](const QString&) { return true; };
        click(command);
        // Exactly one message also shows that the successful save before it gave none.
        QTRY_COMPARE(desktop().messages.size(), 1);
        QCOMPARE(desktop().messages.first().text, Q(Text::StructureReportWriteFailed).arg(path));
        // The page saved first is still there at its full length: a failed write must not cut it
        // short.
        QVERIFY(QFile(path).size() == bytes.size());
        clickTab(m_frame, Q(Text::GrafTitle));
        // The command goes with the window in front, so bringing the graph forward disables it.
        QTRY_VERIFY(!command->isEnabled());
    }

    // A pick changed after the analysis, and an analysis undone: the window
    // says it is out of date until «Обновить».
    void fieldChanged_noticeUntilRefreshed()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        CDependTable* table = m_frame->m_pDependTable;
        table->ActivateFrame();
        QVERIFY(pickCell(table, 2, 1, 0));   // 1 no longer influences 2
        QVERIFY(window->SaysOutdated());
        QVERIFY(window->RefreshButton()->isEnabled());
        // The facts stay those of the last analysis; the window gives notice of a change but does
        // not calculate by itself.
        QCOMPARE(window->Facts().influences, std::size_t(24));

        window->ActivateFrame();
        click(window->RefreshButton());
        // Refreshing analyses the table anew and must still leave this window in front, not the
        // graph.
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), window);
        QVERIFY(!window->SaysOutdated());
        QVERIFY(!window->RefreshButton()->isEnabled());
        QCOMPARE(window->Facts().influences, std::size_t(23));
        // As many dots as there are pairs of problems, 15 * 14 / 2 = 105, so the pick taken away
        // shows in the influences, 24 down to 23, and not here.
        QCOMPARE(graphDots(m_frame).size(), std::size_t(105));

        // Undoing the new analysis brings the old graph back, which the window no longer shows.
        m_frame->Document().UndoStack().undo();
        QVERIFY(window->SaysOutdated());
        // Refreshing now only computes again: the graph is that of the table.
        m_frame->Document().UndoStack().undo();   // the pick back
        QVERIFY(window->SaysOutdated());
        click(window->RefreshButton());
        QVERIFY(!window->SaysOutdated());
        // Back at the first figure, since the pick is in place again.
        QCOMPARE(window->Facts().influences, std::size_t(24));
    }

    // What the screen shows is what the window paints, and the chart is its
    // drawing, also after the window was behind another and in either mode.
    void pixels_chartAndTable_alsoShownAgain()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        verifyOnScreen(window, QStringLiteral("first shown"));
        // The click also gives the chart the focus, which verifyOnScreen takes away before
        // comparing.
        click(window->Chart(), window->Chart()->Drawing().Centre(13));
        verifyOnScreen(window, QStringLiteral("a problem chosen"));
        clickTab(m_frame, Q(Text::GrafTitle));
        // Waiting until the graph is really in front makes sure that the structure window was
        // hidden and has to be painted again.
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), m_graf);
        clickTab(m_frame, Q(Text::StructureTitle));
        QTRY_COMPARE(m_frame->TabArea()->activeSubWindow(), window);
        verifyOnScreen(window, QStringLiteral("shown again"));
        click(window->IndirectSwitch());
        QVERIFY(window->Chart()->Indirect());
        verifyOnScreen(window, QStringLiteral("indirect"));
        // Hidden a second time, now in indirect mode, to show that the mode outlasts the change of
        // windows.
        clickTab(m_frame, Q(Text::DependTableTitle));
        clickTab(m_frame, Q(Text::StructureTitle));
        verifyOnScreen(window, QStringLiteral("indirect shown again"));
    }

    // Every part has a name for screen readers and the keyboard reaches it.
    void keyboard_reachesEveryPart()
    {
        analyseFifteen();
        CStructureWindow* window = openFromRibbon();
        QVERIFY(window);
        // A fixed start for the chain of Tab keys.
        window->ReportButton()->setFocus();
        QStringList chain;
        for (int step = 0; step < 6; ++step) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            chain.append(focus->objectName());
            // Buttons and tab bars may go without a name of their own, because screen readers can
            // read their text.
            QVERIFY2(!focus->accessibleName().isEmpty() || qobject_cast<QAbstractButton*>(focus) ||
                         qobject_cast<QTabBar*>(focus),
                     qPrintable(chain.last()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The two radio buttons are one stop, as Tab enters such a group only once. The name of
        // the tab bar is the one Qt gives it inside a QTabWidget.
        QCOMPARE(chain, (QStringList{QStringLiteral("saveReport"), QStringLiteral("direct"), QStringLiteral("saveChart"),
                                     QStringLiteral("structureChart"), QStringLiteral("qt_tabwidget_tabbar"),
                                     QStringLiteral("structureTable")}));
        // The switch is a pair of radio buttons: an arrow key turns it.
        window->findChild<QRadioButton*>(QStringLiteral("direct"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(window->IndirectSwitch()->isChecked());
        QVERIFY(window->Chart()->Indirect());
        // The lists of loops and levels lie on other pages than the table and are not met by the
        // Tab keys above, so the names are checked here directly.
        for (QWidget* part : {static_cast<QWidget*>(window->Chart()), static_cast<QWidget*>(window->Table()),
                              static_cast<QWidget*>(window->LoopList()), static_cast<QWidget*>(window->LevelList()),
                              static_cast<QWidget*>(window->Parts())})
            QVERIFY(!part->accessibleName().isEmpty());
    }
};

// The moc output is included below because a class with Q_OBJECT is declared in this source file;
// without it the class's meta-object would be missing when linking.
SNARLWISE_TEST_MAIN(StructureWindowTest)
#include "tst_structurewindow.moc"
