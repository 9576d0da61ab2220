#include "benchsupport.h"

#include "analysis/layout.h"
#include "analysis/rootproblems.h"
#include "common/sharedstate.h"
#include "tests/support/model/randomfield.h"
#include "windows/graf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

constexpr int ClientWidth = 1000;
constexpr int ClientHeight = 700;

// Every pair influencing: row i drives column j, as a table full of "-->" gives.
void FillDense(CBenchFrame& frame, int problemCount)
{
    std::vector<CDot> dots;
    for (int i = 2; i <= problemCount; ++i) {
        for (int j = 1; j < i; ++j)
            dots.emplace_back(i, j, 1);
    }
    frame.document.Model().Reset(GraphField(problemCount, std::move(dots)));
}

// A field of the given density, as the analysis of a table gives it.
void FillRandom(CBenchFrame& frame, int problemCount, double density)
{
    frame.document.Model().Reset(GraphField(problemCount, RandomField(problemCount, density, 7)));
}

// A shown graph window whose client is ClientWidth x ClientHeight, its vertices placed.
struct CGrafFixture {
    CBenchFrame frame;
    std::unique_ptr<CGraf> graf;
    QImage image;

    // Every pair influencing by default.
    explicit CGrafFixture(int problemCount, double density = 1.0)
    {
        if (density < 1.0)
            FillRandom(frame, problemCount, density);
        else
            FillDense(frame, problemCount);
        graf = std::make_unique<CGraf>(frame, frame.document);
        frame.CreateNewChild(graf.get(), QStringLiteral("Граф"));
        graf->show();
        graf->resize(graf->size() + QSize(ClientWidth, ClientHeight) - graf->Client()->size());
        QCoreApplication::processEvents();
        image = QImage(graf->Client()->size(), QImage::Format_ARGB32_Premultiplied);
        graf->Client()->render(&image);
    }
};

// The window keeps its last picture; another window colour each time makes
// every paint draw all arcs again, as after any change of the field.
void ForceFullPaint(CGraf& graf, bool& white)
{
    QPalette palette = graf.palette();
    palette.setColor(QPalette::Base, white ? Qt::white : QColor(254, 254, 254));
    graf.setPalette(palette);
    white = !white;
}

void BM_GrafPaint(benchmark::State& state)
{
    CGrafFixture fixture(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)) / 1000.0);
    if (fixture.graf->Client()->size() != QSize(ClientWidth, ClientHeight)) {
        state.SkipWithError("client size");
        return;
    }
    bool white = false;
    for (auto _ : state) {
        ForceFullPaint(*fixture.graf, white);
        fixture.graf->Client()->render(&fixture.image);
    }
    state.counters["arcs"] = static_cast<double>(std::ranges::count_if(fixture.frame.document.Model().Field().graph->dots, [](const CDot& dot) {
        return dot.m_nFlag != 0;
    }));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The arcs of a fixture as plain geometry, worked out before any timing.
struct CFloorArc {
    QLine line;
    QRect mark;
    bool red;
};

std::vector<CFloorArc> FloorArcs(CGrafFixture& fixture, const COutDegrees& degrees)
{
    const std::vector<CPoint>& points = fixture.graf->Points();
    std::vector<CFloorArc> arcs;
    for (const CDot& dot : fixture.frame.document.Model().Field().graph->dots) {
        const CArcGeometry g =
            ArcGeometry(points[std::size_t(dot.m_nFirst - 1)], points[std::size_t(dot.m_nSecond - 1)]);
        arcs.push_back({QLine(g.from.x, g.from.y, g.to.x, g.to.y),
                        QRect(g.markBox.left, g.markBox.top, g.markBox.right - g.markBox.left,
                              g.markBox.bottom - g.markBox.top),
                        degrees.IsRootProblem(dot.m_nFirst)});
    }
    return arcs;
}

