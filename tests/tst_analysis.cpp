/*
 * Checks the analysis functions without any window, from table cells to pixel positions.
 * CollectDots turns a table's picks into CDot entries; the out-degree functions count influences
 * in such entries and choose the root problems; CRandomSequence supplies the draws with which
 * PlaceVertices sets vertices; the geometry functions give the shapes drawn around them. Rows of
 * input and expected output come from the data functions, and an in-memory table stands in for the
 * real one. Helpers at the top build entry lists and print values when a comparison fails.
 */
#include "analysis/cdot.h"
#include "analysis/collectdots.h"
#include "analysis/layout.h"
#include "analysis/randomsequence.h"
#include "analysis/rootproblems.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Dots = std::vector<CDot>;
using Points = std::vector<CPoint>;

// One pick to put into the fake table. Cells a test does not list stay at Pick::None.
struct CCell {
    int row = 0;
    int column = 0;
    Pick pick = Pick::None;
};
using Cells = std::vector<CCell>;

// Qt Test keeps column values in its own data table, and addColumn and QFETCH need these types
// known to the meta-type system.
Q_DECLARE_METATYPE(Dots)
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)

QByteArray Describe(const CDot& dot)
{
    return "(" + QByteArray::number(dot.m_nFirst) + ", " + QByteArray::number(dot.m_nSecond) + ", "
        + QByteArray::number(dot.m_nFlag) + ")";
}

QByteArray Describe(const CPoint& point)
{
    return "(" + QByteArray::number(point.x) + ", " + QByteArray::number(point.y) + ")";
}

QByteArray Describe(const CRect& rect)
{
    return "(" + QByteArray::number(rect.left) + ", " + QByteArray::number(rect.top) + ", "
        + QByteArray::number(rect.right) + ", " + QByteArray::number(rect.bottom) + ")";
}

// Calls the overload for the element type, so two entries print as "2 items: (2, 1, 1) (3, 1, 0)".
// The count in front makes a difference in length visible at once.
template <typename T>
QByteArray Describe(const std::vector<T>& items)
{
    QByteArray text = QByteArray::number(qsizetype(items.size())) + " items:";
    for (const T& item : items)
        text += " " + Describe(item);
    return text;
}

// Found by QCOMPARE through argument-dependent lookup.
char* toString(const CDot& dot) { return qstrdup(Describe(dot).constData()); }
// Qt Test frees the returned text with delete[], which is why these overloads hand out a qstrdup
// copy and not a pointer into the temporary QByteArray.
char* toString(const CPoint& point) { return qstrdup(Describe(point).constData()); }
char* toString(const CRect& rect) { return qstrdup(Describe(rect).constData()); }
// For a std::vector the lookup reaches this namespace through the element type.
template <typename T>
char* toString(const std::vector<T>& items) { return qstrdup(Describe(items).constData()); }

namespace {

// A dependency table held in memory. Reads outside the lower triangle are
// counted, since the real table has no such cells.
class CFakeTable final : public CCellSource {
public:
    // Holds one cell per pair: four problems give 4 * 3 / 2 = 6. Below two problems there are
    // none, and the test for that keeps a negative count from turning into a huge size_t.
    explicit CFakeTable(int problemCount)
        : m_nCount(problemCount),
          m_Cells(problemCount > 1 ? std::size_t(problemCount) * std::size_t(problemCount - 1) / 2 : 0, Pick::None)
    {
    }

    // The cell must satisfy 1 <= column < row. at() throws only for an index past the last cell,
    // so this rule is the caller's to keep.
    void Set(const CCell& cell) { m_Cells.at(Index(cell.row, cell.column)) = cell.pick; }

    int GetProblemCount() const override { return m_nCount; }

    // A read outside the triangle is counted and also answered with a pick, not None, so a stray
    // read shows up twice: in BadReads() and as an influence nobody set.
    Pick GetCell(int row, int column) const override
    {
        if (column < 1 || column >= row || row > m_nCount) {
            ++m_nBadReads;
            return Pick::RowOnColumn;
        }
        return m_Cells[Index(row, column)];
    }

    int BadReads() const { return m_nBadReads; }

private:
    // Rows are stored one after another from row 2, and row r has r - 1 cells, so (row - 1)(row -
    // 2) / 2 cells come before a row. Cell (10, 6) gets 9 * 8 / 2 + 5 = 41.
    static std::size_t Index(int row, int column)
    {
        return std::size_t(row - 1) * std::size_t(row - 2) / 2 + std::size_t(column - 1);
    }

