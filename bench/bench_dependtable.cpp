// Opening the dependency table, from the opener's call to the first paint of
// its client area, beside a floor measured in the same run: a work window
// of the same tab area that makes and shows as many bare widgets as the
// table has controls (n² + 2n + 5).
#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "app/tabarea.h"
#include "windows/dependcell.h"
#include "windows/dependtable.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

CMainFrame* g_frame = nullptr;

// Resident and peak resident memory of the process, in MB.
double StatusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ':';
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    }
    return 0.0;
}

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~CPaintCounter() override { m_widget->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget* m_widget;
};

void WaitForPaint(QWidget* widget)
{
    CPaintCounter counter(widget);
    while (counter.paints == 0)
        QCoreApplication::processEvents();
}

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList Problems(int n)
{
    QStringList problems;
    for (int k = 1; k <= n; ++k)
        problems.append(QStringLiteral("Проблема номер %1: нехватка ресурсов").arg(k));
    return problems;
}

int ControlCount(int n)
{
    return n * n + 2 * n + 5;
}

void ReportMemory(benchmark::State& state)
{
    state.counters["rss_MB"] = StatusMegabytes("VmRSS");
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
}

void BM_OpenDependTable(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    g_frame->m_Problems = Problems(n);
    double destroyMs = 0;
    for (auto _ : state) {
        g_frame->OpenDependTable();
        CDependTable* table = g_frame->m_pDependTable;
        WaitForPaint(table->Client());

        state.PauseTiming();
        ReportMemory(state);
        QElapsedTimer timer;
        timer.start();
        table->DestroyWindow();
        g_frame->m_pDependTable = nullptr;
        g_frame->m_bDependTableOpen = false;
        Settle();
        destroyMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["controls"] = ControlCount(n);
    state.counters["destroy_ms"] = benchmark::Counter(destroyMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenDependTable)->Arg(30)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: a child window in the same tab area whose client shows as many
// bare widgets at the table's cell places, made while it is hidden and shown
// as the table shows its controls.
void BM_BareWidgetsFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int count = ControlCount(n);
    double destroyMs = 0;
    for (auto _ : state) {
        auto* window = new QMdiSubWindow;
        auto* client = new QWidget;
        window->setWidget(client);
        g_frame->TabArea()->addSubWindow(window);
        window->showMaximized();
        client->hide();
        for (int k = 0; k < count; ++k) {
            auto* widget = new QWidget(client);
            widget->setGeometry(140 * (k % (n + 1)) + 1, 60 * (k / (n + 1)) + 200, 139, 60);
        }
        ShowControlsAtOnce(client);
        WaitForPaint(client);

        state.PauseTiming();
        ReportMemory(state);
        QElapsedTimer timer;
        timer.start();
        delete window;
        Settle();
        destroyMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["controls"] = count;
    state.counters["destroy_ms"] = benchmark::Counter(destroyMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareWidgetsFloor)->Arg(30)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// One line step across an open table and the paint that follows it.
void BM_LineStep(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    g_frame->m_Problems = Problems(n);
    g_frame->OpenDependTable();
    CDependTable* table = g_frame->m_pDependTable;
    WaitForPaint(table->Client());
    QScrollBar* bar = table->ScrollBar(Qt::Horizontal);
    bool forward = true;
    for (auto _ : state) {
        bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        WaitForPaint(table->Client());
        forward = !forward;
    }
    table->DestroyWindow();
    g_frame->m_pDependTable = nullptr;
    g_frame->m_bDependTableOpen = false;
    Settle();
}
BENCHMARK(BM_LineStep)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Offscreen and with fixed fonts, as the tests run; settings in a folder of their own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    const QTemporaryDir settingsDir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir.path()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(settingsDir.path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());

    CKnotframeApp app(argc, argv);
    if (!app.InitInstance({}))
        return 1;
    g_frame = app.MainFrame();
    g_frame->resize(1280, 900);
    Settle();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.ExitInstance();
    return 0;
}
