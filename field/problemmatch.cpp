#include "field/problemmatch.h"

#include <algorithm>
#include <map>
#include <utility>

namespace ProblemMatch {
namespace {
bool IsEndSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A text with the place of its repetition in its list: "a" twice is ("a", 0), ("a", 1).
using Key = std::pair<std::string, int>;

std::vector<Key> Keys(const std::vector<std::string>& list)
{
    std::map<std::string, int> seen;
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const std::string& text : list) {
        std::string normal = Normalised(text);
        const int repeat = seen[normal]++;
        keys.emplace_back(std::move(normal), repeat);
    }
    return keys;
}
} // namespace

std::string Normalised(std::string_view text)
{
    while (!text.empty() && IsEndSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsEndSpace(text.back()))
        text.remove_suffix(1);
    std::string normal;
    normal.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' || normal.empty() || normal.back() != ' ')
            normal += c;
    }
    return normal;
}

bool CMatch::ListsDiffer() const
{
    return std::ranges::any_of(missing, [](const std::vector<std::string>& lacks) { return !lacks.empty(); });
}

CMatch Match(const std::vector<std::vector<std::string>>& lists, Keep keep)
{
    std::vector<std::map<Key, int>> placeIn(lists.size());
    std::vector<Key> all;
    std::vector<std::string> written;
    std::map<Key, bool> known;
    for (std::size_t l = 0; l < lists.size(); ++l) {
        const std::vector<Key> keys = Keys(lists[l]);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            placeIn[l].emplace(keys[k], static_cast<int>(k));
            if (known.emplace(keys[k], true).second) {
                all.push_back(keys[k]);
                written.push_back(lists[l][k]);
            }
        }
    }
    CMatch match;
    match.missing.resize(lists.size());
    match.places.resize(lists.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        bool everywhere = true;
        for (std::size_t l = 0; l < lists.size(); ++l) {
            if (!placeIn[l].contains(all[k])) {
                match.missing[l].push_back(written[k]);
                everywhere = false;
            }
        }
        if (keep == Keep::Common && !everywhere)
            continue;
        match.problems.push_back(written[k]);
        for (std::size_t l = 0; l < lists.size(); ++l) {
            const auto found = placeIn[l].find(all[k]);
            match.places[l].push_back(found == placeIn[l].end() ? -1 : found->second);
        }
    }
    return match;
}
} // namespace ProblemMatch
