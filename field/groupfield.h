#pragma once

#include "field/problemfield.h"
#include "field/problemmatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The group part of a workshop's field and the edits of it. The table of a
// group field shows, for each pair, the group's settlement, else the pick the
// votes give at the share, else "0" for a dispute: ANALYSE and everything
// after it read that table as any other.
namespace GroupField {
using Group = CProblemField::Group;

// One participant's table, as their file holds it.
struct CParticipant {
    std::string name;
    std::vector<std::string> problems;
    CPicks picks;
};

std::size_t ParticipantCount(const Group& group);
// Participant p's pick of the pair, -1 for no vote.
int Vote(const Group& group, std::size_t pair, std::size_t p);
// The votes give the pair no pick at the share, settled or not.
bool IsDisputed(const Group& group, std::size_t pair);
std::optional<Pick> Settlement(const Group& group, std::size_t pair);
// Which pairs the group settled, by pair.
std::vector<bool> SettledPairs(const Group& group);
// The pick the table shows at the pair.
Pick TablePick(const Group& group, std::size_t pair);
// What a pick made in the table settles the pair as: nothing where it is
// what the votes give.
std::optional<Pick> SettlementOf(const Group& group, std::size_t pair, Pick pick);
// The table's picks made again from the group part.
void Derive(CProblemField& field);

// The group part over another list of the table: the pairs of problems that
// stay keep their votes and settlement, turned with them where they changed
// places; a pair with a new problem has no votes.
Group Remapped(const Group& group, const CProblemList& from, const CProblemList& to);

// The participants' tables put together as a new group field, problems
// matched by text, their identities from firstId on; participants named as given.
CProblemField Merged(const std::vector<CParticipant>& participants, ProblemMatch::Keep keep, ProblemId firstId = 1);

// The edits; each gives the field after it, table made again.
CProblemField WithShare(const CProblemField& field, double share);
CProblemField Renamed(const CProblemField& field, std::size_t p, const std::string& name);
CProblemField WithoutParticipant(const CProblemField& field, std::size_t p);
// One more participant, their problems matched with the table's by text:
// they have no vote on a pair with a problem they lack; problems the group's
// table does not have are left out (see ProblemsLeftOut).
CProblemField WithParticipant(const CProblemField& field, const CParticipant& participant);
std::vector<std::string> ProblemsLeftOut(const CProblemField& field, const CParticipant& participant);
} // namespace GroupField
