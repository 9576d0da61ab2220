/*
 * Checks the agreement arithmetic against published tables and against cases small enough to work
 * out by hand. The tests build vote tables through TableOf or OnePair, pass them to the measuring
 * functions and compare the figures, using SameNumber where a value is inexact or may be NaN. Two
 * tests, groupPick and readings, take their rows from data slots; the others hold their own input,
 * so none depends on what another has done. The later cases check MeasureAgreement as a whole:
 * kappa and its level, the disputes, and how each participant matches the group.
 */
#include "analysis/agreement.h"

#include <QtTest>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using Counts = std::vector<std::vector<int>>;
using Votes = std::vector<std::vector<signed char>>;   // per pair, per participant
using OptionalPick = std::optional<int>;

// QTest keeps the cells of a data table by meta type. OptionalPick and AgreementLevel are column
// types further down, so addColumn and QFETCH have to know them.
Q_DECLARE_METATYPE(Counts)
Q_DECLARE_METATYPE(OptionalPick)
Q_DECLARE_METATYPE(AgreementLevel)

namespace {

// Marks an absent vote in the tables below. The place stays filled, so the participants after it
// keep their column.
constexpr signed char X = kNoVote;

// Lays the votes flat, pair after pair: with n participants, the vote of participant p on pair k
// lands at k * n + p, both counted from 0. Rows come in pair order, (2,1), (3,1), (3,2), (4,1) and
// so on, and their number has to fit problemCount: 3 problems take 3 rows, 4 problems take 6.
CVoteTable TableOf(int problemCount, const Votes& votes, double share = 0.5)
{
    CVoteTable table;
    table.problemCount = problemCount;
    table.share = share;
    // The first pair sets the number of participants, so votes must not be empty and the rows must
    // be equally long; a shorter one would shift the votes of the pairs after it.
    for (std::size_t p = 0; p < votes.front().size(); ++p)
        table.participants.push_back("Участник " + std::to_string(p + 1));
    for (const std::vector<signed char>& pair : votes)
        table.votes.insert(table.votes.end(), pair.begin(), pair.end());
    return table;
}

// One pair whose voters chose 0, 1 and 2 as many times as counts says.
CVoteTable OnePair(const std::vector<int>& counts, double share)
{
    // Counts of {3, 2, 0} become the votes 0 0 0 1 1 and then an absent one: six participants, of
    // whom five voted.
    std::vector<signed char> pair;
    for (std::size_t pick = 0; pick < counts.size(); ++pick)
        pair.insert(pair.end(), std::size_t(counts[pick]), static_cast<signed char>(pick));
    pair.push_back(X);   // an absent participant changes nothing
    // Two problems make exactly one pair, (2,1), which is pair 0.
    return TableOf(2, {pair}, share);
}

bool SameNumber(double actual, double expected)
{
    // NaN does not equal itself, so an expected NaN needs its own test. With NaN on one side only
    // the difference is NaN, the comparison is false and the check fails. The tolerance absorbs
    // rounding in figures such as 5/11.
    return (std::isnan(actual) && std::isnan(expected)) || std::abs(actual - expected) < 1e-12;
}

} // namespace

// QtTest finds the tests as private slots and calls a slot ending in _data first, to fill the rows
// for the slot of the same name.
class TestAgreement : public QObject {
    Q_OBJECT

private slots:
    void fleissPublishedExample();
    void cohenPublishedExample();
    void cohenHandCase();
    void groupPick_data();
    void groupPick();
    void readings_data();
    void readings();
    void pairPlacesRoundTrip();
    void everyoneAgrees();
    void votesSplitEvenly();
    void oneCategoryOnly();
    void missingVotesAndSettlement();
    void disputesMostDividedFirst();
};

