#include "testsupport.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "shell/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"
#include "windows/workwindow.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace {

// A pick in the dependency table: the cell of a row and a column, and the item chosen.
struct CellPick {
    int row;
    int column;
    int item;
};

const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

QStringList problemList(int count)
{
    QStringList problems;
    for (int k = 1; k <= count; ++k)
        problems.append(QStringLiteral("problem %1").arg(k));
    return problems;
}

void setProblemCount(CMainFrame* frame, int count)
{
    takeOverProblems(frame, problemList(count));
}

// A graph window for the entries, as an opened field shows it.
CGraf* openGraf(CMainFrame* frame, int problemCount, const std::vector<CDot>& dots)
{
    return showGraph(frame, problemList(problemCount), dots);
}

QImage paint(CGraf* graf)
{
    return graf->Client()->grab().toImage();
}

QRgb windowColour(CGraf* graf)
{
    return graf->palette().color(QPalette::Base).rgb();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<CellPick>)

class GrafTest : public QObject {
    Q_OBJECT
private:
    CMainFrame* m_pFrame = nullptr;

private slots:
    void init()
    {
        m_pFrame = startProgram();
        QVERIFY(m_pFrame);
        QVERIFY2(sizeWorkClients(m_pFrame, QSize(1000, 700)), "the work window client could not be made 1000 x 700");
    }
    void cleanup()
    {
        stopProgram();
        desktop().messages.clear();
        desktop().browserOpened.clear();
        desktop().saveAnswers.clear();
        desktop().failWrite = nullptr;
    }

    void paint_rootProblemsAndTheirArcsInRed_data()
    {
        QTest::addColumn<int>("problemCount");
        QTest::addColumn<std::vector<CellPick>>("picks");
        QTest::addColumn<QList<int>>("roots");
        const int right = 1;
        const int left = 2;
        QTest::newRow("one problem, no arc") << 1 << std::vector<CellPick>{} << QList<int>{};
        QTest::newRow("no influence") << 3 << std::vector<CellPick>{} << QList<int>{};
        QTest::newRow("problem 2 drives 1 and 3")
            << 3 << std::vector<CellPick>{{2, 1, right}, {3, 2, left}} << QList<int>{2};
        QTest::newRow("out-degrees 3, 2, 1, 0: black arc beside red ones")
            << 4
            << std::vector<CellPick>{{2, 1, left}, {3, 1, left}, {3, 2, left}, {4, 1, left}, {4, 2, left}, {4, 3, left}}
            << QList<int>{1, 2};
    }

    void paint_rootProblemsAndTheirArcsInRed()
    {
        QFETCH(int, problemCount);
        QFETCH(std::vector<CellPick>, picks);
        QFETCH(QList<int>, roots);
        setProblemCount(m_pFrame, problemCount);
        m_pFrame->OpenDependTable();
        CDependTable* table = m_pFrame->m_pDependTable;
        QVERIFY(table);
        for (const CellPick& cell : picks)
            QVERIFY2(pickCell(table, cell.row, cell.column, cell.item), qPrintable(QStringLiteral("pick in row %1, column %2").arg(cell.row).arg(cell.column)));
        click(table->findChild<CMyButton*>(QStringLiteral("ANALYSE")));
        CGraf* graf = m_pFrame->m_pGraf;
        QVERIFY(graf);
        const std::vector<CDot> dots = graphDots(m_pFrame);
        const QImage image = paint(graf);
        const std::vector<CPoint>& points = graf->Points();
        QCOMPARE(points.size(), std::size_t(problemCount));

        for (int k = 1; k <= problemCount; ++k) {
            const QPoint centre = at(points[std::size_t(k - 1)]);
            const QRgb fill = roots.contains(k) ? Red : windowColour(graf);
            // Beside the number, and behind it where the glyph leaves room.
            QVERIFY2(image.pixel(centre + QPoint(-7, 0)) == fill, qPrintable(QStringLiteral("fill of vertex %1").arg(k)));
            QVERIFY2(image.pixel(centre + QPoint(0, -7)) == fill,
                     qPrintable(QStringLiteral("number background of vertex %1").arg(k)));
            QVERIFY2(colourNear(image, centre + QPoint(0, -12), Black),
                     qPrintable(QStringLiteral("outline of vertex %1").arg(k)));
        }
        for (auto dot = dots.begin(); dot != dots.end(); ++dot) {
            if (dot->m_nFlag == 0)
                continue;
            const QRgb colour = roots.contains(dot->m_nFirst) ? Red : Black;
            const CPoint from = points[std::size_t(dot->m_nFirst - 1)];
            const CPoint to = points[std::size_t(dot->m_nSecond - 1)];
            const QString arc = QStringLiteral("arc %1 -> %2").arg(dot->m_nFirst).arg(dot->m_nSecond);
            const QPoint onArc = freePointOn(from, to, points);
            QVERIFY2(!onArc.isNull(), qPrintable(arc + QStringLiteral(" lies under vertices")));
            QVERIFY2(colourNear(image, onArc, colour), qPrintable(arc));
            // A later arc into the same vertex from nearly the same side covers this mark.
            const QPoint mark = at(ArcGeometry(from, to).markCentre);
            const bool covered = std::any_of(dot + 1, dots.end(), [&](const CDot& later) {
                return later.m_nFlag != 0 && later.m_nSecond == dot->m_nSecond
                    && QLineF(mark, at(ArcGeometry(points[std::size_t(later.m_nFirst - 1)], to).markCentre)).length() < 10;
            });
            if (!covered)
                QVERIFY2(colourNear(image, mark, colour), qPrintable(arc + QStringLiteral(" mark")));
        }
    }

