#include "analysis/cdot.h"
#include "report/cp1251.h"
#include "report/reportbody.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Problems(int count)
{
    std::vector<std::string> problems;
    for (int i = 1; i <= count; ++i)
        problems.push_back("Проблема номер " + std::to_string(i) + ": нехватка ресурсов и сроков");
    return problems;
}

// The densest field: every pair influences one way, in the order the analysis records them.
std::vector<CDot> EveryPairInfluencing(int count)
{
    std::vector<CDot> dots;
    for (int r = 2; r <= count; ++r) {
        for (int c = 1; c < r; ++c)
            dots.push_back((r + c) % 2 == 0 ? CDot(r, c, 1) : CDot(c, r, 1));
    }
    return dots;
}

constexpr char Picture[] = "/tmp/snarlwise-1000/screenshot.png";

void BM_ReportBody(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> problems = Problems(count);
    const std::vector<CDot> dots = EveryPairInfluencing(count);
    for (auto _ : state) {
        std::string body = BuildReportBody(problems, dots, Picture);
        benchmark::DoNotOptimize(body.data());
    }
}

void BM_ReportBodyInWindows1251(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> problems = Problems(count);
    const std::vector<CDot> dots = EveryPairInfluencing(count);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string encoded = EncodeWindows1251(BuildReportBody(problems, dots, Picture));
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_ReportBody)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBodyInWindows1251)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