// Fleiss, J. L. (1971). Measuring nominal scale agreement among many raters.
// Psychological Bulletin, 76(5), 378-382, Table 1: 30 patients, 6
// psychiatrists each, 5 diagnoses (depression, personality disorder,
// schizophrenia, neurosis, other). The paper gives kappa = .430.
void TestAgreement::fleissPublishedExample()
{
    // One row for each patient, one column for each diagnosis; a row sums to the 6 psychiatrists.
    const Counts diagnoses = {
        {0, 0, 0, 6, 0}, {0, 3, 0, 0, 3}, {0, 1, 4, 0, 1}, {0, 0, 0, 0, 6}, {0, 3, 0, 3, 0},
        {2, 0, 4, 0, 0}, {0, 0, 4, 0, 2}, {2, 0, 3, 1, 0}, {2, 0, 0, 4, 0}, {0, 0, 0, 0, 6},
        {1, 0, 0, 5, 0}, {1, 1, 0, 4, 0}, {0, 3, 3, 0, 0}, {1, 0, 0, 5, 0}, {0, 2, 0, 3, 1},
        {0, 0, 5, 0, 1}, {3, 0, 0, 1, 2}, {5, 1, 0, 0, 0}, {0, 2, 0, 4, 0}, {1, 0, 2, 0, 3},
        {0, 0, 0, 0, 6}, {0, 1, 0, 5, 0}, {0, 2, 0, 1, 3}, {2, 0, 0, 4, 0}, {1, 0, 0, 4, 1},
        {0, 5, 0, 1, 0}, {4, 0, 0, 0, 2}, {0, 2, 0, 4, 0}, {1, 0, 5, 0, 0}, {0, 0, 0, 0, 6},
    };
    const double kappa = FleissKappa(diagnoses);
    // The paper prints three decimals, so kappa is rounded to three before comparing; the full
    // value would not equal 0.430.
    QCOMPARE(QString::number(kappa, 'f', 3), QStringLiteral("0.430"));
    QCOMPARE(ReadKappa(kappa), AgreementLevel::Moderate);
}

// Fleiss, J. L., Levin, B., Paik, M. C. (2003). Statistical Methods for Rates
// and Proportions, 3rd ed., Table 18.1: 100 patients diagnosed by two raters
// as psychotic, neurotic or organic (proportions there, counts here); the
// book gives kappa = (.89 - .66) / (1 - .66) = .68.
void TestAgreement::cohenPublishedExample()
{
    // The diagonal holds 75 + 4 + 10 = 89 agreements. The rows sum to 80, 10, 10 and the columns
    // to 80, 5, 15, so chance is .64 + .005 + .015 = .66.
    const Counts diagnoses = {{75, 1, 4}, {5, 4, 1}, {0, 0, 10}};
    QCOMPARE(QString::number(CohenKappa(diagnoses), 'f', 2), QStringLiteral("0.68"));
}

// Agreement 35 of 50; both raters say yes to half, so chance is 1/2:
// (0.7 - 0.5) / (1 - 0.5).
void TestAgreement::cohenHandCase()
{
    QVERIFY(SameNumber(CohenKappa({{20, 5}, {10, 15}}), 0.4));
    // With all cases in one cell chance is already 1 and kappa is 0 / 0; an empty table has no
    // cases to divide by. Both must come out as NaN, not as 0 or 1.
    QVERIFY(std::isnan(CohenKappa({{7, 0}, {0, 0}})));
    QVERIFY(std::isnan(CohenKappa({})));
}