    void buttons_placedByWidth_resizeMovesOnlyReportAndSave()
    {
        CGraf* graf = openGraf(m_pFrame, 3, {});
        QVERIFY(graf);
        QCOMPARE(button(graf, "TAB_SWITCH")->geometry(), QRect(5, 5, 195, 20));
        QCOMPARE(button(graf, "REPORT")->geometry(), QRect(500, 120, 130, 20));
        QCOMPARE(button(graf, "SAVE_FOR_PRINT")->geometry(), QRect(650, 120, 130, 20));
        QCOMPARE(button(graf, "SAVE_FOR_PRINT"), graf->m_pBtnSave);
        QCOMPARE(button(graf, "TAB_SWITCH")->text(), Q(Text::BtnSwitch));
        QCOMPARE(button(graf, "REPORT")->text(), Q(Text::BtnReport));
        QCOMPARE(graf->m_pBtnSave->text(), Q(Text::BtnSaveForPrint));
        QVERIFY(button(graf, "REPORT")->isEnabled());
        QVERIFY(!graf->m_pBtnSave->isEnabled());
        paint(graf);
        QCOMPARE(graf->m_rcGraphArea, QRect(200, 0, 600, 700));
        const std::vector<CPoint> placed = graf->Points();

        m_pFrame->resize(m_pFrame->size() + QSize(201, -100));
        QTRY_COMPARE(graf->Client()->size(), QSize(1201, 600));
        QCOMPARE(button(graf, "TAB_SWITCH")->geometry(), QRect(5, 5, 195, 20));
        QCOMPARE(button(graf, "REPORT")->geometry(), QRect(600, 120, 130, 20));
        QCOMPARE(button(graf, "SAVE_FOR_PRINT")->geometry(), QRect(750, 120, 130, 20));
        paint(graf);
        QCOMPARE(graf->m_rcGraphArea, QRect(300, 0, 600, 600));
        // The vertices go with the graph area; the field keeps their places.
        std::vector<CPoint> moved = placed;
        for (CPoint& point : moved)
            point.x += 100;
        QVERIFY(graf->Points() == moved);
        QVERIFY(m_pFrame->Model().Field().graph->positions == placed);
    }

