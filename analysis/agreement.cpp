#include "analysis/agreement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Shares such as two thirds are not exact in binary: three voters times 2/3
// must still ask for two votes.
constexpr double kShareSlack = 1e-9;

std::size_t ToIndex(int value) { return static_cast<std::size_t>(value); }

int Voters(const std::array<int, kVoteCategories>& counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// The share of voters behind the most chosen pick: the lower, the more divided.
double LeadShare(const std::array<int, kVoteCategories>& counts)
{
    const int voters = Voters(counts);
    return voters == 0 ? 0.0 : double(*std::ranges::max_element(counts)) / voters;
}

bool MoreDivided(const CDisputedPair& a, const CDisputedPair& b)
{
    if (a.settled != b.settled)
        return !a.settled;
    const double leadA = LeadShare(a.votes);
    const double leadB = LeadShare(b.votes);
    if (leadA != leadB)
        return leadA < leadB;
    const int votersA = Voters(a.votes);
    const int votersB = Voters(b.votes);
    if (votersA != votersB)
        return votersA > votersB;
    return a.pair < b.pair;
}

struct CParticipantTally {
    std::vector<std::vector<int>> confusion =
        std::vector<std::vector<int>>(kVoteCategories, std::vector<int>(kVoteCategories, 0));
    std::size_t compared = 0;
    std::size_t matching = 0;
};

CParticipantAgreement Summarise(const CParticipantTally& tally)
{
    CParticipantAgreement result;
    result.comparedPairs = tally.compared;
    result.matchingShare = tally.compared == 0 ? kNaN : double(tally.matching) / double(tally.compared);
    result.kappa = tally.compared == 0 ? kNaN : CohenKappa(tally.confusion);
    return result;
}

} // namespace

std::size_t PairCountOf(int problemCount)
{
    return problemCount < 2 ? 0 : ToIndex(problemCount) * ToIndex(problemCount - 1) / 2;
}

std::size_t PairIndex(int row, int column)
{
    return ToIndex(row - 1) * ToIndex(row - 2) / 2 + ToIndex(column - 1);
}

CPairPlace PairPlace(std::size_t pair)
{
    // Row r holds pairs (r-1)(r-2)/2 .. r(r-1)/2 - 1; the root estimates r and
    // the loops correct its rounding.
    auto row = static_cast<int>((3.0 + std::sqrt(1.0 + 8.0 * double(pair))) / 2.0);
    while (row > 2 && PairIndex(row, 1) > pair)
        --row;
    while (PairIndex(row + 1, 1) <= pair)
        ++row;
    return {row, static_cast<int>(pair - PairIndex(row, 1)) + 1};
}

std::array<int, kVoteCategories> VoteCounts(const CVoteTable& table, std::size_t pair)
{
    std::array<int, kVoteCategories> counts{};
    const std::size_t people = table.participants.size();
    const auto first = table.votes.begin() + static_cast<std::ptrdiff_t>(pair * people);
    std::for_each(first, first + static_cast<std::ptrdiff_t>(people), [&counts](signed char vote) {
        if (vote >= 0 && vote < kVoteCategories)
            ++counts[ToIndex(vote)];
    });
    return counts;
}

namespace {

std::optional<int> GroupPickOf(const std::array<int, kVoteCategories>& counts, double share)
{
    const int voters = Voters(counts);
    if (voters == 0)
        return std::nullopt;
    const auto lead = std::ranges::max_element(counts);
    if (std::ranges::count(counts, *lead) > 1)
        return std::nullopt;
    const double needed = share * voters;
    const bool reached = share > 0.5 ? *lead >= needed - kShareSlack : *lead > needed + kShareSlack;
    if (!reached)
        return std::nullopt;
    return static_cast<int>(lead - counts.begin());
}

} // namespace

std::optional<int> GroupPick(const CVoteTable& table, std::size_t pair)
{
    return GroupPickOf(VoteCounts(table, pair), table.share);
}

AgreementLevel ReadKappa(double kappa)
{
    if (std::isnan(kappa))
        return AgreementLevel::Undefined;
    if (kappa < 0.0)
        return AgreementLevel::Poor;
    if (kappa <= 0.20)
        return AgreementLevel::Slight;
    if (kappa <= 0.40)
        return AgreementLevel::Fair;
    if (kappa <= 0.60)
        return AgreementLevel::Moderate;
    if (kappa <= 0.80)
        return AgreementLevel::Substantial;
    return AgreementLevel::AlmostPerfect;
}

