#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// How each participant picked each pair of a group's table.
struct CVoteTable {
    std::vector<std::string> participants;   // names, in order
    int problemCount = 0;                    // n of the table
    // Pair-major, pairs in CPicks order (row 2 col 1; row 3 cols 1,2; ...):
    // votes[pair * participants.size() + p]; -1: p had no vote on that pair
    // (the problem was missing from p's file); else the Pick value 0, 1, 2.
    std::vector<signed char> votes;
    // Share needed for a group pick, as a fraction in (0, 1]. Above one half
    // a pick is the group's when at least that share of the voters made it
    // (two thirds of three voters: two; 1: all voters); up to one half it
    // must have more than that share and more votes than any other pick.
    // The default, 0.5, is "more than half".
    double share = 0.5;
};

inline constexpr int kVoteCategories = 3;   // the picks 0, 1, 2
inline constexpr signed char kNoVote = -1;

// Where a pair sits in the table: 1 <= column < row <= n.
struct CPairPlace {
    int row = 0;
    int column = 0;
    friend bool operator==(const CPairPlace&, const CPairPlace&) = default;
};
// n(n - 1) / 2; 0 for n < 2.
std::size_t PairCountOf(int problemCount);
std::size_t PairIndex(int row, int column);
CPairPlace PairPlace(std::size_t pair);

// How many voters chose each pick on one pair.
std::array<int, kVoteCategories> VoteCounts(const CVoteTable& table, std::size_t pair);

// The group's pick of one pair, or nullopt when the pair is disputed (also
// when nobody voted on it: a pair is never decided for the group silently).
std::optional<int> GroupPick(const CVoteTable&, std::size_t pair);

// Landis and Koch (1977): below 0 poor, up to 0.20 slight, 0.40 fair,
// 0.60 moderate, 0.80 substantial, above that almost perfect.
enum class AgreementLevel { Undefined, Poor, Slight, Fair, Moderate, Substantial, AlmostPerfect };
AgreementLevel ReadKappa(double kappa);

// Fleiss' kappa over subjects rated into categories: counts[i][j] raters put
// subject i in category j. Subjects may have different numbers of raters.
// NaN when no subject has two raters or every rating falls in one category.
double FleissKappa(const std::vector<std::vector<int>>& counts);
// Cohen's kappa of two raters: confusion[a][b] subjects the first put in a
// and the second in b. NaN when chance agreement is already certain.
double CohenKappa(const std::vector<std::vector<int>>& confusion);

struct CParticipantAgreement {
    std::size_t comparedPairs = 0;   // pairs where they voted and the group has a pick
    double matchingShare;            // of those, the share where they chose as the group; NaN for none
    double kappa;                    // Cohen's kappa against the group; NaN when undefined
};

struct CDisputedPair {
    std::size_t pair = 0;
    CPairPlace place;
    std::array<int, kVoteCategories> votes{};   // voters per pick 0, 1, 2
    bool settled = false;
};

struct CAgreement {
    std::size_t pairCount = 0;
    double fleissKappa;                  // over all pairs, picks as categories; NaN when undefined
    AgreementLevel level = AgreementLevel::Undefined;
    double unanimousShare;               // of pairs with two or more voters, those all chose alike; NaN for none
    std::size_t disputedCount = 0;       // pairs with no group pick, not settled
    std::size_t settledCount = 0;        // pairs with no group pick, settled by the group
    std::vector<CParticipantAgreement> participants;   // in the table's order
    std::vector<int> disputedPerProblem;               // element k - 1: unsettled disputes of problem k
    std::vector<CDisputedPair> disputedPairs;          // unsettled, then settled; most divided first in each
};

// settled[pair]: the group settled that dispute; may be empty (none settled).
CAgreement MeasureAgreement(const CVoteTable&, const std::vector<bool>& settled);
