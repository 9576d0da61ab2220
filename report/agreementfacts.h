#pragma once

#include "analysis/agreement.h"
#include "field/problemfield.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the agreement window, its section of the structure report and the
// printed copy tell of a group's votes: the figures with the names they are
// about. Plain C++, so that the three say the same.
struct CAgreementFacts {
    CAgreement agreement;
    std::vector<std::string> participants;   // names, in the vote table's order
    std::vector<std::string> problems;       // UTF-8 texts, problem k at k - 1
};

CAgreementFacts AgreementFactsOf(const CVoteTable& votes, const std::vector<bool>& settled,
                                 std::vector<std::string> problems);

// The figures of a group field's votes; none for one person's field.
std::optional<CAgreementFacts> AgreementFactsOf(const CProblemField& field);

// "0,43"; a dash when undefined.
std::string KappaText(double kappa);
// "83 %"; a dash when undefined.
std::string PercentText(double share);
// "умеренная".
std::string_view LevelName(AgreementLevel level);
// The three lines above the details: kappa and its reading, the pairs
// everyone agreed on, the disputes.
std::string KappaLine(const CAgreement& agreement);
std::string UnanimousLine(const CAgreement& agreement);
std::string DisputesLine(const CAgreement& agreement);
// "5 и 2".
std::string PairName(const CPairPlace& place);
// "«0»: 2, «-->»: 2, «<--»: 1", the picks nobody chose left out.
std::string VotesText(const std::array<int, kVoteCategories>& votes);
// The problems' numbers, those with the most unsettled disputes first
// (by number among equals); problems without any are left out.
std::vector<int> ProblemsByDisputes(const CAgreement& agreement);

// The section «Согласованность участников» of the structure report: an
// HTML fragment, problem texts and names through SafeMarkup.
std::string AgreementSection(const CAgreementFacts& facts);
// The section for a group field; empty for one person's field.
std::string AgreementSectionOf(const CProblemField& field);