// The rows pin down the rule for a group pick. A share of 0.5 has to be exceeded, while two thirds
// or all of the votes need only be reached, and a tie for the lead gives no pick whatever the
// share.
void TestAgreement::groupPick_data()
{
    // A value streamed into a row must have exactly the type of its column: std::vector{3, 2, 0}
    // deduces std::vector<int>, and a share of all is written 1.0 because a plain 1 would be an
    // int.
    QTest::addColumn<std::vector<int>>("counts");
    QTest::addColumn<double>("share");
    QTest::addColumn<OptionalPick>("expected");
    QTest::newRow("3 of 5, more than half") << std::vector{3, 2, 0} << 0.5 << OptionalPick(0);
    QTest::newRow("2 of 3") << std::vector{0, 2, 1} << 0.5 << OptionalPick(1);
    // Exactly half is not enough, tied or not: here 2 of 4 against 2, in the next row 2 of 4
    // against 1 and 1.
    QTest::newRow("half and half") << std::vector{0, 2, 2} << 0.5 << OptionalPick();
    QTest::newRow("2 of 4, the rest split") << std::vector{2, 1, 1} << 0.5 << OptionalPick();
    QTest::newRow("2 of 5 leads, not more than half") << std::vector{2, 2, 1} << 0.5 << OptionalPick();
    // 2.0 / 3.0 has no exact double, yet 2 of 3 and 4 of 6 have to count as reaching it; a
    // comparison upset by rounding would fail here.
    QTest::newRow("two thirds of 3") << std::vector{2, 1, 0} << 2.0 / 3.0 << OptionalPick(0);
    QTest::newRow("two thirds of 6") << std::vector{0, 2, 4} << 2.0 / 3.0 << OptionalPick(2);
    QTest::newRow("3 of 5 short of two thirds") << std::vector{3, 2, 0} << 2.0 / 3.0 << OptionalPick();
    QTest::newRow("all of 4") << std::vector{0, 4, 0} << 1.0 << OptionalPick(1);
    QTest::newRow("4 of 5 is not all") << std::vector{4, 1, 0} << 1.0 << OptionalPick();
    QTest::newRow("a lone voter") << std::vector{0, 0, 1} << 1.0 << OptionalPick(2);
    QTest::newRow("40 percent, a clear lead") << std::vector{3, 1, 1} << 0.4 << OptionalPick(0);
    // Two picks hold 2 of 5, which is 40 percent each, so the share alone cannot choose between
    // them.
    QTest::newRow("40 percent, a tie on top") << std::vector{2, 2, 1} << 0.4 << OptionalPick();
    QTest::newRow("nobody voted") << std::vector{0, 0, 0} << 0.5 << OptionalPick();
}

void TestAgreement::groupPick()
{
    QFETCH(std::vector<int>, counts);
    QFETCH(double, share);
    QFETCH(OptionalPick, expected);
    QCOMPARE(GroupPick(OnePair(counts, share), 0), expected);
}

void TestAgreement::readings_data()
{
    QTest::addColumn<double>("kappa");
    QTest::addColumn<AgreementLevel>("level");
    // The rows stand on both sides of each border: the upper end belongs to the lower band, so
    // 0.20 is still Slight and 0.21 is Fair. Zero is Slight, and only a negative kappa is Poor.
    QTest::newRow("-0.1") << -0.1 << AgreementLevel::Poor;
    QTest::newRow("0") << 0.0 << AgreementLevel::Slight;
    QTest::newRow("0.20") << 0.20 << AgreementLevel::Slight;
    QTest::newRow("0.21") << 0.21 << AgreementLevel::Fair;
    QTest::newRow("0.40") << 0.40 << AgreementLevel::Fair;
    QTest::newRow("0.41") << 0.41 << AgreementLevel::Moderate;
    QTest::newRow("0.60") << 0.60 << AgreementLevel::Moderate;
    QTest::newRow("0.61") << 0.61 << AgreementLevel::Substantial;
    QTest::newRow("0.80") << 0.80 << AgreementLevel::Substantial;
    QTest::newRow("0.81") << 0.81 << AgreementLevel::AlmostPerfect;
    QTest::newRow("1") << 1.0 << AgreementLevel::AlmostPerfect;
    // NaN compares false with every number, so it needs a level of its own instead of falling into
    // one of the bands.
    QTest::newRow("NaN") << std::nan("") << AgreementLevel::Undefined;
}

void TestAgreement::readings()
{
    QFETCH(double, kappa);
    QFETCH(AgreementLevel, level);
    QCOMPARE(ReadKappa(kappa), level);
}

void TestAgreement::pairPlacesRoundTrip()
{
    // 300 problems give 300 * 299 / 2 = 44850 pairs; a single problem has nothing to be paired
    // with.
    QCOMPARE(PairCountOf(300), std::size_t(44850));
    QCOMPARE(PairCountOf(1), std::size_t(0));
    // The parentheses keep the macro from splitting its argument at the comma inside the braces.
    QCOMPARE(PairPlace(0), (CPairPlace{2, 1}));
    QCOMPARE(PairPlace(2), (CPairPlace{3, 2}));
    QCOMPARE(PairPlace(3), (CPairPlace{4, 1}));
    // Goes through all 44850 pairs. Getting each place back from its index also proves that no two
    // pairs share an index, which the flat vote and settlement arrays rely on.
    for (int row = 2; row <= 300; ++row) {
        for (int column = 1; column < row; ++column) {
            const std::size_t pair = PairIndex(row, column);
            QCOMPARE(PairPlace(pair), (CPairPlace{row, column}));
        }
    }
}