    void resizedWindow_pictureMenuAndDragAgreeWithTheVertices_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("wider and taller") << QSize(1400, 900);
        QTest::newRow("narrower") << QSize(800, 700);
        QTest::newRow("one pixel wider") << QSize(1003, 700);
    }

    void resizedWindow_pictureMenuAndDragAgreeWithTheVertices()
    {
        QFETCH(QSize, client);
        // Problems 1 and 4 drive the others: red.
        CGraf* graf = openGraf(m_pFrame, 6, {{1, 2, 1}, {1, 3, 1}, {4, 5, 1}, {4, 6, 1}, {2, 3, 1}});
        QVERIFY(graf);
        paint(graf);
        const std::vector<CPoint> placed = m_pFrame->Model().Field().graph->positions;
        QCOMPARE(placed.size(), std::size_t(6));
        m_pFrame->resize(m_pFrame->size() + client - graf->Client()->size());
        QTRY_COMPARE(graf->Client()->size(), client);

        click(button(graf, "REPORT"));
        QCOMPARE(desktop().browserOpened.size(), 1);
        const QImage picture(QDir(desktop().tempFolder()).filePath(QStringLiteral("screenshot.png")));
        QCOMPARE(picture.size(), QSize(596, client.height() - 202));
        const QPoint pictureCorner(client.width() / 2 - 300, 200);
        const QImage window = paint(graf);
        for (int k = 1; k <= 6; ++k) {
            const QPoint centre = at(graf->Points()[std::size_t(k - 1)]);
            // The band reaches two rows below the picture: a circle's left, top and right.
            for (const QPoint side : {QPoint(-12, 0), QPoint(0, -12), QPoint(12, 0)}) {
                const QPoint point = centre + side - pictureCorner;
                QVERIFY2(picture.rect().contains(point) && colourNear(picture, point, Black),
                         qPrintable(QStringLiteral("vertex %1 at %2, %3 not whole in the picture")
                                        .arg(k).arg(centre.x()).arg(centre.y())));
                QVERIFY(colourNear(window, centre + side, Black));
            }
            const QRgb fill = k == 1 || k == 4 ? Red : windowColour(graf);
            QCOMPARE(picture.pixel(centre - pictureCorner + QPoint(-7, 0)), fill);
            QCOMPARE(window.pixel(centre + QPoint(-7, 0)), fill);
        }
        // The field keeps the places; only the window shows them moved with the area.
        QVERIFY(m_pFrame->Model().Field().graph->positions == placed);

        // The leftmost vertex answers the pointer where it is drawn.
        const auto leftmost = std::min_element(graf->Points().begin(), graf->Points().end(),
                                               [](CPoint a, CPoint b) { return a.x < b.x; });
        const std::size_t k = std::size_t(leftmost - graf->Points().begin());
        const QPoint from = at(*leftmost);
        QVERIFY(!chooseFromContextMenu(graf->Client(), from, QString()).isEmpty());
        // A short way into the band, away from its edges.
        const QPoint way(20, placed[k].y > 400 ? -16 : 16);
        QTest::mousePress(graf->Client(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(graf->Client(), from + way * step / 4);
        QTest::mouseRelease(graf->Client(), Qt::LeftButton, Qt::NoModifier, from + way);
        QCOMPARE(at(graf->Points()[k]), from + way);
        QCOMPARE(m_pFrame->Model().Field().graph->positions[k], (CPoint{placed[k].x + way.x(), placed[k].y + way.y()}));
    }

    void legend_cutToItsBox()
    {
        QVERIFY(sizeWorkClients(m_pFrame, QSize(300, 400)));
        CGraf* graf = openGraf(m_pFrame, 0, {});
        QVERIFY(graf);
        const QImage image = paint(graf);
        // Its lines are wider than the window: centred, they would reach x = 0.
        bool inked = false;
        for (int y = 50; y < 150; ++y) {
            for (int x = 0; x < 10; ++x)
                QVERIFY2(image.pixel(x, y) == windowColour(graf), qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
            for (int x = 10; x < 300 && !inked; ++x)
                inked = image.pixel(x, y) == Black;
        }
        QVERIFY(inked);
    }

    void newGraph_startsWithSaveDisabled()
    {
        setProblemCount(m_pFrame, 3);
        m_pFrame->OpenDependTable();
        m_pFrame->Analyse();
        QVERIFY(m_pFrame->m_pGraf);
        m_pFrame->m_pGraf->m_pBtnSave->setEnabled(true);
        m_pFrame->Analyse();
        QVERIFY(m_pFrame->m_pGraf);
        QVERIFY(!m_pFrame->m_pGraf->m_pBtnSave->isEnabled());
    }

    void close_clearsRecordAndKeepsDots()
    {
        setProblemCount(m_pFrame, 3);
        m_pFrame->OpenDependTable();
        m_pFrame->Analyse();
        const std::vector<CDot> collected = graphDots(m_pFrame);
        QCOMPARE(collected.size(), std::size_t(3));
        QVERIFY(m_pFrame->m_pGraf->close());
        settle();
        QVERIFY(!m_pFrame->m_pGraf);
        QVERIFY(graphDots(m_pFrame) == collected);
        QCOMPARE(m_pFrame->TabArea()->subWindowList().size(), 1);
    }

    void tabSwitch_bringsEntryWindowForward()
    {
        QVERIFY(m_pFrame->CreateNewChild(new CProblemEnteR(*m_pFrame, m_pFrame->Document()), Q(Text::ProblemEnterTitle)));
        CGraf* graf = openGraf(m_pFrame, 2, {});
        QVERIFY(graf);
        graf->ActivateFrame();
        click(button(graf, "TAB_SWITCH"));
        QCOMPARE(m_pFrame->TabArea()->activeSubWindow(), m_pFrame->m_pProblemEnter);
    }

    void problemAdded_analysedAgain_placedAtNextPaint_oldVerticesStay()
    {
        setProblemCount(m_pFrame, 2);
        m_pFrame->OpenDependTable();
        QVERIFY(pickCell(m_pFrame->m_pDependTable, 2, 1, 1));
        m_pFrame->Analyse();
        QPointer<CGraf> graf = m_pFrame->m_pGraf;
        QVERIFY(graf);
        paint(graf);
        const std::vector<CPoint> before = graf->Points();
        QCOMPARE(before.size(), std::size_t(2));
        CFieldModel& model = m_pFrame->Model();
        const CProblemField longer = FieldEdits::TakeOverForTable(FieldEdits::Finish(FieldEdits::AddProblem(model.Field())));
        m_pFrame->Document().Push(new CPartsCommand(model, QStringLiteral("TABLE"),
                                         CFieldModel::Committed | CFieldModel::Entry | CFieldModel::Table,
                                         model.Field(), longer));
        // The graph still shows the analysis, and says it is older than the table.
        QVERIFY(graf);
        QCOMPARE(graf->Points().size(), std::size_t(2));
        QVERIFY(graf->SaysOutdated());
        doubleClickStage(m_pFrame, 2);
        graf = m_pFrame->m_pGraf;
        QVERIFY(graf);
        QVERIFY(!graf->SaysOutdated());
        const QImage image = paint(graf);
        const std::vector<CPoint>& after = graf->Points();
        QCOMPARE(after.size(), std::size_t(3));
        QVERIFY(std::equal(before.begin(), before.end(), after.begin()));
        QVERIFY(colourNear(image, at(after[2]) + QPoint(0, -12), Black));
        QCOMPARE(image.pixel(at(after[1]) + QPoint(-7, 0)), Red);
    }

    // A list of influences that names problems the graph does not have draws only its own.
    void entriesOfMissingProblems_skipped()
    {
        CGraf* graf = openGraf(m_pFrame, 1, {{2, 1, 1}, {3, 1, 0}, {2, 3, 1}});
        QVERIFY(graf);
        const QImage image = paint(graf);
        QCOMPARE(graf->Points().size(), std::size_t(1));
        const QPoint one = at(graf->Points().front());
        QVERIFY(colourNear(image, one + QPoint(0, -12), Black));
        // Below the buttons only vertex 1 is drawn.
        for (int y = 150; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (QLineF(QPoint(x, y), one).length() > 14)
                    QVERIFY2(image.pixel(x, y) == windowColour(graf), qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
            }
        }
    }

    void report_enablesSaveOnlyOncePageWritten_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("page written") << true;
        QTest::newRow("page cannot be written") << false;
    }

    void report_enablesSaveOnlyOncePageWritten()
    {
        QFETCH(bool, writable);
        CGraf* graf = openGraf(m_pFrame, 3, {{2, 1, 1}, {3, 1, 0}, {2, 3, 1}});
        QVERIFY(graf);
        QTRY_VERIFY(!graf->m_rcGraphArea.isNull());
        if (!writable)
            desktop().failWrite = [](const QString& path) { return path.endsWith(QLatin1String("Report.htm")); };
        click(button(graf, "REPORT"));
        QCOMPARE(graf->m_pBtnSave->isEnabled(), writable);
        QCOMPARE(desktop().browserOpened.size(), writable ? 1 : 0);
        if (!writable)
            return;

        const QString page = QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("field.htm"));
        desktop().saveAnswers = {page};
        click(graf->m_pBtnSave);
        QVERIFY(QFile::exists(page));
        QVERIFY(QFile::exists(QDir(qEnvironmentVariable("TMPDIR")).filePath(QStringLiteral("field_graf.png"))));
    }
};

SNARLWISE_TEST_MAIN(GrafTest)
#include "tst_graf.moc"
