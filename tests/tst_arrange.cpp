/*
 * Checks the arrangement of a graph's vertices by measuring the result instead of comparing fixed
 * places. MeasureLayout counts crossings, overlapping circles and arcs running through circles,
 * and is itself tested first on small drawings with known counts. PlacementBand gives the area in
 * which vertices may stand, and ClampToBand serves as the test for being inside it.
 * ArrangeVertices is then run on hand-made and generated fields, and its layouts are judged by
 * those measures, partly against the places PlaceVertices takes from the random sequence.
 */
#include "analysis/arrange.h"
#include "analysis/layout.h"
#include "analysis/layoutquality.h"
#include "analysis/randomsequence.h"
#include "randomfield.h"

#include <QtTest>

#include <algorithm>
#include <vector>

using Dots = std::vector<CDot>;
using Points = std::vector<CPoint>;

Q_DECLARE_METATYPE(Dots)
Q_DECLARE_METATYPE(CPoint)

namespace {

// Used in failure messages, so that a bad layout can be rebuilt from its coordinates.
QByteArray Describe(const Points& points)
{
    QByteArray text;
    for (const CPoint& p : points)
        text += "(" + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ") ";
    return text;
}

// Influences given as (influencing, influenced).
Dots Influences(std::initializer_list<std::pair<int, int>> pairs)
{
    Dots dots;
    for (const auto& [from, to] : pairs)
        dots.emplace_back(from, to, 1);
    return dots;
}

// Problem 1 influences each of the others, n - 1 arcs meeting at one vertex. Such a graph can be
// drawn without a crossing.
Dots Star(int n)
{
    Dots dots;
    for (int k = 2; k <= n; ++k)
        dots.emplace_back(1, k, 1);
    return dots;
}

// A chain of n - 1 arcs, each problem influencing the next; one problem gives none.
Dots Path(int n)
{
    Dots dots;
    for (int k = 1; k < n; ++k)
        dots.emplace_back(k, k + 1, 1);
    return dots;
}

// The fifteen problems of a small firm that the graph window's tests show.
Dots Firm()
{
    // The field contains a cycle, 1, 2, 3, 4, 5, 6 and back to 1, so no layout can make all its
    // arcs run downward.
    return Influences({{13, 12}, {13, 7}, {13, 8}, {12, 4}, {12, 10}, {6, 1}, {6, 7}, {6, 8}, {1, 2}, {1, 15},
                       {2, 3}, {3, 4}, {3, 11}, {7, 3}, {8, 9}, {9, 4}, {10, 14}, {10, 15}, {15, 2}, {14, 2},
                       {4, 5}, {5, 6}, {11, 4}, {10, 11}});
}

} // namespace

class TestArrange : public QObject {
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
    void placementBand_holdsTheSequencesPlaces();

    void arrange_readable_data();
    void arrange_readable();
    void arrange_crowdedBand_keepsCirclesApart();
    void arrange_cutsCrossingsAgainstTheSequence_data();
    void arrange_cutsCrossingsAgainstTheSequence();
    void arrange_sameFieldSamePlaces();
    void arrange_influencesRunDownward();
    void arrange_onlyTheProblemsShown();
};

void TestArrange::faults_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<Dots>("dots");
    QTest::addColumn<int>("crossings");
    QTest::addColumn<int>("overlaps");
    QTest::addColumn<int>("touches");

    // 1 -> 3 and 2 -> 4 form an X.
    QTest::newRow("two arcs crossing") << Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}} << Influences({{1, 3}, {2, 4}})
                                       << 1 << 0 << 0;
    QTest::newRow("arcs with a common end never cross")
        << Points{{0, 0}, {100, 0}, {100, 100}} << Influences({{1, 2}, {1, 3}, {2, 3}}) << 0 << 0 << 0;
    // Vertex 3 stands on the first arc. That counts twice, once as a crossing of the two arcs and
    // once as an arc touching a vertex that is not its end.
    QTest::newRow("one arc ends on another") << Points{{0, 0}, {200, 0}, {100, 0}, {100, 100}}
                                             << Influences({{1, 2}, {3, 4}}) << 1 << 0 << 1;
    // This row and the next fix the limit for circles: centres 26 apart are clear, 25 apart
    // overlap.
    QTest::newRow("outlines 26 apart do not meet") << Points{{0, 0}, {26, 0}} << Dots{} << 0 << 0 << 0;
    QTest::newRow("outlines 25 apart meet") << Points{{0, 0}, {25, 0}} << Dots{} << 0 << 1 << 0;
    // The matching limit for arcs: a distance of 14 from a centre is clear, 13 counts as a touch.
    // An arc's own two ends are not counted.
    QTest::newRow("arc 14 from a centre passes by") << Points{{0, 0}, {200, 0}, {100, 14}} << Influences({{1, 2}})
                                                    << 0 << 0 << 0;
    QTest::newRow("arc 13 from a centre touches it") << Points{{0, 0}, {200, 0}, {100, 13}} << Influences({{1, 2}})
                                                     << 0 << 0 << 1;
    // Vertex 3 lies 8 right of and 8 below the arc's end, about 11.3 away. That is under both
    // limits, so it overlaps vertex 2 and is touched by the arc.
    QTest::newRow("beyond the arc's end it is distance to the end")
        << Points{{0, 0}, {200, 0}, {208, 8}} << Influences({{1, 2}}) << 0 << 1 << 1;
    // If the flag were ignored, 1 to 3 would cross 2 to 4 as in the first row. Problem 9 has no
    // point among the four, so reading its place would run past the list.
    QTest::newRow("entries without a flag or beyond the problems draw no arc")
        << Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}} << Dots{CDot(1, 3, 0), CDot(2, 4, 1), CDot(1, 9, 1)} << 0
        << 0 << 0;
}