void TestAgreement::everyoneAgrees()
{
    // Three pairs, each unanimous on a different pick: the picks' shares are 1/3 each, chance is
    // 1/3 and kappa (1 - 1/3) / (1 - 1/3) = 1. The empty second argument means that no pair is
    // settled.
    const CAgreement agreement = MeasureAgreement(TableOf(3, {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}}), {});
    QCOMPARE(agreement.pairCount, std::size_t(3));
    QVERIFY(SameNumber(agreement.fleissKappa, 1.0));
    QCOMPARE(agreement.level, AgreementLevel::AlmostPerfect);
    QVERIFY(SameNumber(agreement.unanimousShare, 1.0));
    QCOMPARE(agreement.disputedCount, std::size_t(0));
    QCOMPARE(agreement.disputedPerProblem, (std::vector<int>{0, 0, 0}));
    QVERIFY(agreement.disputedPairs.empty());
    QCOMPARE(agreement.participants.size(), std::size_t(3));
    for (const CParticipantAgreement& person : agreement.participants) {
        QCOMPARE(person.comparedPairs, std::size_t(3));
        QVERIFY(SameNumber(person.matchingShare, 1.0));
        QVERIFY(SameNumber(person.kappa, 1.0));
    }
}

// Two people who never pick alike: every pair is a tie, so disputed; the
// observed agreement is 0 against a chance of 1/2, kappa -1.
void TestAgreement::votesSplitEvenly()
{
    const CAgreement agreement = MeasureAgreement(TableOf(3, {{0, 1}, {1, 0}, {0, 1}}), {});
    QVERIFY(SameNumber(agreement.fleissKappa, -1.0));
    QCOMPARE(agreement.level, AgreementLevel::Poor);
    QVERIFY(SameNumber(agreement.unanimousShare, 0.0));
    QCOMPARE(agreement.disputedCount, std::size_t(3));
    // Each of the three problems is in two of the three disputed pairs, so a dispute counts once
    // for both of its problems.
    QCOMPARE(agreement.disputedPerProblem, (std::vector<int>{2, 2, 2}));
    for (const CParticipantAgreement& person : agreement.participants) {
        // A participant is compared only on pairs the group decided. Here there are none, so the
        // share is 0 / 0 and has to be NaN, not 0.
        QCOMPARE(person.comparedPairs, std::size_t(0));
        QVERIFY(std::isnan(person.matchingShare));
        QVERIFY(std::isnan(person.kappa));
    }
}

// Everyone always says "0": agreement is perfect but chance explains all of
// it, so kappa is undefined rather than 1.
void TestAgreement::oneCategoryOnly()
{
    const CAgreement agreement = MeasureAgreement(TableOf(3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), {});
    QVERIFY(std::isnan(agreement.fleissKappa));
    QCOMPARE(agreement.level, AgreementLevel::Undefined);
    QVERIFY(SameNumber(agreement.unanimousShare, 1.0));
    QCOMPARE(agreement.disputedCount, std::size_t(0));
    // The share of matches stays defined where kappa is not: it does not take chance into account.
    QVERIFY(SameNumber(agreement.participants[0].matchingShare, 1.0));
    QVERIFY(std::isnan(agreement.participants[0].kappa));
}