// With m raters on every subject this is Fleiss (1971). With numbers that
// differ it is the generalisation Gwet gives (Handbook of Inter-Rater
// Reliability): observed agreement averaged over the subjects with two or
// more raters, each category's chance share averaged over the rated
// subjects' own proportions.
double FleissKappa(const std::vector<std::vector<int>>& counts)
{
    std::vector<double> categoryShare;
    double observed = 0.0;
    std::size_t pairedSubjects = 0;
    std::size_t ratedSubjects = 0;
    for (const std::vector<int>& subject : counts) {
        if (categoryShare.size() < subject.size())
            categoryShare.resize(subject.size(), 0.0);
        const int raters = std::accumulate(subject.begin(), subject.end(), 0);
        if (raters == 0)
            continue;
        ++ratedSubjects;
        for (std::size_t j = 0; j < subject.size(); ++j)
            categoryShare[j] += double(subject[j]) / raters;
        if (raters < 2)
            continue;
        ++pairedSubjects;
        double agreeing = 0.0;
        for (int n : subject)
            agreeing += double(n) * (n - 1);
        observed += agreeing / (double(raters) * (raters - 1));
    }
    if (pairedSubjects == 0)
        return kNaN;
    observed /= double(pairedSubjects);
    double chance = 0.0;
    for (double share : categoryShare)
        chance += (share / double(ratedSubjects)) * (share / double(ratedSubjects));
    if (chance >= 1.0 - kShareSlack)
        return kNaN;
    return (observed - chance) / (1.0 - chance);
}

double CohenKappa(const std::vector<std::vector<int>>& confusion)
{
    const std::size_t k = confusion.size();
    std::vector<double> rowSums(k, 0.0);
    std::vector<double> columnSums(k, 0.0);
    double total = 0.0;
    double diagonal = 0.0;
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = 0; b < k; ++b) {
            const double n = b < confusion[a].size() ? confusion[a][b] : 0;
            rowSums[a] += n;
            columnSums[b] += n;
            total += n;
            if (a == b)
                diagonal += n;
        }
    }
    if (total == 0.0)
        return kNaN;
    double chance = 0.0;
    for (std::size_t c = 0; c < k; ++c)
        chance += (rowSums[c] / total) * (columnSums[c] / total);
    if (chance >= 1.0 - kShareSlack)
        return kNaN;
    return (diagonal / total - chance) / (1.0 - chance);
}

CAgreement MeasureAgreement(const CVoteTable& table, const std::vector<bool>& settled)
{
    CAgreement result;
    const std::size_t people = table.participants.size();
    result.pairCount = std::min(PairCountOf(table.problemCount), people == 0 ? 0 : table.votes.size() / people);
    result.disputedPerProblem.assign(ToIndex(std::max(table.problemCount, 0)), 0);

    std::vector<std::vector<int>> counts;
    counts.reserve(result.pairCount);
    std::vector<CParticipantTally> tallies(people);
    std::size_t multiVoted = 0;
    std::size_t unanimous = 0;
    for (std::size_t pair = 0; pair < result.pairCount; ++pair) {
        const std::array<int, kVoteCategories> votes = VoteCounts(table, pair);
        counts.emplace_back(votes.begin(), votes.end());
        const int voters = Voters(votes);
        if (voters >= 2) {
            ++multiVoted;
            if (std::ranges::find(votes, voters) != votes.end())
                ++unanimous;
        }
        const std::optional<int> group = GroupPickOf(votes, table.share);
        if (!group) {
            const bool isSettled = pair < settled.size() && settled[pair];
            const CPairPlace place = PairPlace(pair);
            result.disputedPairs.push_back({pair, place, votes, isSettled});
            if (isSettled) {
                ++result.settledCount;
            } else {
                ++result.disputedCount;
                ++result.disputedPerProblem[ToIndex(place.row - 1)];
                ++result.disputedPerProblem[ToIndex(place.column - 1)];
            }
            continue;
        }
        for (std::size_t p = 0; p < people; ++p) {
            const signed char vote = table.votes[pair * people + p];
            if (vote < 0 || vote >= kVoteCategories)
                continue;
            CParticipantTally& tally = tallies[p];
            ++tally.compared;
            if (vote == *group)
                ++tally.matching;
            ++tally.confusion[ToIndex(vote)][ToIndex(*group)];
        }
    }
    result.fleissKappa = FleissKappa(counts);
    result.level = ReadKappa(result.fleissKappa);
    result.unanimousShare = multiVoted == 0 ? kNaN : double(unanimous) / double(multiVoted);
    result.participants.reserve(people);
    for (const CParticipantTally& tally : tallies)
        result.participants.push_back(Summarise(tally));
    std::ranges::sort(result.disputedPairs, MoreDivided);
    return result;
}
