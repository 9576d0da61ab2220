// What the user waits for in the problem entry window with many rows: ADD, FINISH,
// a change of look while the window is open, and closing the program. Each
// step is timed from the action until the posted events, the repaint among
// them, have all run; each stands beside a floor measured in the same run.
#include "benchsupport.h"

#include "app/fielddocument.h"
#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "common/strings.h"
#include "shell/tabarea.h"
#include "windows/problementer.h"

#include <QAction>
#include <QChar>
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QUndoStack>

#include <vector>

namespace {

CKnotframeApp* g_app = nullptr;

void UntilIdle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

CMainFrame* Frame()
{
    return g_app->MainFrame();
}

// A new field whose entry window holds n typed rows.
CProblemEnteR* EntryWithRows(int n)
{
    ShowInFrame(*Frame(), CProblemField());
    CProblemEnteR* entry = Frame()->m_pProblemEnter;
    for (int k = 0; k < n; ++k) {
        entry->OnAddProblem();
        entry->ProblemField(k)->setPlainText(QStringLiteral("Проблема номер %1: нехватка ресурсов").arg(k + 1));
    }
    UntilIdle();
    return entry;
}

// ADD below n rows, taken back by undo between runs; no rows is the floor.
void BM_Add(benchmark::State& state)
{
    CProblemEnteR* entry = EntryWithRows(static_cast<int>(state.range(0)));
    QAction* add = entry->Action(u"ADD");
    for (auto _ : state) {
        add->trigger();
        UntilIdle();

        state.PauseTiming();
        Frame()->Document().UndoStack().undo();
        UntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Add)->ArgName("rows")->Arg(0)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page of the list down and back up, each until idle: the rows coming into
// sight get their controls and those far out of it lose theirs. An empty
// window, whose document scrolls as far, is the floor.
void BM_PageStep(benchmark::State& state)
{
    CProblemEnteR* entry = EntryWithRows(static_cast<int>(state.range(0)));
    QScrollBar* bar = entry->ScrollBar(Qt::Vertical);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    UntilIdle();
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        UntilIdle();
        down = !down;
    }
}
BENCHMARK(BM_PageStep)->ArgName("rows")->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Finish(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CProblemEnteR* entry = EntryWithRows(n);
    for (auto _ : state) {
        entry->Action(u"FINISH")->trigger();
        UntilIdle();

        state.PauseTiming();
        for (int k = 0; k < n; ++k)
            entry->ProblemField(k)->setEnabled(true);
        UntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Finish)->ArgName("rows")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: a plain child window of the same tab area with as many line
// edits, all disabled at once.
void BM_FinishFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ShowInFrame(*Frame(), CProblemField());
    auto* window = new QMdiSubWindow;
    auto* client = new QWidget;
    window->setWidget(client);
    Frame()->TabArea()->addSubWindow(window);
    window->showMaximized();
    std::vector<QLineEdit*> edits;
    for (int k = 0; k < n; ++k) {
        auto* edit = new QLineEdit(QStringLiteral("Проблема номер %1").arg(k + 1), client);
        edit->setGeometry(400, 50 * k + 180, 200, 40);
        edit->show();
        edits.push_back(edit);
    }
    UntilIdle();
    for (auto _ : state) {
        for (QLineEdit* edit : edits)
            edit->setEnabled(false);
        UntilIdle();

        state.PauseTiming();
        for (QLineEdit* edit : edits)
            edit->setEnabled(true);
        UntilIdle();
        state.ResumeTiming();
    }
    delete window;
    UntilIdle();
}
BENCHMARK(BM_FinishFloor)->ArgName("rows")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// A change of look through the frame's look command, as the look menu runs
// it, with the entry window open; 0 rows is the floor. The second argument
// says whether the change also switches the Qt style (Windows 2000 and
// black Office 2007) or keeps it (black and silver Office 2007).
void BM_LookChange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool otherStyle = state.range(1) != 0;
    const int looks[2] = {Ids::LookOffice2007Black, otherStyle ? Ids::LookWindows2000 : Ids::LookOffice2007Silver};
    EntryWithRows(n);
    Frame()->OnApplicationLook(looks[0]);
    UntilIdle();
    int next = 1;
    for (auto _ : state) {
        Frame()->OnApplicationLook(looks[next]);
        UntilIdle();
        next = 1 - next;
    }
    Frame()->OnApplicationLook(Ids::DefaultLook);
    UntilIdle();
}
BENCHMARK(BM_LookChange)
    ->ArgNames({"rows", "otherStyle"})
    ->ArgsProduct({{0, 100, 300}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A line of n characters pasted into a row, until the row has repainted:
// one word without a space, or (the floor) as many characters in words of
// nine letters and a space. The time should grow with n, not with its square.
void BM_PasteLine(benchmark::State& state)
{
    const auto n = static_cast<qsizetype>(state.range(0));
    const bool words = state.range(1) != 0;
    QString line(n, QChar(u'ы'));
    if (words) {
        for (qsizetype k = 9; k < n; k += 10)
            line[k] = QLatin1Char(' ');
    }
    CTextField* row = EntryWithRows(1)->ProblemField(0);
    for (auto _ : state) {
        row->insertPlainText(line);
        row->repaint();
        UntilIdle();

        state.PauseTiming();
        row->clear();
        UntilIdle();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PasteLine)
    ->ArgNames({"chars", "words"})
    ->ArgsProduct({{125000, 250000, 500000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Closing the main window and ending the program; 0 is the floor, with no
// work window open.
void BM_CloseProgram(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        if (!g_app->InitInstance({})) {
            state.SkipWithError("start-up failed");
            break;
        }
        Frame()->resize(1280, 900);
        if (n > 0)
            EntryWithRows(n);
        UntilIdle();
        state.ResumeTiming();

        Frame()->close();
        g_app->ExitInstance();
        UntilIdle();
    }
    g_app->InitInstance({});
    Frame()->resize(1280, 900);
    UntilIdle();
}
BENCHMARK(BM_CloseProgram)->ArgName("rows")->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunWithProgram(argc, argv, [](CKnotframeApp& app, const QString&) {
        g_app = &app;
        UntilIdle();
        return true;
    });
}
