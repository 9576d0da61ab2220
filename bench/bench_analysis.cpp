#include "analysis/collectdots.h"
#include "analysis/rootproblems.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A table whose every cell picks the row's problem as influencing the
// column's: the largest list of influences a table of n problems can give.
class CFullTable final : public CCellSource {
public:
    explicit CFullTable(int problemCount)
        : m_nCount(problemCount),
          m_Cells(std::size_t(problemCount) * std::size_t(problemCount - 1) / 2, Pick::RowOnColumn)
    {
    }

    int GetProblemCount() const override { return m_nCount; }

    Pick GetCell(int row, int column) const override
    {
        return m_Cells[std::size_t(row - 1) * std::size_t(row - 2) / 2 + std::size_t(column - 1)];
    }

private:
    int m_nCount;
    std::vector<Pick> m_Cells;
};

// One analysis and one paint's root tests, with the degrees counted once.
void BM_CollectAndRootTest(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFullTable table(n);
    for (auto _ : state) {
        std::vector<CDot> dots;
        CollectDots(table, dots);
        const COutDegrees degrees(dots, n);
        int roots = 0;
        for (int k = 1; k <= n; ++k)
            roots += degrees.IsRootProblem(k) ? 1 : 0;
        benchmark::DoNotOptimize(roots);
    }
}
BENCHMARK(BM_CollectAndRootTest)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same root tests as a paint that recounts the largest degree per vertex.
void BM_NaiveRootTest(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFullTable table(n);
    std::vector<CDot> dots;
    CollectDots(table, dots);
    for (auto _ : state) {
        int roots = 0;
        for (int k = 1; k <= n; ++k)
            roots += IsRootProblem(dots, n, k) ? 1 : 0;
        benchmark::DoNotOptimize(roots);
    }
}
BENCHMARK(BM_NaiveRootTest)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
