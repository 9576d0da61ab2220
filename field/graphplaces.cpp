/*
 * Gives a graph's vertices their places and first places. PlaceGraph looks its problems up by
 * identity in an earlier graph, draws places for the rest from a random sequence, then writes both
 * lists at full length. PlaceUnplaced runs it with the opened graph as its own earlier one. Each
 * sequence is local to a call, so no random state carries over.
 */
#include "field/graphplaces.h"

#include "analysis/randomsequence.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// The n-th place (from 1) of the sequence started afresh, as a client
// PositionsClientWidth wide shows it.
CPoint NthPlace(std::uint64_t n, int clientHeight)
{
    CRandomSequence seq;
    // A place uses two draws, so for n = 3 the first 4 are skipped.
    seq.Skip(2 * (n - 1));
    std::vector<CPoint> place;
    PlaceVertices(place, 1, PositionsClientWidth, clientHeight, seq);
    return place.front();
}

} // namespace

void PlaceGraph(CProblemField::Graph& graph, const CProblemField::Graph* earlier, int clientHeight)
{
    const std::size_t n = graph.problems.size();
    std::vector<std::optional<CPoint>> places(n);
    std::vector<std::optional<CPoint>> firstPlaces(n);
    bool anyKept = false;
    if (earlier) {
        std::unordered_map<ProblemId, std::size_t> placeOf;
        // A problem beyond the end of positions counts as having no place.
        for (std::size_t i = 0; i < std::min(earlier->problems.size(), earlier->positions.size()); ++i)
            placeOf.emplace(earlier->problems[i].id, i);
        for (std::size_t k = 0; k < n; ++k) {
            const auto found = placeOf.find(graph.problems[k].id);
            if (found == placeOf.end())
                continue;
            const std::size_t i = found->second;
            places[k] = earlier->positions[i];
            // Without a recorded first place, the current one stands in for it.
            firstPlaces[k] = i < earlier->firstPositions.size() ? earlier->firstPositions[i] : earlier->positions[i];
            anyKept = true;
        }
    }
    std::vector<CPoint> fresh;
    if (!anyKept) {
        CRandomSequence seq;
        PlaceVertices(fresh, static_cast<int>(n), PositionsClientWidth, clientHeight, seq);
    }
    graph.positions.assign(n, CPoint{});
    graph.firstPositions.assign(n, CPoint{});
    for (std::size_t k = 0; k < n; ++k) {
        // An identity of 0 would wrap n - 1 round to a huge skip, so it is taken as 1.
        if (!places[k])
            places[k] = anyKept ? NthPlace(std::max<ProblemId>(graph.problems[k].id, 1), clientHeight) : fresh[k];
        graph.positions[k] = *places[k];
        graph.firstPositions[k] = firstPlaces[k].value_or(*places[k]);
    }
}

void PlaceUnplaced(CProblemField& field, int clientHeight)
{
    if (!field.graph)
        return;
    CProblemField::Graph& graph = *field.graph;
    if (graph.positions.size() >= graph.problems.size() && graph.firstPositions.size() >= graph.problems.size())
        return;
    const CProblemField::Graph opened = graph;
    PlaceGraph(graph, &opened, clientHeight);
}