// The third participant's file lacked problem 3. Pairs (2,1): 1 1 1;
// (3,1): 1 2 -; (3,2): 0 0 -. Observed agreement (1 + 0 + 1) / 3; chance
// shares per pick (1/3, 1/2, 1/6), so chance 7/18 and kappa 5/11.
void TestAgreement::missingVotesAndSettlement()
{
    const CVoteTable table = TableOf(3, {{1, 1, 1}, {1, 2, X}, {0, 0, X}});
    QCOMPARE(GroupPick(table, 0), OptionalPick(1));
    QCOMPARE(GroupPick(table, 1), OptionalPick());
    QCOMPARE(GroupPick(table, 2), OptionalPick(0));

    const CAgreement open = MeasureAgreement(table, {});
    // Observed 12/18 less chance 7/18 over 11/18 gives 5/11, about 0.45 and so Moderate.
    QVERIFY(SameNumber(open.fleissKappa, 5.0 / 11.0));
    QCOMPARE(open.level, AgreementLevel::Moderate);
    QVERIFY(SameNumber(open.unanimousShare, 2.0 / 3.0));
    QCOMPARE(open.disputedCount, std::size_t(1));
    QCOMPARE(open.settledCount, std::size_t(0));
    QCOMPARE(open.disputedPerProblem, (std::vector<int>{1, 0, 1}));
    QCOMPARE(open.disputedPairs.size(), std::size_t(1));
    QCOMPARE(open.disputedPairs[0].place, (CPairPlace{3, 1}));
    QCOMPARE(open.disputedPairs[0].votes, (std::array<int, 3>{0, 1, 1}));
    // Only pairs 0 and 2 have a group pick. The first participant matches it on both, with two
    // different picks, so kappa is 1; the third voted on just one of them, which leaves a single
    // category and an undefined kappa.
    QCOMPARE(open.participants[0].comparedPairs, std::size_t(2));
    QVERIFY(SameNumber(open.participants[0].kappa, 1.0));
    QCOMPARE(open.participants[2].comparedPairs, std::size_t(1));
    QVERIFY(SameNumber(open.participants[2].matchingShare, 1.0));
    QVERIFY(std::isnan(open.participants[2].kappa));

    // Settling pair 1, which is (3,1), changes no vote, so kappa stays. The pair leaves the open
    // counts, for its problems too, but remains in disputedPairs with its mark.
    const CAgreement settled = MeasureAgreement(table, {false, true, false});
    QVERIFY(SameNumber(settled.fleissKappa, open.fleissKappa));
    QCOMPARE(settled.disputedCount, std::size_t(0));
    QCOMPARE(settled.settledCount, std::size_t(1));
    QCOMPARE(settled.disputedPerProblem, (std::vector<int>{0, 0, 0}));
    QVERIFY(settled.disputedPairs[0].settled);
}

// A participant who is wrong against the group counts against their kappa;
// disputes come most divided first, the settled ones after the open ones.
void TestAgreement::disputesMostDividedFirst()
{
    const CVoteTable table = TableOf(4, {
        {0, 0, 1, 1, 2},   // (2,1) lead 2 of 5
        {0, 0, 1, 1, X},   // (3,1) lead 2 of 4
        {2, 2, 2, 2, 2},   // (3,2) unanimous
        {1, 2, 2, 0, 1},   // (4,1) lead 2 of 5, settled
        {0, 1, 2, 2, 1},   // (4,2) lead 2 of 5
        {1, 1, 1, 1, 0},   // (4,3) group 1
    });
    const CAgreement agreement = MeasureAgreement(table, {false, false, false, true, false, false});
    std::vector<std::size_t> order;
    for (const CDisputedPair& dispute : agreement.disputedPairs)
        order.push_back(dispute.pair);
    // Pairs 0 and 4 lead with 2/5 and keep their index order, pair 1 follows with 2/4. Pair 3 also
    // leads with 2/5 but is settled, so it goes last.
    QCOMPARE(order, (std::vector<std::size_t>{0, 4, 1, 3}));
    QCOMPARE(agreement.disputedCount, std::size_t(3));
    QCOMPARE(agreement.settledCount, std::size_t(1));
    // Only the open disputes (2,1), (3,1) and (4,2) count here; the settled (4,1) adds nothing to
    // problems 1 and 4.
    QCOMPARE(agreement.disputedPerProblem, (std::vector<int>{2, 2, 1, 1}));
    // The group decided pairs 2 and 5. The fifth participant matches on the first and picks 0
    // against 1 on the second: 1 of 2.
    QCOMPARE(agreement.participants[4].comparedPairs, std::size_t(2));
    QVERIFY(SameNumber(agreement.participants[4].matchingShare, 0.5));
    QVERIFY(SameNumber(agreement.participants[0].matchingShare, 1.0));
}

// These tests only calculate, so they run without a GUI application or a display.
QTEST_GUILESS_MAIN(TestAgreement)
#include "tst_agreement.moc"