    int m_nCount;
    std::vector<Pick> m_Cells;
    // Mutable because GetCell is const in the interface but still has to count.
    mutable int m_nBadReads = 0;
};

// Problem k influences the next degrees[k - 1] problems, wrapping round; a
// flag-0 entry beside each problem's influences must not count.
Dots WithOutDegrees(const std::vector<int>& degrees, int problemCount)
{
    Dots dots;
    for (int k = 1; k <= int(degrees.size()); ++k) {
        // Targets are the problems after k, wrapping to 1: with seven problems, k = 6 and step 2
        // give (5 + 2) % 7 + 1 = 1. A degree must stay below problemCount, or a problem would
        // influence itself.
        for (int step = 1; step <= degrees[std::size_t(k - 1)]; ++step)
            dots.emplace_back(k, (k - 1 + step) % problemCount + 1, 1);
        dots.emplace_back(k, k % problemCount + 1, 0);
    }
    return dots;
}

// A table of n problems filled from a fixed sequence, as CollectDots gives it.
Dots ShuffledTable(int n, int seed)
{
    // The seed is a number of draws to throw away, so different seeds give different stretches of
    // the one fixed sequence.
    CRandomSequence seq;
    for (int i = 0; i < seed; ++i)
        seq.Draw();
    Dots dots;
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column) {
            // Each pair gets exactly one entry: no influence, row on column, or column on row.
            // With seed 0 the draws 41, 18467 and 6334 leave 2, 2 and 1, so three problems give
            // {1, 2, 1}, {1, 3, 1}, {3, 2, 1}.
            switch (seq.Draw() % 3) {
            case 0: dots.emplace_back(row, column, 0); break;
            case 1: dots.emplace_back(row, column, 1); break;
            default: dots.emplace_back(column, row, 1); break;
            }
        }
    }
    return dots;
}

// What a table without picks must yield: n * (n - 1) / 2 entries in row order, larger number
// first, flag 0.
Dots Untouched(int n)
{
    Dots dots;
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            dots.emplace_back(row, column, 0);
    }
    return dots;
}

} // namespace

// Qt Test runs a slot ending in _data before the slot of the same name, then calls that one once
// per row.
class TestAnalysis : public QObject {
    Q_OBJECT

private slots:
    void collectDots_data();
    void collectDots();
    void collectDots_untouchedTable_data();
    void collectDots_untouchedTable();

    void rootThreshold_data();
    void rootThreshold();
    void outDegrees_data();
    void outDegrees();
    void outDegrees_entriesOutsideProblemList();
    void outDegrees_fastMatchesNaive_data();
    void outDegrees_fastMatchesNaive();

    void randomSequence_firstDraws();
    void randomSequence_skipLandsWhereTheDrawsWould();

    void placeVertices_firstGraph_data();
    void placeVertices_firstGraph();
    void placeVertices_addsOnlyForNewProblems();
    void placeVertices_drawsNothingWhenFull_data();
    void placeVertices_drawsNothingWhenFull();
    void placeVertices_staysInBand_data();
    void placeVertices_staysInBand();

    void arcGeometry_data();
    void arcGeometry();
    void vertexBoxes_data();
    void vertexBoxes();
};

void TestAnalysis::collectDots_data()
{
    QTest::addColumn<int>("problemCount");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<Dots>("before");
    QTest::addColumn<Dots>("expected");

    // Cells are visited as (2, 1), (3, 1), (3, 2). ColumnOnRow in the last one swaps the numbers,
    // so it is expected as {2, 3, 1}, while the unset (3, 1) keeps row before column with flag 0.
    const Cells threeProblems{{2, 1, Pick::RowOnColumn}, {3, 2, Pick::ColumnOnRow}};
    QTest::newRow("three problems") << 3 << threeProblems << Dots{} << Dots{{2, 1, 1}, {3, 1, 0}, {2, 3, 1}};
    // CollectDots must neither clear nor filter what the caller already has, even an entry naming
    // problems beyond the table's three.
    QTest::newRow("appends after earlier entries")
        << 3 << threeProblems << Dots{{7, 8, 1}} << Dots{{7, 8, 1}, {2, 1, 1}, {3, 1, 0}, {2, 3, 1}};
    QTest::newRow("one problem") << 1 << Cells{} << Dots{} << Dots{};
    QTest::newRow("no problems") << 0 << Cells{} << Dots{} << Dots{};
    QTest::newRow("untouched four")
        << 4 << Cells{} << Dots{} << Dots{{2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}};

    // Row 10 follows the 36 cells of rows 2 to 9.
    Dots tenProblems = Untouched(10);
    // Column 6 is the sixth cell of its row, hence offset 5. The entry keeps its place in the list
    // although its numbers are swapped.
    tenProblems[36 + 5] = CDot(6, 10, 1);
    QTest::newRow("row 10, column 6") << 10 << Cells{{10, 6, Pick::ColumnOnRow}} << Dots{} << tenProblems;
}