void TestArrange::faults()
{
    QFETCH(Points, points);
    QFETCH(Dots, dots);
    QFETCH(int, crossings);
    QFETCH(int, overlaps);
    QFETCH(int, touches);

    const CLayoutQuality quality = MeasureLayout(points, dots, static_cast<int>(points.size()));
    QCOMPARE(quality.crossings, crossings);
    QCOMPARE(quality.overlaps, overlaps);
    QCOMPARE(quality.arcsThroughVertices, touches);
}

void TestArrange::placementBand_holdsTheSequencesPlaces()
{
    QCOMPARE(PlacementBand(1000, 700), (CRect{212, 212, 776, 688}));
    // The centre is 500 for both widths, hence the same band: 500 - 288 = 212 to 500 + 276 = 776,
    // and 212 to 700 - 12 = 688.
    QCOMPARE(PlacementBand(1001, 700), (CRect{212, 212, 776, 688}));
    // Too low for the band: one row is left.
    QCOMPARE(PlacementBand(1000, 200), (CRect{212, 212, 776, 213}));
    const CRect band = PlacementBand(1000, 700);
    QCOMPARE(ClampToBand({0, 0}, band), (CPoint{212, 212}));
    // Right and bottom are exclusive, so the farthest place allowed is (775, 687).
    QCOMPARE(ClampToBand({5000, 5000}, band), (CPoint{775, 687}));
    QCOMPARE(ClampToBand({500, 400}, band), (CPoint{500, 400}));

    CRandomSequence seq;
    Points points;
    // Ties the band to the random placement: if one of the two changed its limits alone, some of
    // these 2000 places would be likely to move when clamped.
    PlaceVertices(points, 2000, 1000, 700, seq);
    for (const CPoint& point : points)
        QCOMPARE(ClampToBand(point, band), point);
}

void TestArrange::arrange_readable_data()
{
    QTest::addColumn<Dots>("dots");
    QTest::addColumn<int>("problemCount");
    QTest::addColumn<QSize>("client");
    // False where the arcs are too many for the space; such a row still demands separate circles
    // but lets arcs pass through them.
    QTest::addColumn<bool>("roomForEveryArc");

    const QSize window(1000, 700);
    QTest::newRow("no problem") << Dots{} << 0 << window << true;
    QTest::newRow("one problem") << Dots{} << 1 << window << true;
    QTest::newRow("two problems, one arc") << Influences({{2, 1}}) << 2 << window << true;
    QTest::newRow("ten problems, no arc") << Dots{} << 10 << window << true;
    QTest::newRow("firm of fifteen") << Firm() << 15 << window << true;
    // The band is 564 wide here too, but only from 212 to 468 in height, 256 rows instead of 476.
    QTest::newRow("firm of fifteen, small window") << Firm() << 15 << QSize(640, 480) << true;
    QTest::newRow("star of twenty") << Star(20) << 20 << window << true;
    QTest::newRow("path of thirty") << Path(30) << 30 << window << true;
    QTest::newRow("fifteen, density 0.2") << RandomField(15, 0.2, 5) << 15 << window << true;
    QTest::newRow("fifteen, complete") << RandomField(15, 1.0, 5) << 15 << QSize(1920, 1200) << false;
    QTest::newRow("fifty, density 0.2") << RandomField(50, 0.2, 5) << 50 << window << false;
    QTest::newRow("three hundred, density 0.2") << RandomField(300, 0.2, 5) << 300 << window << false;
}

