/*
 * Keeps the votes and settlements of a group field and makes the table's picks from them. Votes
 * lie pair by pair, one per participant, in the order of CPicks::PairIndex, and the settlements
 * follow the same pair order. The edits work on a copy of the field; those that touch votes or the
 * share end with Derive, which writes TablePick of each pair into the table. Merged builds such a
 * field from participants' tables, and Remapped carries the group part over to a changed list.
 */
#include "field/groupfield.h"

#include <algorithm>
#include <unordered_map>

namespace GroupField {
namespace {
Pick Turned(Pick pick)
{
    if (pick == Pick::RowOnColumn)
        return Pick::ColumnOnRow;
    if (pick == Pick::ColumnOnRow)
        return Pick::RowOnColumn;
    return Pick::None;
}

// A missing vote is negative and no Pick value, so it passes through unchanged instead of being
// cast and becoming Pick::None.
int TurnedVote(int vote)
{
    return vote < 0 ? vote : static_cast<int>(Turned(static_cast<Pick>(vote)));
}

// A participant's votes on the pairs of a list of n problems, given where each
// of them stands in the participant's table (-1 where it lacks it).
std::vector<signed char> VotesOver(const CPicks& picks, const std::vector<int>& places)
{
    const int n = static_cast<int>(places.size());
    // Pairs that the loops skip keep this -1, which is no vote and differs from a vote for
    // Pick::None.
    std::vector<signed char> votes(CPicks(n).PairCount(), -1);
    for (int row = 2; row <= n; ++row) {
        const int r = places[static_cast<std::size_t>(row - 1)];
        if (r < 0)
            continue;
        // The participant may list the two problems the other way round. With places {2, 0}, row 2
        // and column 1 give r = 0 and c = 2, so the pick is read at (3, 1) and turned.
        for (int column = 1; column < row; ++column) {
            const int c = places[static_cast<std::size_t>(column - 1)];
            if (c < 0)
                continue;
            // Places from 0; the participant's table counts from 1.
            const int vote = r > c ? static_cast<int>(picks.At(r + 1, c + 1))
                                   : TurnedVote(static_cast<int>(picks.At(c + 1, r + 1)));
            votes[CPicks::PairIndex(row, column)] = static_cast<signed char>(vote);
        }
    }
    return votes;
}

// The votes of one more participant put beside the others'.
void AddVotes(Group& group, const std::string& name, const std::vector<signed char>& votes)
{
    // Taken before the name is added, since it is the stride of the old votes. The new vote goes
    // in after each pair's block: votes 1 0 | 2 1 joined by 0 and 2 become 1 0 0 | 2 1 2. The new
    // votes must cover the same pairs as the group's.
    const std::size_t count = ParticipantCount(group);
    std::vector<signed char> joined;
    joined.reserve(votes.size() * (count + 1));
    for (std::size_t pair = 0; pair < votes.size(); ++pair) {
        joined.insert(joined.end(), group.votes.votes.begin() + static_cast<std::ptrdiff_t>(pair * count),
                      group.votes.votes.begin() + static_cast<std::ptrdiff_t>((pair + 1) * count));
        joined.push_back(votes[pair]);
    }
    group.votes.votes = std::move(joined);
    group.votes.participants.push_back(name);
}

std::vector<int> TablePlaces(const CProblemField& field, const CParticipant& participant,
                             std::vector<std::string>* leftOut)
{
    const ProblemMatch::CMatch match =
        ProblemMatch::Match({TextsOf(field.table->problems), participant.problems}, ProblemMatch::Keep::All);
    if (leftOut)
        *leftOut = match.missing[0];
    // The table's texts went in as list 0, so its problems must lead the matched list for the cut
    // to work: what follows them comes from the participant alone and has no row in the table.
    std::vector<int> places = match.places[1];
    places.resize(field.table->problems.size());
    return places;
}
} // namespace

std::size_t ParticipantCount(const Group& group)
{
    return group.votes.participants.size();
}

int Vote(const Group& group, std::size_t pair, std::size_t p)
{
    return group.votes.votes[pair * ParticipantCount(group) + p];
}

bool IsDisputed(const Group& group, std::size_t pair)
{
    // A majority for Pick::None is still a result; only an empty optional means a dispute.
    return !GroupPick(group.votes, pair);
}

std::vector<bool> SettledPairs(const Group& group)
{
    std::vector<bool> flags;
    flags.reserve(group.settled.size());
    // A pair settled as Pick::None counts as settled too, hence the test against 0 and not against
    // Pick::None.
    for (signed char pick : group.settled)
        flags.push_back(pick >= 0);
    return flags;
}

std::optional<Pick> Settlement(const Group& group, std::size_t pair)
{
    const signed char settled = group.settled[pair];
    return settled < 0 ? std::nullopt : std::optional(static_cast<Pick>(settled));
}

Pick TablePick(const Group& group, std::size_t pair)
{
    // The settlement goes before the votes. Without one, four voters split 2 to 2 at share 0.5
    // give no pick, because 2 > 0.5 * 4 fails, and the pair shows Pick::None.
    if (const std::optional<Pick> settled = Settlement(group, pair))
        return *settled;
    return static_cast<Pick>(GroupPick(group.votes, pair).value_or(static_cast<int>(Pick::None)));
}

std::optional<Pick> SettlementOf(const Group& group, std::size_t pair, Pick pick)
{
    // On a disputed pair even Pick::None is returned as a settlement, although the table already
    // shows it: the group has then decided, and the pair is no longer open.
    const std::optional<int> voted = GroupPick(group.votes, pair);
    if (voted && *voted == static_cast<int>(pick))
        return std::nullopt;
    return pick;
}

void Derive(CProblemField& field)
{
    // Overwrites the table's picks, so it has to run after a change of votes, settlements or
    // share. The group part must already cover the table's pairs. A field without a group or a
    // table is left alone.
    if (!field.group || !field.table)
        return;
    CPicks& picks = field.table->picks;
    const int n = picks.GetProblemCount();
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            picks.Set(row, column, TablePick(*field.group, CPicks::PairIndex(row, column)));
    }
}

