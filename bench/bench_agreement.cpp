// The agreement figures of a workshop of ten at 300 problems, beside a floor
// of counting every vote of every pair once.
#include "analysis/agreement.h"
#include "report/agreementfacts.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr std::size_t kParticipants = 10;

// Ten people who mostly agree: each pair has a pick most of them make and a
// few who choose otherwise; one in twenty problems is missing from one file.
CVoteTable Workshop(int n)
{
    CVoteTable table;
    for (std::size_t p = 0; p < kParticipants; ++p)
        table.participants.push_back("Участник " + std::to_string(p + 1));
    table.problemCount = n;
    const std::size_t pairs = PairCountOf(n);
    table.votes.resize(pairs * kParticipants);
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> pick(0, kVoteCategories - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const int common = pick(random);
        const CPairPlace place = PairPlace(pair);
        for (std::size_t p = 0; p < kParticipants; ++p) {
            const bool absent = (place.row + static_cast<int>(p)) % 200 == 0;
            const int vote = percent(random) < 70 ? common : pick(random);
            table.votes[pair * kParticipants + p] = static_cast<signed char>(absent ? kNoVote : vote);
        }
    }
    return table;
}

void BM_MeasureAgreement(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CVoteTable table = Workshop(n);
    const std::vector<bool> settled(PairCountOf(n), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureAgreement(table, settled));
    const CAgreement agreement = MeasureAgreement(table, settled);
    state.counters["kappa"] = agreement.fleissKappa;
    state.counters["disputed"] = static_cast<double>(agreement.disputedCount);
}

// What the window, the report and the printed copy ask for: the figures with the names.
void BM_AgreementFacts(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CVoteTable table = Workshop(n);
    const std::vector<bool> settled(PairCountOf(n), false);
    const std::vector<std::string> problems(static_cast<std::size_t>(n), "Проблема");
    for (auto _ : state)
        benchmark::DoNotOptimize(AgreementFactsOf(table, settled, problems));
}

// The floor: every vote read once and counted by its pair.
void BM_CountVotes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CVoteTable table = Workshop(n);
    for (auto _ : state) {
        int agreeing = 0;
        for (std::size_t pair = 0; pair < PairCountOf(n); ++pair) {
            const std::array<int, kVoteCategories> counts = VoteCounts(table, pair);
            agreeing += counts[0] * counts[0] + counts[1] * counts[1] + counts[2] * counts[2];
        }
        benchmark::DoNotOptimize(agreeing);
    }
}

} // namespace

BENCHMARK(BM_MeasureAgreement)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgreementFacts)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountVotes)->Arg(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