void TestAnalysis::collectDots()
{
    QFETCH(int, problemCount);
    QFETCH(Cells, cells);
    QFETCH(Dots, before);
    QFETCH(Dots, expected);

    CFakeTable table(problemCount);
    for (const CCell& cell : cells)
        table.Set(cell);
    Dots dots = before;
    CollectDots(table, dots);

    QCOMPARE(dots, expected);
    QCOMPARE(table.BadReads(), 0);
}

void TestAnalysis::collectDots_untouchedTable_data()
{
    QTest::addColumn<int>("problemCount");
    QTest::newRow("2") << 2;
    QTest::newRow("7") << 7;
    QTest::newRow("40") << 40;
}

void TestAnalysis::collectDots_untouchedTable()
{
    QFETCH(int, problemCount);

    CFakeTable table(problemCount);
    Dots dots;
    CollectDots(table, dots);

    QCOMPARE(dots.size(), std::size_t(problemCount) * std::size_t(problemCount - 1) / 2);
    QVERIFY(std::ranges::all_of(dots, [](const CDot& dot) { return dot.m_nFlag == 0; }));
    // Comparing (first, second) tests row order here because untouched entries carry the row
    // first. In a table with ColumnOnRow picks the swapped numbers would break this order.
    const bool rowMajor = std::ranges::is_sorted(dots, [](const CDot& a, const CDot& b) {
        return std::pair(a.m_nFirst, a.m_nSecond) < std::pair(b.m_nFirst, b.m_nSecond);
    });
    QVERIFY2(rowMajor, Describe(dots).constData());
    // The first and last entries pin the corners of the triangle, which takes at least two
    // problems; the smallest row has two.
    QCOMPARE(dots.front(), CDot(2, 1, 0));
    QCOMPARE(dots.back(), CDot(problemCount, problemCount - 1, 0));
    QCOMPARE(table.BadReads(), 0);
}

void TestAnalysis::rootThreshold_data()
{
    QTest::addColumn<int>("maxDegree");
    QTest::addColumn<int>("threshold");   // least out-degree of a root problem; 0: none

    // A root problem needs more than half of the largest out-degree, which in whole numbers is
    // maxDegree / 2 + 1: 3 gives 2, 4 gives 3, 6 gives 4. With a largest degree of 0 there is no
    // root.
    const int thresholds[] = {0, 1, 2, 2, 3, 3, 4};
    for (int maxDegree = 0; maxDegree <= 6; ++maxDegree)
        QTest::addRow("largest %d", maxDegree) << maxDegree << thresholds[maxDegree];
}

void TestAnalysis::rootThreshold()
{
    QFETCH(int, maxDegree);
    QFETCH(int, threshold);

    const int problemCount = 8;
    // Problem 1 holds the largest degree and problem 2 tries each value up to it, so the maximum
    // stays put while problem 2 is judged.
    for (int degree = 0; degree <= maxDegree; ++degree) {
        const Dots dots = WithOutDegrees({maxDegree, degree}, problemCount);
        // Without the first condition, a threshold of 0, meaning none, would make a problem with
        // degree 0 a root.
        const bool expected = threshold > 0 && degree >= threshold;
        const COutDegrees fast(dots, problemCount);
        QCOMPARE(GetMaxOutDegree(dots, problemCount), maxDegree);
        QCOMPARE(IsRootProblem(dots, problemCount, 2), expected);
        QCOMPARE(fast.IsRootProblem(2), expected);
    }
}

