// The structural analysis of a field of n problems with half the pairs set,
// whole and by part, beside a floor of reading every pick into the matrix and
// squaring it once; and the loop listing on complete fields, where the loops
// are beyond counting, with the heap it takes at its peak.
#include "analysis/collectdots.h"
#include "analysis/structure.h"
#include "field/picks.h"
#include "tests/support/model/randomfield.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<std::size_t> g_heap{0};
std::atomic<std::size_t> g_heapPeak{0};

void Allocated(void* pointer)
{
    const std::size_t now = g_heap += malloc_usable_size(pointer);
    std::size_t peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

// Counts the heap in use, so that a benchmark can report its peak.
void* operator new(std::size_t size)
{
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (pointer == nullptr)
        throw std::bad_alloc();
    Allocated(pointer);
    return pointer;
}

void operator delete(void* pointer) noexcept
{
    if (pointer != nullptr) {
        g_heap -= malloc_usable_size(pointer);
        std::free(pointer);
    }
}

void operator delete(void* pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {

std::vector<CDot> HalfPicked(benchmark::State& state)
{
    return RandomField(static_cast<int>(state.range(0)), 0.5, 2024);
}

// Every pair picked one way, as a saved field of the benchmarks has it.
std::vector<CDot> EveryPairPicked(int n)
{
    CPicks picks(n);
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            picks.Set(row, column, (row + column) % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
    }
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    return dots;
}

CInfluenceMatrix BothWays(int n)
{
    CInfluenceMatrix matrix(n);
    for (int from = 1; from <= n; ++from) {
        for (int to = 1; to <= n; ++to) {
            if (from != to)
                matrix.Set(from, to);
        }
    }
    return matrix;
}

void ReportLoops(benchmark::State& state, const CLoops& loops)
{
    state.counters["listed"] = static_cast<double>(loops.cycles.size());
    state.counters["more"] = static_cast<double>(loops.more);
    state.counters["allFound"] = loops.allFound ? 1 : 0;
    state.counters["completeLength"] = loops.completeLength;
}

// All of it, from the list of influences as the analysis makes it.
void BM_AnalyseStructure(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<CDot> dots = HalfPicked(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseStructure(dots, n));
    const CStructure structure = AnalyseStructure(dots, n);
    ReportLoops(state, structure.loops);
    state.counters["powers"] = structure.micmac.powers;
    state.counters["levels"] = static_cast<double>(structure.levels.levels.size());
}

// The floor: every pick read into the matrix, and the matrix squared once as
// a boolean product (row i of M^2 is the union of the rows i influences).
void BM_ReadAndSquare(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<CDot> dots = HalfPicked(state);
    for (auto _ : state) {
        const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(dots, n);
        std::vector<CProblemSet> square(static_cast<std::size_t>(n), CProblemSet(static_cast<std::size_t>(n)));
        for (std::size_t i = 0; i < square.size(); ++i) {
            const CProblemSet& row = matrix.Influenced(i);
            for (std::size_t j = row.find_first(); j != CProblemSet::npos; j = row.find_next(j))
                square[i] |= matrix.Influenced(j);
        }
        benchmark::DoNotOptimize(square);
    }
}

void BM_Micmac(benchmark::State& state)
{
    const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(HalfPicked(state), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMicmac(matrix));
}

void BM_LevelsAndComponents(benchmark::State& state)
{
    const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(HalfPicked(state), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CReachability reachability(matrix);
        benchmark::DoNotOptimize(PartitionLevels(reachability));
        benchmark::DoNotOptimize(LoopComponents(matrix, reachability));
    }
}

void BM_Loops(benchmark::State& state)
{
    const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(HalfPicked(state), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindLoops(matrix));
    ReportLoops(state, FindLoops(matrix));
}

// The loop listing where the loops are beyond counting, with the heap above
// what was in use before it at its peak.
void LoopsOnCompleteField(benchmark::State& state, const CInfluenceMatrix& matrix)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FindLoops(matrix));
    const std::size_t before = g_heap.load();
    g_heapPeak = before;
    const CLoops loops = FindLoops(matrix);
    state.counters["peakHeapKiB"] = static_cast<double>(g_heapPeak.load() - before) / 1024.0;
    ReportLoops(state, loops);
}

void BM_LoopsEveryPairPicked(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    LoopsOnCompleteField(state, CInfluenceMatrix::FromDots(EveryPairPicked(n), n));
}

void BM_LoopsBothWays(benchmark::State& state)
{
    LoopsOnCompleteField(state, BothWays(static_cast<int>(state.range(0))));
}

} // namespace

BENCHMARK(BM_AnalyseStructure)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSquare)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Micmac)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsAndComponents)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loops)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopsEveryPairPicked)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopsBothWays)->Arg(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