Group Remapped(const Group& group, const CProblemList& from, const CProblemList& to)
{
    const std::size_t count = ParticipantCount(group);
    const int n = static_cast<int>(to.size());
    Group after;
    after.votes.participants = group.votes.participants;
    after.votes.share = group.votes.share;
    after.votes.problemCount = n;
    const std::size_t pairs = CPicks(n).PairCount();
    // Start as no vote and not settled, which is what pairs with a new problem keep.
    after.votes.votes.assign(pairs * count, -1);
    after.settled.assign(pairs, -1);
    std::unordered_map<ProblemId, int> oldPlace;
    // Places count from 1, which leaves 0 to mean that the problem is new.
    for (std::size_t k = 0; k < from.size(); ++k)
        oldPlace.emplace(from[k].id, static_cast<int>(k) + 1);
    auto placeOf = [&](int k) {
        const auto found = oldPlace.find(to[static_cast<std::size_t>(k - 1)].id);
        return found == oldPlace.end() ? 0 : found->second;
    };
    for (int row = 2; row <= n; ++row) {
        const int oldRow = placeOf(row);
        for (int column = 1; oldRow > 0 && column < row; ++column) {
            const int oldColumn = placeOf(column);
            if (oldColumn == 0)
                continue;
            // PairIndex needs the larger place as its row. When A, B, C becomes C, A, the new pair
            // (2, 1) has old places 1 and 3, so it is read from the old pair (3, 1) and its votes
            // are turned.
            const bool turned = oldRow < oldColumn;
            const std::size_t oldPair = turned ? CPicks::PairIndex(oldColumn, oldRow) : CPicks::PairIndex(oldRow, oldColumn);
            const std::size_t pair = CPicks::PairIndex(row, column);
            auto carried = [turned](int vote) { return static_cast<signed char>(turned ? TurnedVote(vote) : vote); };
            for (std::size_t p = 0; p < count; ++p)
                after.votes.votes[pair * count + p] = carried(Vote(group, oldPair, p));
            // The settlement is turned by the same rule as the votes, and -1 stays -1.
            after.settled[pair] = carried(group.settled[oldPair]);
        }
    }
    return after;
}

CProblemField Merged(const std::vector<CParticipant>& participants, ProblemMatch::Keep keep, ProblemId firstId)
{
    std::vector<std::vector<std::string>> lists;
    for (const CParticipant& participant : participants)
        lists.push_back(participant.problems);
    // The lists go in by participant, so places[p] below belongs to participants[p].
    const ProblemMatch::CMatch match = ProblemMatch::Match(lists, keep);
    CProblemField field;
    for (const std::string& text : match.problems)
        field.problems.push_back({firstId++, text});
    field.entry.problems = field.problems;
    // The merged list counts as taken over by FINISH: its rows are locked and TABLE is enabled.
    field.entry.lockedRows = static_cast<int>(field.problems.size());
    field.entry.finished = true;
    CProblemField::Table& table = field.table.emplace();
    table.problems = field.problems;
    const int n = static_cast<int>(field.problems.size());
    table.picks = CPicks(n);
    Group& group = field.group.emplace();
    group.votes.problemCount = n;
    group.settled.assign(table.picks.PairCount(), -1);
    for (std::size_t p = 0; p < participants.size(); ++p)
        AddVotes(group, participants[p].name, VotesOver(participants[p].picks, match.places[p]));
    // Runs once the votes of all participants are in, since each of them can change the majority.
    Derive(field);
    return field;
}

CProblemField WithShare(const CProblemField& field, double share)
{
    CProblemField after = field;
    // The field must have a group part. Settled pairs keep their pick whatever the share; the
    // others may gain or lose theirs.
    after.group->votes.share = share;
    Derive(after);
    return after;
}

CProblemField Renamed(const CProblemField& field, std::size_t p, const std::string& name)
{
    CProblemField after = field;
    // Names have no part in the picks, so the table needs no Derive here.
    after.group->votes.participants[p] = name;
    return after;
}

CProblemField WithoutParticipant(const CProblemField& field, std::size_t p)
{
    CProblemField after = field;
    Group& group = *after.group;
    // The stride of the votes as they stand, read before the name is erased; p must be below it.
    const std::size_t count = ParticipantCount(group);
    std::vector<signed char> kept;
    kept.reserve(group.votes.votes.size() / count * (count - 1));
    for (std::size_t k = 0; k < group.votes.votes.size(); ++k) {
        // The remainder is the participant. With count 3 and p = 1, entries 1, 4, 7 and so on are
        // dropped.
        if (k % count != p)
            kept.push_back(group.votes.votes[k]);
    }
    group.votes.votes = std::move(kept);
    group.votes.participants.erase(group.votes.participants.begin() + static_cast<std::ptrdiff_t>(p));
    Derive(after);
    return after;
}

CProblemField WithParticipant(const CProblemField& field, const CParticipant& participant)
{
    CProblemField after = field;
    // Existing settlements stay in force over the new votes.
    AddVotes(*after.group, participant.name, VotesOver(participant.picks, TablePlaces(field, participant, nullptr)));
    Derive(after);
    return after;
}

std::vector<std::string> ProblemsLeftOut(const CProblemField& field, const CParticipant& participant)
{
    std::vector<std::string> leftOut;
    // Called for the list it fills; the places are not needed.
    TablePlaces(field, participant, &leftOut);
    return leftOut;
}
} // namespace GroupField