void TestAnalysis::outDegrees_data()
{
    QTest::addColumn<Dots>("dots");
    QTest::addColumn<int>("problemCount");
    QTest::addColumn<QList<int>>("degrees");
    QTest::addColumn<int>("maxDegree");
    QTest::addColumn<QList<int>>("roots");

    // Problem 1 influences three others, problem 2 two and problem 3 one. Half of 3 is 1.5, so 1
    // and 2 are roots.
    QTest::newRow("3, 2, 1, 0") << Dots{{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {1, 4, 1}, {2, 4, 1}, {3, 4, 1}} << 4
                                << QList<int>{3, 2, 1, 0} << 3 << QList<int>{1, 2};
    // Half of 4 is exactly 2, so problems 2 and 3 with two influences each fall short. The two
    // entries starting with 5 have flag 0 and leave its degree at 0.
    QTest::newRow("4, 2, 2: half of an even largest is not enough")
        << Dots{{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {1, 4, 1}, {2, 4, 1}, {3, 4, 1}, {1, 5, 1}, {5, 2, 0}, {3, 5, 1}, {5, 4, 0}}
        << 5 << QList<int>{4, 2, 2, 0, 0} << 4 << QList<int>{1};
    QTest::newRow("single influence") << Dots{{2, 1, 1}} << 2 << QList<int>{0, 1} << 1 << QList<int>{2};
    QTest::newRow("no influence") << Untouched(3) << 3 << QList<int>{0, 0, 0} << 0 << QList<int>{};
    QTest::newRow("no problems") << Dots{} << 0 << QList<int>{} << 0 << QList<int>{};
}

void TestAnalysis::outDegrees()
{
    QFETCH(Dots, dots);
    QFETCH(int, problemCount);
    QFETCH(QList<int>, degrees);
    QFETCH(int, maxDegree);
    QFETCH(QList<int>, roots);

    const COutDegrees fast(dots, problemCount);
    // The free functions take the entries on each call, while COutDegrees is built from them once.
    // Both must give the same answers for problems in the list.
    QCOMPARE(GetMaxOutDegree(dots, problemCount), maxDegree);
    QCOMPARE(fast.GetMaxOutDegree(), maxDegree);
    for (int k = 1; k <= problemCount; ++k) {
        QCOMPARE(GetOutDegree(dots, k), degrees[k - 1]);
        QCOMPARE(fast.GetOutDegree(k), degrees[k - 1]);
        QCOMPARE(IsRootProblem(dots, problemCount, k), roots.contains(k));
        QCOMPARE(fast.IsRootProblem(k), roots.contains(k));
    }
}

void TestAnalysis::outDegrees_entriesOutsideProblemList()
{
    // Entries of a four-problem analysis after the list shrank to two, plus
    // numbers that no problem ever has.
    const Dots dots{{2, 1, 1}, {3, 1, 1}, {3, 2, 1}, {4, 1, 1}, {4, 2, 1}, {4, 3, 1}, {0, 1, 1}, {-1, 2, 1}};
    const COutDegrees fast(dots, 2);

    // Only problems 1 and 2 may set the maximum. Were problem 4 counted, its degree 3 would raise
    // the threshold to 2 and problem 2, with one influence, would lose its place as a root.
    QCOMPARE(GetMaxOutDegree(dots, 2), 1);
    QCOMPARE(fast.GetMaxOutDegree(), 1);
    QVERIFY(IsRootProblem(dots, 2, 2));
    QVERIFY(fast.IsRootProblem(2));
    QVERIFY(!IsRootProblem(dots, 2, 1));
    QVERIFY(!fast.IsRootProblem(1));

    // The two forms differ outside the list. The free GetOutDegree gets no list length and counts
    // whatever number it is asked for, while COutDegrees answers 0. As roots, both refuse such
    // numbers.
    QCOMPARE(GetOutDegree(dots, 4), 3);
    QCOMPARE(GetOutDegree(dots, 0), 1);
    for (int k : {-1, 0, 3, 4}) {
        QCOMPARE(fast.GetOutDegree(k), 0);
        QVERIFY(!IsRootProblem(dots, 2, k));
        QVERIFY(!fast.IsRootProblem(k));
    }

    // An empty list has no maximum and no root, although the entries are still there.
    const COutDegrees none(dots, 0);
    QCOMPARE(GetMaxOutDegree(dots, 0), 0);
    QCOMPARE(none.GetMaxOutDegree(), 0);
    QVERIFY(!IsRootProblem(dots, 0, 2));
    QVERIFY(!none.IsRootProblem(2));
}

void TestAnalysis::outDegrees_fastMatchesNaive_data()
{
    QTest::addColumn<Dots>("dots");
    QTest::addColumn<int>("problemCount");

    QTest::newRow("12 problems") << ShuffledTable(12, 0) << 12;
    QTest::newRow("30 problems") << ShuffledTable(30, 7) << 30;
    // Entries of problems 16 to 20 remain in the data and must not affect the maximum. In the next
    // row problems 9 to 12 have no entries and count as degree 0.
    QTest::newRow("list shorter than the table") << ShuffledTable(20, 3) << 15;
    QTest::newRow("list longer than the table") << ShuffledTable(8, 11) << 12;
    QTest::newRow("one problem per influence") << WithOutDegrees({5, 0, 5, 1, 2, 3}, 7) << 7;
}

void TestAnalysis::outDegrees_fastMatchesNaive()
{
    QFETCH(Dots, dots);
    QFETCH(int, problemCount);

    const COutDegrees fast(dots, problemCount);
    QCOMPARE(fast.GetMaxOutDegree(), GetMaxOutDegree(dots, problemCount));
    for (int k = -1; k <= problemCount + 2; ++k) {
        // Degrees are compared inside the list only, because outside it the two forms are meant to
        // differ. The root answer must agree on both sides of the range.
        if (k >= 1 && k <= problemCount)
            QCOMPARE(fast.GetOutDegree(k), GetOutDegree(dots, k));
        QCOMPARE(fast.IsRootProblem(k), IsRootProblem(dots, problemCount, k));
    }
}

void TestAnalysis::randomSequence_firstDraws()
{
    CRandomSequence seq;
    QList<int> draws;
    for (int i = 0; i < 5; ++i)
        draws << seq.Draw();
    // The expected vertex places below depend on these draws, so a change to the sequence moves
    // vertices in several tests.
    QCOMPARE(draws, (QList<int>{41, 18467, 6334, 26500, 19169}));
}

void TestAnalysis::randomSequence_skipLandsWhereTheDrawsWould()
{
    for (const std::uint64_t count : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7}, std::uint64_t{1000},
                                      std::uint64_t{65537}, (std::uint64_t{1} << 32) + 3}) {
        CRandomSequence drawn;
        // The sequence repeats after 2^32 draws, so 2^32 + 3 is checked against 3 real draws
        // instead of four billion.
        for (std::uint64_t i = 0; i < count % (std::uint64_t{1} << 32); ++i)
            drawn.Draw();
        CRandomSequence skipped;
        skipped.Skip(count);
        // Several draws are compared, since a single equal draw could be chance while the
        // positions differ.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(skipped.Draw(), drawn.Draw());
    }
}