void TestArrange::arrange_readable()
{
    QFETCH(Dots, dots);
    QFETCH(int, problemCount);
    QFETCH(QSize, client);
    QFETCH(bool, roomForEveryArc);

    const CRect band = PlacementBand(client.width(), client.height());
    const Points points = ArrangeVertices(dots, problemCount, band);
    QCOMPARE(int(points.size()), problemCount);
    // A point that clamping leaves unchanged is inside the band.
    for (const CPoint& point : points)
        QVERIFY2(ClampToBand(point, band) == point, Describe(points).constData());
    const CLayoutQuality quality = MeasureLayout(points, dots, problemCount);
    QVERIFY2(quality.overlaps == 0, Describe(points).constData());
    if (roomForEveryArc)
        QVERIFY2(quality.arcsThroughVertices == 0, Describe(points).constData());
}

void TestArrange::arrange_crowdedBand_keepsCirclesApart()
{
    // 300 circles in 564 x 376 pixels: room for each, little to spare.
    const Dots dots = RandomField(300, 0.2, 7);
    // Centres 26 apart fit 22 across (21 * 26 = 546, up to 563) and 15 down (14 * 26 = 364, up to
    // 375). That is 330 places on a plain grid for 300 circles.
    const Points points = ArrangeVertices(dots, 300, PlacementBand(1000, 600));
    QCOMPARE(MeasureLayout(points, dots, 300).overlaps, 0);
}

void TestArrange::arrange_cutsCrossingsAgainstTheSequence_data()
{
    QTest::addColumn<int>("problemCount");
    QTest::newRow("15 problems") << 15;
    QTest::newRow("50 problems") << 50;
}

void TestArrange::arrange_cutsCrossingsAgainstTheSequence()
{
    QFETCH(int, problemCount);

    const CRect band = PlacementBand(1000, 700);
    // Declared outside the loop, so the sequence runs on and each field is compared with new
    // places instead of the same ones twenty times.
    CRandomSequence seq;
    // The comparison is made on totals, as a single field may gain little. It uses whole numbers:
    // with 1000 crossings placed, at most 600 may remain.
    std::int64_t placed = 0;
    std::int64_t arranged = 0;
    for (std::uint32_t field = 0; field < 20; ++field) {
        // The last argument is fixed for each round, which keeps the twenty fields the same from
        // run to run.
        const Dots dots = RandomField(problemCount, 0.2, 1000 + field);
        Points sequence;
        PlaceVertices(sequence, problemCount, 1000, 700, seq);
        placed += MeasureLayout(sequence, dots, problemCount).crossings;
        const CLayoutQuality quality = MeasureLayout(ArrangeVertices(dots, problemCount, band), dots, problemCount);
        arranged += quality.crossings;
        QCOMPARE(quality.overlaps, 0);
    }
    // At least 40% fewer over the twenty fields.
    QVERIFY2(arranged * 10 <= placed * 6,
             qPrintable(QStringLiteral("%1 crossings arranged, %2 placed by the sequence").arg(arranged).arg(placed)));
}

void TestArrange::arrange_sameFieldSamePlaces()
{
    const Dots dots = RandomField(40, 0.2, 11);
    const Points first = ArrangeVertices(dots, 40, PlacementBand(1000, 700));
    // Calling again with the same input must give identical points, so nothing may carry over from
    // the first call.
    const Points second = ArrangeVertices(dots, 40, PlacementBand(1000, 700));
    QVERIFY(first == second);
    // Another band gives other places, each inside it.
    const CRect wide = PlacementBand(1920, 1200);
    const Points third = ArrangeVertices(dots, 40, wide);
    QVERIFY(third != first);
    QVERIFY(std::ranges::all_of(third, [&wide](CPoint p) { return ClampToBand(p, wide) == p; }));
}

void TestArrange::arrange_influencesRunDownward()
{
    const Dots dots = Firm();
    const Points points = ArrangeVertices(dots, 15, PlacementBand(1000, 700));
    // Sums how far each influenced problem lies below its influencer; y grows downward, so a
    // positive sum means the flow runs down overall. Single arcs may still rise, as the field's
    // cycle requires.
    int down = 0;
    for (const CDot& dot : dots)
        down += points[std::size_t(dot.m_nSecond - 1)].y - points[std::size_t(dot.m_nFirst - 1)].y;
    QVERIFY2(down > 0, Describe(points).constData());
}

void TestArrange::arrange_onlyTheProblemsShown()
{
    // The analysis saw five problems; the list has three now.
    const Dots dots = Influences({{1, 2}, {4, 5}, {3, 5}, {2, 3}});
    // Two of the entries name problems 4 and 5, which have no vertex now. They must be skipped
    // without reading past the points, leaving the arcs 1 to 2 and 2 to 3.
    const Points points = ArrangeVertices(dots, 3, PlacementBand(1000, 700));
    QCOMPARE(points.size(), std::size_t(3));
    QCOMPARE(MeasureLayout(points, dots, 3).arcsThroughVertices, 0);
}

QTEST_GUILESS_MAIN(TestArrange)
#include "tst_arrange.moc"
