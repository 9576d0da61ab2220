#include "benchsupport.h"

#include "analysis/cdot.h"
#include "common/sharedstate.h"
#include "report/report.h"
#include "windows/graf.h"
#include "windows/mybutton.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

QStringList Problems(int count)
{
    QStringList problems;
    for (int i = 1; i <= count; ++i)
        problems.append(QStringLiteral("Проблема номер %1: нехватка ресурсов и сроков").arg(i));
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

const QSize GrafClient(1000, 800);
const QRect GraphArea(200, 0, 600, 800);

// Sizes of the files that the last report wrote: the picture, the template copy and the page.
std::vector<qint64> WrittenFileSizes()
{
    const QString temp = Desktop::instance().tempFolder();
    return {QFileInfo(temp + "screenshot.png").size(), QFileInfo(QStringLiteral(":/report/template.htm")).size(),
            QFileInfo(temp + "Report.htm").size()};
}

std::vector<qint64> ReportFileSizes(int count)
{
    GraphClient client(count);
    OnReport(client, GraphArea, Problems(count), EveryPairInfluencing(count));
    return WrittenFileSizes();
}

qint64 ReportBytes(int count)
{
    qint64 total = 0;
    for (const qint64 size : ReportFileSizes(count))
        total += size;
    return total;
}

void BM_Report(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QStringList problems = Problems(count);
    const std::vector<CDot> dots = EveryPairInfluencing(count);
    GraphClient client(count);
    for (auto _ : state) {
        if (!OnReport(client, GraphArea, problems, dots))
            state.SkipWithError("report failed");
    }
    state.counters["bytes"] = static_cast<double>(ReportBytes(count));
}

// The floor: the same number of bytes written to one file, replaced as a whole as the report's files are.
void BM_WriteFloor(benchmark::State& state)
{
    const QByteArray bytes(ReportBytes(static_cast<int>(state.range(0))), 'x');
    const QString path = Desktop::instance().tempFolder() + "floor.bin";
    for (auto _ : state) {
        if (!Desktop::instance().writeFile(path, bytes))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Files of the given sizes, each replaced as a whole as the report replaces its
// own: every replacement waits for the disk, which dominates small fields.
void WriteFiles(benchmark::State& state, const std::vector<qint64>& sizes)
{
    std::vector<QByteArray> files;
    for (const qint64 size : sizes)
        files.emplace_back(size, 'x');
    const QString temp = Desktop::instance().tempFolder();
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!Desktop::instance().writeFile(temp + "floor" + QString::number(i), files[i]))
                state.SkipWithError("write failed");
        }
    }
}

// The same three files written as the report writes them.
void BM_WriteSameFiles(benchmark::State& state)
{
    WriteFiles(state, ReportFileSizes(static_cast<int>(state.range(0))));
}

void Click(QWidget* widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

// The graph window as the user has it when pressing REPORT: shown with a
// client of 1000 x 800 and painted, every pair influencing, optionally with a
// vertex selected.
struct CShownGraf {
    CBenchFrame frame;
    std::unique_ptr<CGraf> graf;

    CShownGraf(int count, bool selected)
    {
        frame.document.Model().Reset(GraphField(count, EveryPairInfluencing(count)));
        graf = std::make_unique<CGraf>(frame, frame.document);
        frame.CreateNewChild(graf.get(), QStringLiteral("Граф"));
        graf->show();
        graf->resize(graf->size() + GrafClient - graf->Client()->size());
        QCoreApplication::processEvents();
        if (selected && !graf->Points().empty()) {
            const CPoint vertex = graf->Points().front();
            Click(graf->Client(), QPoint(vertex.x, vertex.y));
        }
        QCoreApplication::processEvents();
    }

    // Pressing REPORT, until the window has repainted what it had to.
    bool Report()
    {
        graf->Action(u"REPORT")->trigger();
        QCoreApplication::processEvents();
        return graf->m_pBtnSave->isEnabled();
    }
};

void BM_ReportGrafWindow(benchmark::State& state)
{
    CShownGraf shown(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (shown.graf->Client()->size() != GrafClient || (state.range(1) != 0) != (shown.graf->Selected() != 0)) {
        state.SkipWithError("the graph window is not as the user has it");
        return;
    }
    for (auto _ : state) {
        if (!shown.Report())
            state.SkipWithError("report failed");
    }
    const std::vector<qint64> sizes = WrittenFileSizes();
    state.counters["bytes"] = static_cast<double>(std::accumulate(sizes.begin(), sizes.end(), qint64(0)));
}

// The floor: the files that REPORT in the graph window writes, written as it writes them.
void BM_WriteSameFilesGrafWindow(benchmark::State& state)
{
    CShownGraf shown(static_cast<int>(state.range(0)), false);
    shown.Report();
    WriteFiles(state, WrittenFileSizes());
}

BENCHMARK(BM_Report)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFloor)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameFiles)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
// The second argument: a vertex selected (1) or none (0).
BENCHMARK(BM_ReportGrafWindow)->Args({100, 0})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSameFilesGrafWindow)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report's files go to a private folder of this run.
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QApplication app(argc, argv);
    Desktop::install(new CQuietDesktop);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