void TestAnalysis::placeVertices_firstGraph_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("1000 x 700") << 1000 << 700;
    // 1001 / 2 is 500, the same centre as for 1000, so both rows expect the same places.
    QTest::newRow("odd width rounds the centre down") << 1001 << 700;
}

void TestAnalysis::placeVertices_firstGraph()
{
    QFETCH(int, width);
    QFETCH(int, height);

    CRandomSequence seq;
    Points points;
    PlaceVertices(points, 3, width, height, seq);
    // The numbers fit each draw scaled to the band, x before y: 18467 of 32768 across 476 rows is
    // 268, and 212 + 268 = 480.
    QCOMPARE(points, (Points{{212, 480}, {321, 596}, {541, 440}}));
}

void TestAnalysis::placeVertices_addsOnlyForNewProblems()
{
    CRandomSequence seq;
    Points points;
    PlaceVertices(points, 2, 1000, 700, seq);
    QCOMPARE(points, (Points{{212, 480}, {321, 596}}));

    // A resize in between must not move the vertices already placed.
    PlaceVertices(points, 3, 800, 500, seq);
    // A fresh sequence placing three vertices in the new size reaches the third with the same
    // draws as the two calls above. So expected[2] is the right place for it, provided a vertex
    // uses the same number of draws in any size.
    CRandomSequence reference;
    Points expected;
    PlaceVertices(expected, 3, 800, 500, reference);
    QCOMPARE(points, (Points{{212, 480}, {321, 596}, expected[2]}));
}

void TestAnalysis::placeVertices_drawsNothingWhenFull_data()
{
    QTest::addColumn<int>("problemCount");
    QTest::newRow("as many") << 3;
    QTest::newRow("fewer") << 1;
    QTest::newRow("none") << 0;
    QTest::newRow("negative") << -1;
}

