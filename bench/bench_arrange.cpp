// «Упорядочить граф» beside the sequence's placement: time, and what each
// leaves to read (arc crossings, circles overlapping, arcs on vertices they
// do not join), averaged over the same fields.
#include "analysis/arrange.h"
#include "analysis/layout.h"
#include "analysis/layoutquality.h"
#include "analysis/randomsequence.h"
#include "tests/support/model/randomfield.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Both placements work from this one client size, so their crossings and overlaps are counted over
// comparable areas.
constexpr int ClientWidth = 1000;
constexpr int ClientHeight = 700;

// Parallel lists: index i in both is the same field, its influences in dots and its placement by
// the sequence in sequence. Add to both together, since BM_Arrange walks them with one index.
struct CFields {
    std::vector<std::vector<CDot>> dots;
    std::vector<std::vector<CPoint>> sequence;
};

// Twenty fields each where counting crossings is cheap; a few at 300 problems.
CFields MakeFields(int problemCount, double density)
{
    const int count = problemCount <= 50 ? 20 : 3;
    CFields fields;
    CRandomSequence seq;
    for (int field = 0; field < count; ++field) {
        // The last argument depends on the index alone, 1000 to 1019 for twenty fields, so each
        // call of MakeFields passes the same numbers.
        fields.dots.push_back(RandomField(problemCount, density, 1000 + static_cast<std::uint32_t>(field)));
        std::vector<CPoint> points;
        PlaceVertices(points, problemCount, ClientWidth, ClientHeight, seq);
        fields.sequence.push_back(std::move(points));
    }
    return fields;
}

// Adds the means over the fields to the benchmark's counters. The prefix keeps two sets apart in
// one map; qualities must not be empty, as its size is the divisor.
void Report(benchmark::State& state, const char* prefix, const std::vector<CLayoutQuality>& qualities)
{
    double crossings = 0;
    double overlaps = 0;
    double touches = 0;
    for (const CLayoutQuality& quality : qualities) {
        crossings += static_cast<double>(quality.crossings);
        overlaps += static_cast<double>(quality.overlaps);
        touches += static_cast<double>(quality.arcsThroughVertices);
    }
    const auto count = static_cast<double>(qualities.size());
    state.counters[std::string(prefix) + "crossings"] = crossings / count;
    state.counters[std::string(prefix) + "overlaps"] = overlaps / count;
    state.counters[std::string(prefix) + "onVertex"] = touches / count;
}

// Benchmark arguments are integers, so the density travels as a percentage: 20 becomes 0.2.
double Density(benchmark::State& state)
{
    return static_cast<double>(state.range(1)) / 100.0;
}

void BM_Arrange(benchmark::State& state)
{
    const int problemCount = static_cast<int>(state.range(0));
    const CFields fields = MakeFields(problemCount, Density(state));
    const CRect band = PlacementBand(ClientWidth, ClientHeight);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ArrangeVertices(fields.dots[next], problemCount, band));
        // Takes the fields in turn, with three of them 0, 1, 2, 0, so the time is spread over the
        // set.
        next = (next + 1) % fields.dots.size();
    }
    std::vector<CLayoutQuality> arranged;
    std::vector<CLayoutQuality> placed;
    for (std::size_t i = 0; i < fields.dots.size(); ++i) {
        // Arranged anew outside the timed loop, which discards its results and may run fewer times
        // than there are fields; the averages thus cover every field.
        arranged.push_back(MeasureLayout(ArrangeVertices(fields.dots[i], problemCount, band), fields.dots[i], problemCount));
        placed.push_back(MeasureLayout(fields.sequence[i], fields.dots[i], problemCount));
    }
    Report(state, "", arranged);
    Report(state, "seq_", placed);
    state.counters["fields"] = static_cast<double>(fields.dots.size());
}

// The floor: the sequence's own placement of the same fields.
void BM_SequencePlacement(benchmark::State& state)
{
    const int problemCount = static_cast<int>(state.range(0));
    CRandomSequence seq;
    for (auto _ : state) {
        std::vector<CPoint> points;
        PlaceVertices(points, problemCount, ClientWidth, ClientHeight, seq);
        benchmark::DoNotOptimize(points);
    }
}

// Each pair is read by position: range(0) is the problem count, range(1) the density in percent.
void Fields(benchmark::internal::Benchmark* bench)
{
    for (int n : {15, 50, 300}) {
        for (int density : {20, 100})
            bench->Args({n, density});
    }
}

} // namespace

BENCHMARK(BM_Arrange)->Apply(Fields)->Unit(benchmark::kMillisecond);
// Shown in microseconds, while BM_Arrange shows milliseconds: divide by 1000 before comparing.
BENCHMARK(BM_SequencePlacement)->Apply(Fields)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
