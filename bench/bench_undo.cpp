// The steps of a changing field at 300 problems with every pick set, each
// timed as the user waits for it: the action, the events it posts until the
// queue is idle, then one paint of the window in front; beside a floor
// measured in the same run:
//   undo or redo of a pick   beside one paint of the same table;
//   a problem deleted or inserted, then TABLE
//                            beside TABLE with nothing changed;
//   TABLE after one problem added and FINISH
//                            beside TABLE with nothing changed;
//   the history of 10,000 picks (memory)
//                            beside the picks themselves in a plain list.
#include "benchsupport.h"

#include "app/fielddocument.h"
#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "field/fieldcommands.h"
#include "field/fieldedits.h"
#include "windows/dependtable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QUndoStack>

#include <malloc.h>
#include <tuple>

namespace {
CMainFrame* g_frame = nullptr;

void ToIdleAndPaint()
{
    RunToIdle(g_frame->m_pDependTable);
}

QUndoStack& Steps()
{
    return g_frame->Document().UndoStack();
}

void Push(CFieldModel::Parts parts, const CProblemField& after)
{
    g_frame->Document().Push(new CPartsCommand(g_frame->Model(), QStringLiteral("step"), parts, g_frame->Model().Field(), after));
}

// The road's field, the table in front and painted, no history.
void TableInFront(int n)
{
    ShowInFrame(*g_frame, EveryPairField(n));
    Steps().clear();
    g_frame->m_pDependTable->ActivateFrame();
    ToIdleAndPaint();
}

void BM_UndoPick(benchmark::State& state)
{
    TableInFront(static_cast<int>(state.range(0)));
    g_frame->Document().Push(new CPickCommand(g_frame->Model(), 150, 75, Pick::None));
    ToIdleAndPaint();
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            Steps().undo();
        else
            Steps().redo();
        undo = !undo;
        ToIdleAndPaint();
    }
}

void BM_UndoPickFloor(benchmark::State& state)
{
    TableInFront(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ToIdleAndPaint();
}

void BM_DeleteOrInsertThenTable(benchmark::State& state)
{
    TableInFront(static_cast<int>(state.range(0)));
    bool remove = true;
    for (auto _ : state) {
        const CProblemField& field = g_frame->Model().Field();
        Push(CFieldModel::Entry,
             remove ? FieldEdits::DeleteProblem(field, 100) : FieldEdits::InsertProblem(field, 100));
        remove = !remove;
        g_frame->OpenDependTable();
        ToIdleAndPaint();
    }
}

void BM_TableAgainFloor(benchmark::State& state)
{
    TableInFront(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g_frame->OpenDependTable();
        ToIdleAndPaint();
    }
}

void BM_TableAfterOneAdded(benchmark::State& state)
{
    TableInFront(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Push(CFieldModel::Committed | CFieldModel::Entry,
             FieldEdits::Finish(FieldEdits::AddProblem(g_frame->Model().Field())));
        state.ResumeTiming();
        g_frame->OpenDependTable();
        ToIdleAndPaint();
        state.PauseTiming();
        Steps().undo();
        Steps().undo();
        ToIdleAndPaint();
        state.ResumeTiming();
    }
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void BM_HistoryOfPicks(benchmark::State& state)
{
    TableInFront(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        for (int k = 0; k < 10000; ++k) {
            const int row = 2 + k % 299;
            g_frame->Document().Push(new CPickCommand(g_frame->Model(), row, 1 + k % (row - 1), static_cast<Pick>(k % 3)));
        }
        state.counters["MB"] = static_cast<double>(HeapInUse() - before) / (1024.0 * 1024.0);
        state.PauseTiming();
        Steps().clear();
        state.ResumeTiming();
    }
}

void BM_HistoryOfPicksFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::vector<std::tuple<ProblemId, ProblemId, Pick, Pick>> picks;
        for (int k = 0; k < 10000; ++k)
            picks.emplace_back(k, k + 1, Pick::None, static_cast<Pick>(k % 3));
        state.counters["MB"] = static_cast<double>(HeapInUse() - before) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(picks.data());
    }
}
} // namespace

BENCHMARK(BM_UndoPick)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoPickFloor)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOrInsertThenTable)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableAfterOneAdded)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableAgainFloor)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryOfPicks)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryOfPicksFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return RunWithProgram(argc, argv, [](CKnotframeApp& app, const QString&) {
        g_frame = app.MainFrame();
        return g_frame != nullptr;
    });
}