void TestAnalysis::placeVertices_drawsNothingWhenFull()
{
    QFETCH(int, problemCount);

    const Points placed{{1, 2}, {3, 4}, {5, 6}};
    CRandomSequence seq;
    // Moves the sequence off its start, so a call that restarted it would be noticed as well.
    seq.Draw();
    // The copy remembers the position before the call. Equal next draws then show that none was
    // used.
    CRandomSequence untouched = seq;
    Points points = placed;
    PlaceVertices(points, problemCount, 1000, 700, seq);
    QCOMPARE(points, placed);
    QCOMPARE(seq.Draw(), untouched.Draw());
}

void TestAnalysis::placeVertices_staysInBand_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("1000 x 700") << 1000 << 700;
    QTest::newRow("601 x 300") << 601 << 300;
    QTest::newRow("1920 x 1200") << 1920 << 1200;
}

void TestAnalysis::placeVertices_staysInBand()
{
    QFETCH(int, width);
    QFETCH(int, height);

    CRandomSequence seq;
    Points points;
    PlaceVertices(points, 2000, width, height, seq);
    // The band runs from 288 left to 276 right of the centre and from 212 down to 12 above the
    // bottom, upper limits excluded. For 601 x 300 that is x from 12 to 575 and y from 212 to 287.
    const int cx = width / 2;
    for (const CPoint& point : points) {
        QVERIFY2(point.x >= cx - 288 && point.x < cx + 276, Describe(point).constData());
        QVERIFY2(point.y >= 212 && point.y < height - 12, Describe(point).constData());
    }
}

void TestAnalysis::arcGeometry_data()
{
    QTest::addColumn<CPoint>("first");
    QTest::addColumn<CPoint>("second");
    QTest::addColumn<CPoint>("mark");

    // The mark sits 16 pixels back from the second end. The arc is 50 long, so 16 * 30 / 50 = 9.6
    // is cut to 9 and x is 30 - 9 = 21; likewise 40 - 12 = 28.
    QTest::newRow("3-4-5 slope") << CPoint{0, 0} << CPoint{30, 40} << CPoint{21, 28};
    // Here the products are negative: -9.6 becomes -9, so x is 0 + 9 = 9. Rounding down would give
    // 10.
    QTest::newRow("reversed: negative products truncate toward zero") << CPoint{30, 40} << CPoint{0, 0} << CPoint{9, 12};
    QTest::newRow("horizontal") << CPoint{100, 100} << CPoint{200, 100} << CPoint{184, 100};
    QTest::newRow("vertical, upwards") << CPoint{200, 300} << CPoint{200, 100} << CPoint{200, 116};
    // With no length there is no direction to divide by. The mark is expected 16 to the left, as
    // on an arc running right.
    QTest::newRow("coincident vertices") << CPoint{50, 60} << CPoint{50, 60} << CPoint{34, 60};
}

void TestAnalysis::arcGeometry()
{
    QFETCH(CPoint, first);
    QFETCH(CPoint, second);
    QFETCH(CPoint, mark);

    const CArcGeometry arc = ArcGeometry(first, second);
    QCOMPARE(arc.from, first);
    QCOMPARE(arc.to, second);
    QCOMPARE(arc.markCentre, mark);
    QCOMPARE(arc.markBox, (CRect{mark.x - 4, mark.y - 4, mark.x + 4, mark.y + 4}));
}

void TestAnalysis::vertexBoxes_data()
{
    QTest::addColumn<CPoint>("centre");
    QTest::addColumn<CRect>("circle");
    QTest::addColumn<CRect>("numberBox");

    // The circle reaches 12 pixels each way from the centre. The number's box shares its sides and
    // bottom but starts 4 lower, at 200 - 8 = 192.
    QTest::newRow("(100, 200)") << CPoint{100, 200} << CRect{88, 188, 112, 212} << CRect{88, 192, 112, 212};
    QTest::newRow("origin") << CPoint{0, 0} << CRect{-12, -12, 12, 12} << CRect{-12, -8, 12, 12};
}

void TestAnalysis::vertexBoxes()
{
    QFETCH(CPoint, centre);
    QFETCH(CRect, circle);
    QFETCH(CRect, numberBox);

    QCOMPARE(VertexCircle(centre), circle);
    QCOMPARE(VertexNumberBox(centre), numberBox);
}

// The tests need no window, so this main creates only a QCoreApplication and runs without a
// display.
QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
