#include "app/groupsheets.h"

#include "common/strings.h"
#include "exchange/fieldtables.h"
#include "report/agreementfacts.h"

#include <cmath>
#include <string>

namespace {
CXlsxCell Words(std::string_view text)
{
    return {std::string(text), std::nullopt};
}

// A figure as a number Excel can reckon with; a dash where it is undefined.
CXlsxCell Figure(double value)
{
    return std::isnan(value) ? Words("—") : CXlsxCell{std::string(), value};
}

CXlsxCell Count(std::size_t value)
{
    return {std::string(), static_cast<double>(value)};
}

CXlsxSheet AgreementSheet(const CProblemField::Group& group, const CDependencyTable& table)
{
    std::vector<bool> settled;
    settled.reserve(group.settled.size());
    for (signed char pick : group.settled)
        settled.push_back(pick >= 0);
    const CAgreementFacts facts = AgreementFactsOf(group.votes, settled, table.problems);
    const CAgreement& agreement = facts.agreement;
    CXlsxSheet sheet{std::string(Text::GroupSheetAgreement), {}};
    auto& rows = sheet.rows;
    rows.push_back({Words(Text::GroupSheetFigure), Words(Text::GroupSheetValue)});
    rows.push_back({Words(Text::GroupSheetKappa), Figure(agreement.fleissKappa)});
    rows.push_back({Words(Text::GroupSheetLevel), Words(LevelName(agreement.level))});
    rows.push_back({Words(Text::GroupSheetUnanimous), Figure(agreement.unanimousShare)});
    rows.push_back({Words(Text::GroupSheetDisputed), Count(agreement.disputedCount)});
    rows.push_back({Words(Text::GroupSheetSettled), Count(agreement.settledCount)});
    rows.emplace_back();
    rows.push_back({Words(Text::GroupSheetParticipant), Words(Text::GroupSheetMatching), Words(Text::GroupSheetCohen)});
    for (std::size_t p = 0; p < agreement.participants.size(); ++p) {
        const CParticipantAgreement& one = agreement.participants[p];
        rows.push_back({Words(facts.participants[p]), Figure(one.matchingShare), Figure(one.kappa)});
    }
    rows.emplace_back();
    rows.push_back({Words(Text::GroupSheetProblem), Words(Text::SheetProblem), Words(Text::GroupSheetDisputed)});
    for (std::size_t k = 0; k < agreement.disputedPerProblem.size(); ++k)
        rows.push_back({Count(k + 1), Words(facts.problems[k]), Count(static_cast<std::size_t>(
                                                                   agreement.disputedPerProblem[k]))});
    return sheet;
}
} // namespace

std::vector<CXlsxSheet> GroupSheets(const CProblemField& field)
{
    std::vector<CXlsxSheet> sheets;
    const std::optional<CDependencyTable> table = TableOf(field);
    if (!field.group || !table)
        return sheets;
    for (std::size_t p = 0; p < field.group->votes.participants.size(); ++p)
        sheets.push_back(ParticipantSheet(*table, field.group->votes, p));
    sheets.push_back(AgreementSheet(*field.group, *table));
    return sheets;
}
