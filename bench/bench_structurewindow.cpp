// «Структура поля» on a field of n problems with half the pairs set, the
// graph open behind it as on the user's road: from the ribbon's command until
// the chart and the table have painted, beside a floor measured in the same
// run, an empty work window of the same size opened and painted; the
// structural analysis alone, which the window runs first; and «Упорядочить по
// уровням» beside the level partition it starts from.
#include "benchsupport.h"

#include "analysis/levellayout.h"
#include "analysis/structure.h"
#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "common/strings.h"
#include "field/picks.h"
#include "tests/support/model/randomfield.h"
#include "windows/graf.h"
#include "windows/structurechart.h"
#include "windows/structuretable.h"
#include "windows/structurewindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

CMainFrame* g_frame = nullptr;

std::vector<CDot> HalfPicked(int n)
{
    return RandomField(n, 0.5, 2024);
}

// Counts the paints each of some widgets receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(std::vector<QWidget*> widgets) : m_widgets(std::move(widgets)), m_paints(m_widgets.size())
    {
        for (QWidget* widget : m_widgets)
            widget->installEventFilter(this);
    }
    ~CPaintCounter() override
    {
        for (QWidget* widget : m_widgets)
            widget->removeEventFilter(this);
    }
    bool AllPainted() const { return std::ranges::all_of(m_paints, [](int paints) { return paints > 0; }); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[static_cast<std::size_t>(std::ranges::find(m_widgets, watched) - m_widgets.begin())];
        return false;
    }

private:
    std::vector<QWidget*> m_widgets;
    std::vector<int> m_paints;
};

void WaitForPaints(std::vector<QWidget*> widgets)
{
    const CPaintCounter counter(std::move(widgets));
    while (!counter.AllPainted())
        QCoreApplication::processEvents();
}

// A work window with nothing in it.
class CEmptyWindow : public CWorkWindow {
public:
    using CWorkWindow::CWorkWindow;

protected:
    bool OnCreate() override { return true; }
};

// The ribbon's command until the chart and the table have painted.
void BM_OpenStructure(benchmark::State& state)
{
    for (auto _ : state) {
        g_frame->Action(Command::Structure)->trigger();
        CStructureWindow* window = g_frame->m_pStructure;
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        WaitForPaints({window->Chart(), window->Table()->viewport()});
        state.PauseTiming();
        window->DestroyWindow();
        RunToIdle(nullptr);
        state.ResumeTiming();
    }
    state.counters["problems"] = static_cast<double>(state.range(0));
}

// The floor: an empty work window of the same size opened and painted.
void BM_OpenEmptyWindowFloor(benchmark::State& state)
{
    for (auto _ : state) {
        auto* window = new CEmptyWindow(*g_frame, g_frame->Document());
        g_frame->CreateNewChild(window, QStringLiteral("bench"));
        window->ActivateFrame();
        WaitForPaints({window->Client()});
        state.PauseTiming();
        window->DestroyWindow();
        RunToIdle(nullptr);
        state.ResumeTiming();
    }
}

// «Обновить» after one pick changed, on a field of n problems with every
// pair picked, the structure window in front: a new analysis and the
// structure computed again, until the chart and the table have painted.
void BM_RefreshEveryPick(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ShowInFrame(*g_frame, EveryPairField(n));
    g_frame->Action(Command::Structure)->trigger();
    CStructureWindow* window = g_frame->m_pStructure;
    RunToIdle(window);
    Pick pick = Pick::RowOnColumn;
    for (auto _ : state) {
        state.PauseTiming();
        pick = pick == Pick::RowOnColumn ? Pick::ColumnOnRow : Pick::RowOnColumn;
        g_frame->Model().SetPick(2, 1, pick);
        RunToIdle(window);
        state.ResumeTiming();
        window->RefreshButton()->click();
        WaitForPaints({window->Chart(), window->Table()->viewport()});
    }
    ShowInFrame(*g_frame, GraphField(300, HalfPicked(300)));
    RunToIdle(nullptr);
}

// What the window computes before it shows anything.
void BM_StructureAnalysis(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<CDot> dots = HalfPicked(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseStructure(dots, n));
}

void BM_ArrangeByLevels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(RandomField(n, state.range(1) / 100.0, 7), n);
    const CLevels levels = PartitionLevels(CReachability(matrix));
    const CRect band = PlacementBand(1000, 700);
    for (auto _ : state)
        benchmark::DoNotOptimize(ArrangeByLevels(levels, matrix, band));
    state.counters["levels"] = static_cast<double>(levels.levels.size());
}

// The floor: the reachability and the levels the arrangement starts from.
void BM_LevelsFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CInfluenceMatrix matrix = CInfluenceMatrix::FromDots(RandomField(n, state.range(1) / 100.0, 7), n);
    for (auto _ : state)
        benchmark::DoNotOptimize(PartitionLevels(CReachability(matrix)));
}

} // namespace

BENCHMARK(BM_OpenStructure)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefreshEveryPick)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenEmptyWindowFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StructureAnalysis)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeByLevels)->Args({100, 2})->Args({100, 20})->Args({300, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsFloor)->Args({100, 2})->Args({100, 20})->Args({300, 50})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunWithProgram(argc, argv, [](CKnotframeApp& app, const QString&) {
        g_frame = app.MainFrame();
        ShowInFrame(*g_frame, GraphField(300, HalfPicked(300)));
        RunToIdle(nullptr);
        return g_frame->m_pGraf != nullptr;
    });
}
