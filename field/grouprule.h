#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// How each participant picked each pair of a group's table, pair-major in the
// order of CPicks: votes[pair * participants.size() + p], -1 for no vote.
struct CVoteTable {
    std::vector<std::string> participants;
    int problemCount = 0;
    std::vector<signed char> votes;
    // A pick is the group's when its votes > share * voters; with share 1, all voters.
    double share = 0.5;
};

// The group's pick of one pair, or nothing when the pair is disputed.
inline std::optional<int> GroupPick(const CVoteTable& table, std::size_t pair)
{
    const std::size_t count = table.participants.size();
    int tally[3] = {0, 0, 0};
    int voters = 0;
    for (std::size_t p = 0; p < count; ++p) {
        const signed char vote = table.votes[pair * count + p];
        if (vote >= 0 && vote < 3) {
            ++tally[vote];
            ++voters;
        }
    }
    for (int pick = 0; pick < 3; ++pick) {
        const bool enough = table.share >= 1 ? tally[pick] == voters : tally[pick] > table.share * voters;
        if (voters > 0 && enough)
            return pick;
    }
    return std::nullopt;
}