// The floor: the same lines and ellipses in the same colours with the same
// pens, with no text, no buttons and no root test. stamped = true copies one
// pre-drawn disc per mark instead of stroking each ellipse.
void BareFloor(benchmark::State& state, bool stamped)
{
    CGrafFixture fixture(static_cast<int>(state.range(0)));
    const std::vector<CPoint>& points = fixture.graf->Points();
    const int problemCount = static_cast<int>(fixture.frame.document.Model().Field().graph->problems.size());
    const COutDegrees degrees(fixture.frame.document.Model().Field().graph->dots, problemCount);
    const std::vector<CFloorArc> arcs = FloorArcs(fixture, degrees);
    const QPen black(Qt::black, 2);
    const QPen red(Qt::red, 2);
    QImage stamps[2];
    for (bool isRed : {false, true}) {
        QImage& stamp = stamps[isRed];
        stamp = QImage(12, 12, QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        QPainter painter(&stamp);
        painter.setPen(isRed ? red : black);
        painter.setBrush(isRed ? Qt::red : Qt::black);
        painter.drawEllipse(QRect(2, 2, 8, 8));
    }
    for (auto _ : state) {
        QPainter painter(&fixture.image);
        painter.fillRect(fixture.image.rect(), Qt::white);
        bool isRed = false;
        painter.setPen(black);
        painter.setBrush(Qt::black);
        for (const CFloorArc& arc : arcs) {
            if (arc.red != isRed) {
                isRed = arc.red;
                painter.setPen(isRed ? red : black);
                painter.setBrush(isRed ? Qt::red : Qt::black);
            }
            painter.drawLine(arc.line);
            if (stamped)
                painter.drawImage(arc.mark.topLeft() - QPoint(2, 2), stamps[isRed]);
            else
                painter.drawEllipse(arc.mark);
        }
        painter.setPen(black);
        for (int k = 1; k <= problemCount; ++k) {
            const CPoint p = points[std::size_t(k - 1)];
            painter.setBrush(degrees.IsRootProblem(k) ? Qt::red : Qt::white);
            painter.drawEllipse(QRect(p.x - 12, p.y - 12, 24, 24));
        }
    }
}

void BM_BarePainterFloor(benchmark::State& state)
{
    BareFloor(state, false);
}

void BM_BarePainterFloorStampedMarks(benchmark::State& state)
{
    BareFloor(state, true);
}

void SendMouse(QWidget* client, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, client->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &event);
}

// One frame of a drag: the mouse moves a vertex, the client repaints at once.
void BM_GrafDrag(benchmark::State& state)
{
    CGrafFixture fixture(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)) / 1000.0);
    QWidget* client = fixture.graf->Client();
    const CPoint first = fixture.graf->Points().front();
    const QPoint start(first.x, first.y);
    SendMouse(client, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The drag begins and keeps the picture of everything else.
    SendMouse(client, QEvent::MouseMove, start + QPoint(20, 20), Qt::LeftButton);
    client->repaint();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        SendMouse(client, QEvent::MouseMove, start + QPoint(step, 40 - step), Qt::LeftButton);
        client->repaint();
    }
    SendMouse(client, QEvent::MouseButtonRelease, start, Qt::NoButton);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["arcs"] = static_cast<double>(std::ranges::count_if(fixture.frame.document.Model().Field().graph->dots, [](const CDot& dot) {
        return dot.m_nFlag != 0;
    }));
}

// The graph follows the middle of a client made wider and narrower again,
// each width painted: the graph moved across, the heading drawn anew.
void BM_GrafPan(benchmark::State& state)
{
    CGrafFixture fixture(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)) / 1000.0);
    CGraf& graf = *fixture.graf;
    int step = 2;
    for (auto _ : state) {
        graf.resize(graf.size() + QSize(step, 0));
        graf.Client()->repaint();
        step = -step;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The pointer rests on a vertex and on another: the tip shown, then shown
// again with the other vertex's text.
void BM_GrafToolTip(benchmark::State& state)
{
    CGrafFixture fixture(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)) / 1000.0);
    QWidget* client = fixture.graf->Client();
    const std::vector<CPoint>& points = fixture.graf->Points();
    std::size_t k = 0;
    for (auto _ : state) {
        k = (k + 1) % points.size();
        const QPoint at(points[k].x, points[k].y);
        QHelpEvent help(QEvent::ToolTip, at, client->mapToGlobal(at));
        QCoreApplication::sendEvent(client, &help);
        client->repaint();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor: a repaint of a client of the same size that only fills itself.
void BM_RepaintFloor(benchmark::State& state)
{
    class CFilled : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
    } widget;
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.resize(ClientWidth, ClientHeight);
    widget.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        widget.repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Problems and the share of pairs set, per mille: every pair, a fifth, or
// three influences a problem as real fields have.
void Fields(benchmark::internal::Benchmark* b)
{
    b->Args({300, 1000})->Args({300, 200})->Args({1000, 1000})->Args({1000, 6});
}

BENCHMARK(BM_GrafDrag)->Apply(Fields)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrafPan)->Apply(Fields)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrafToolTip)->Apply(Fields)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrafPaint)->Args({30, 1000})->Args({100, 1000})->Apply(Fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePainterFloor)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePainterFloorStampedMarks)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
