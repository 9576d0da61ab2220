#pragma once

#include <string>
#include <string_view>
#include <vector>

// Problems of several lists taken for the same when their texts are: spaces
// at the ends and runs of spaces inside do not count. A text a list holds
// twice is two problems, matched with the same text's second place in another.
namespace ProblemMatch {
std::string Normalised(std::string_view text);

enum class Keep {
    // Every problem of any list.
    All,
    // Only the problems every list has.
    Common,
};

struct CMatch {
    // The joined list: the first list's problems in its order, then each
    // later list's further problems in theirs; with Common only those in
    // every list. A problem is written as the first list that has it writes it.
    std::vector<std::string> problems;
    // Per list, the problems of the other lists that it lacks, in the order of
    // the list with every problem.
    std::vector<std::vector<std::string>> missing;
    // Per list, for each problem of the joined list its place in that list,
    // -1 where the list lacks it.
    std::vector<std::vector<int>> places;

    bool ListsDiffer() const;
};

CMatch Match(const std::vector<std::vector<std::string>>& lists, Keep keep);
} // namespace ProblemMatch
