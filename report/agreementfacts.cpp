#include "report/agreementfacts.h"

#include "common/strings.h"
#include "field/groupfield.h"
#include "report/safemarkup.h"
#include "report/structurefacts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

constexpr std::array<std::string_view, kVoteCategories> PickNames = {Text::CellNone, Text::CellRight, Text::CellLeft};

void Heads(std::string& out, std::initializer_list<std::string_view> heads)
{
    out += "<table>\n<thead><tr>";
    for (std::string_view head : heads)
        AppendElement(out, "th", head);
    out += "</tr></thead>\n<tbody>\n";
}

std::string NumberCell(std::string_view text)
{
    return "<td class=\"n\">" + Escaped(text) + "</td>";
}

} // namespace

CAgreementFacts AgreementFactsOf(const CVoteTable& votes, const std::vector<bool>& settled,
                                 std::vector<std::string> problems)
{
    return {MeasureAgreement(votes, settled), votes.participants, std::move(problems)};
}

std::optional<CAgreementFacts> AgreementFactsOf(const CProblemField& field)
{
    if (!field.group || !field.table)
        return std::nullopt;
    return AgreementFactsOf(field.group->votes, GroupField::SettledPairs(*field.group), TextsOf(field.table->problems));
}

std::string KappaText(double kappa)
{
    if (std::isnan(kappa))
        return std::string(Text::NoFigure);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", kappa);
    std::string out = text;
    std::ranges::replace(out, '.', ',');
    return out == "-0,00" ? "0,00" : out;
}

std::string PercentText(double share)
{
    if (std::isnan(share))
        return std::string(Text::NoFigure);
    return Arg(Text::PercentFigure, {std::to_string(static_cast<int>(std::lround(share * 100.0)))});
}

std::string_view LevelName(AgreementLevel level)
{
    switch (level) {
    case AgreementLevel::Poor:
        return Text::LevelPoor;
    case AgreementLevel::Slight:
        return Text::LevelSlight;
    case AgreementLevel::Fair:
        return Text::LevelFair;
    case AgreementLevel::Moderate:
        return Text::LevelModerate;
    case AgreementLevel::Substantial:
        return Text::LevelSubstantial;
    case AgreementLevel::AlmostPerfect:
        return Text::LevelAlmostPerfect;
    case AgreementLevel::Undefined:
        break;
    }
    return Text::NoFigure;
}

std::string KappaLine(const CAgreement& agreement)
{
    if (agreement.level == AgreementLevel::Undefined)
        return std::string(Text::AgreementKappaUndefined);
    return Arg(Text::AgreementKappa, {KappaText(agreement.fleissKappa), std::string(LevelName(agreement.level))});
}

std::string UnanimousLine(const CAgreement& agreement)
{
    return Arg(Text::AgreementUnanimous, {PercentText(agreement.unanimousShare)});
}

std::string DisputesLine(const CAgreement& agreement)
{
    return Arg(Text::AgreementDisputes,
               {std::to_string(agreement.disputedCount), std::to_string(agreement.settledCount)});
}

std::string PairName(const CPairPlace& place)
{
    return Arg(Text::PairCell, {std::to_string(place.row), std::to_string(place.column)});
}

std::string VotesText(const std::array<int, kVoteCategories>& votes)
{
    std::string out;
    for (std::size_t pick = 0; pick < votes.size(); ++pick) {
        if (votes[pick] == 0)
            continue;
        if (!out.empty())
            out += Text::ListSeparator;
        out += Arg(Text::VoteCount, {std::string(PickNames[pick]), std::to_string(votes[pick])});
    }
    return out;
}

std::vector<int> ProblemsByDisputes(const CAgreement& agreement)
{
    const std::vector<int>& counts = agreement.disputedPerProblem;
    std::vector<int> problems;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] > 0)
            problems.push_back(static_cast<int>(k) + 1);
    }
    std::ranges::stable_sort(problems, [&counts](int a, int b) {
        return counts[static_cast<std::size_t>(a - 1)] > counts[static_cast<std::size_t>(b - 1)];
    });
    return problems;
}

std::string AgreementSection(const CAgreementFacts& facts)
{
    const CAgreement& agreement = facts.agreement;
    std::string out;
    AppendElement(out, "h2", Text::AgreementReportTitle);
    AppendElement(out, "p", KappaLine(agreement));
    AppendElement(out, "p", UnanimousLine(agreement));
    AppendElement(out, "p", DisputesLine(agreement));

    AppendElement(out, "h3", Text::AgreementTabParticipants);
    AppendElement(out, "p", Text::AgreementParticipantsText);
    Heads(out, {Text::ColumnParticipant, Text::ColumnMatching, Text::ColumnCohen});
    for (std::size_t p = 0; p < facts.participants.size() && p < agreement.participants.size(); ++p) {
        const CParticipantAgreement& person = agreement.participants[p];
        out += "<tr><td>" + Escaped(facts.participants[p]) + "</td>" + NumberCell(PercentText(person.matchingShare)) +
               NumberCell(KappaText(person.kappa)) + "</tr>\n";
    }
    out += "</tbody>\n</table>\n";

    const std::vector<int> problems = ProblemsByDisputes(agreement);
    if (!problems.empty()) {
        AppendElement(out, "h3", Text::AgreementTabProblems);
        Heads(out, {Text::ColumnNumber, Text::ColumnProblem, Text::ColumnDisputed});
        for (int k : problems) {
            const auto index = static_cast<std::size_t>(k - 1);
            const std::string text = index < facts.problems.size() ? facts.problems[index] : std::string();
            out += "<tr>" + NumberCell(std::to_string(k)) + "<td class=\"t\">" + SafeMarkup(text) + "</td>" +
                   NumberCell(std::to_string(agreement.disputedPerProblem[index])) + "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }

    if (!agreement.disputedPairs.empty()) {
        AppendElement(out, "h3", Text::AgreementTabDisputes);
        Heads(out, {Text::ColumnPair, Text::ColumnVotes, Text::ColumnSettled});
        for (const CDisputedPair& dispute : agreement.disputedPairs) {
            out += "<tr>" + NumberCell(PairName(dispute.place)) + "<td>" + Escaped(VotesText(dispute.votes)) +
                   "</td><td>" + Escaped(dispute.settled ? Text::SettledMark : std::string_view()) + "</td></tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    return out;
}

std::string AgreementSectionOf(const CProblemField& field)
{
    const std::optional<CAgreementFacts> facts = AgreementFactsOf(field);
    return facts ? AgreementSection(*facts) : std::string();
}
