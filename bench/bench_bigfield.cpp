// The steps a user waits for with a large dependency table, each timed from
// the action until the event queue is idle and the window the user then looks
// at has painted (see RunToIdle), with the
// problem entry window open behind the table as on the user's road, beside a
// floor measured in the same run:
//   TABLE          beside opening an empty work window;
//   one pick       beside the same pick in a lone combo box;
//   tab switch     to the table and back to the entry window, beside switching
//                  between two empty work windows;
//   ANALYSE        beside opening the graph for the same influences with no table;
//   closing        beside closing an empty work window;
//   a line step    scrolling the table by one line, beside scrolling an empty
//                  client area as far;
//   memory         resident memory after TABLE beside the program with no table
//                  (run Memory alone, in a fresh process, for a clean figure);
//   look change    with the entry window of n rows and the table in front,
//                  beside the same with one empty entry window;
//   REPORT         with the entry window and the table open behind the graph,
//                  beside writing the same files;
//   closing the program with the entry window, the table and the graph open,
//                  beside closing it with no work window;
//   a group's table of ten participants' votes: a pick (which settles its
//                  pair), the tab switch and a look change, beside the same
//                  in one person's table of the same size (above).
#include "benchsupport.h"

#include "analysis/collectdots.h"
#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/groupfield.h"
#include "field/picks.h"
#include "field/problemfield.h"
#include "shell/tabarea.h"
#include "windows/dependtable.h"
#include "windows/graf.h"
#include "windows/mybutton.h"
#include "windows/problementer.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>

#include <fstream>
#include <string>

namespace {

CKnotframeApp* g_app = nullptr;
CMainFrame* g_frame = nullptr;

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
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

// Runs the events that follow an action until the widget has been painted.
void WaitForPaint(QWidget* widget)
{
    CPaintCounter counter(widget);
    while (counter.paints == 0)
        QCoreApplication::processEvents();
}

// A work window holding what it is given to make.
class CBenchWindow : public CWorkWindow {
public:
    CBenchWindow(CMainFrame& frame, std::function<void(QWidget*)> make)
        : CWorkWindow(frame, frame.Document()), m_make(std::move(make))
    {
    }

protected:
    bool OnCreate() override
    {
        // Made out of sight and shown with the client, as the table does.
        Client()->hide();
        if (m_make)
            m_make(Client());
        Client()->show();
        return true;
    }

private:
    std::function<void(QWidget*)> m_make;
};

CBenchWindow* OpenWindow(std::function<void(QWidget*)> make = {})
{
    auto* window = new CBenchWindow(*g_frame, std::move(make));
    g_frame->CreateNewChild(window, QStringLiteral("bench"));
    return window;
}

CDependTable* OpenTable(int n)
{
    CProblemField field = EveryPairField(n);
    field.table.reset();
    field.graph.reset();
    g_frame->Model().Reset(std::move(field));
    g_frame->OpenDependTable();
    return g_frame->m_pDependTable;
}

// A workshop's field of n problems: ten participants, who mostly agree.
CProblemField WorkshopField(int n)
{
    const CProblemField one = EveryPairField(n);
    const std::vector<std::string> texts = TextsOf(one.problems);
    std::vector<GroupField::CParticipant> participants;
    for (int p = 0; p < 10; ++p) {
        CPicks picks = one.table->picks;
        // Each disagrees on a few pairs of their own.
        for (int row = 2 + p; row <= n; row += 7)
            picks.Set(row, 1, Pick::None);
        participants.push_back({"Участник " + std::to_string(p + 1), texts, picks});
    }
    return GroupField::Merged(participants, ProblemMatch::Keep::All);
}

CDependTable* OpenGroupTable(int n)
{
    g_frame->Model().Reset(WorkshopField(n));
    g_frame->ShowDependTable(g_frame);
    return g_frame->m_pDependTable;
}

void DestroyTable()
{
    if (CDependTable* table = g_frame->m_pDependTable)
        table->DestroyWindow();
    if (g_frame->m_pGraf)
        g_frame->m_pGraf->DestroyWindow();
    RunToIdle(nullptr);
}

// The pointer's events where the user sees the point, to whatever is there.
void MouseAt(QWidget* top, QPoint at, std::initializer_list<QEvent::Type> types)
{
    QWidget* target = top->childAt(at);
    if (!target)
        target = top;
    const QPoint local = target->mapFrom(top, at);
    const QPoint global = target->mapToGlobal(local);
    for (QEvent::Type type : types) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

void ClickAt(QWidget* top, QPoint at)
{
    MouseAt(top, at, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
}

// Moves to an item of the open list and clicks it, then lets the list close and the cell repaint.
void ChooseFromOpenList(int item)
{
    QWidget* popup = QApplication::activePopupWidget();
    auto* list = popup ? popup->findChild<QAbstractItemView*>() : nullptr;
    if (!list)
        return;
    const QPoint at = list->visualRect(list->model()->index(item, 0)).center();
    MouseAt(list->viewport(), at, {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    while (QApplication::activePopupWidget())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void BM_Table(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RunToIdle(OpenTable(n));
        state.PauseTiming();
        DestroyTable();
        state.ResumeTiming();
    }
}

void BM_TableFloor(benchmark::State& state)
{
    for (auto _ : state) {
        CBenchWindow* window = OpenWindow();
        RunToIdle(window);
        state.PauseTiming();
        window->DestroyWindow();
        RunToIdle(nullptr);
        state.ResumeTiming();
    }
}

void BM_Pick(benchmark::State& state)
{
    CDependTable* table = OpenTable(static_cast<int>(state.range(0)));
    RunToIdle(nullptr);
    int item = 1;
    for (auto _ : state) {
        ClickAt(table->Client(), table->CellRect(3, 2).topLeft() + QPoint(60, 8));
        ChooseFromOpenList(item);
        item = 3 - item;
    }
    DestroyTable();
}

void BM_PickFloor(benchmark::State& state)
{
    CBenchWindow* window = OpenWindow([](QWidget* client) {
        auto* combo = new QComboBox(client);
        combo->addItems({QStringLiteral("0"), QStringLiteral("-->"), QStringLiteral("<--")});
        combo->setGeometry(281, 380, 139, combo->sizeHint().height());
    });
    RunToIdle(nullptr);
    int item = 1;
    for (auto _ : state) {
        ClickAt(window->Client(), QPoint(341, 388));
        ChooseFromOpenList(item);
        item = 3 - item;
    }
    window->DestroyWindow();
    RunToIdle(nullptr);
}

// A pick in a group's table settles its pair: the cell shows the settlement and the votes.
void BM_GroupPick(benchmark::State& state)
{
    CDependTable* table = OpenGroupTable(static_cast<int>(state.range(0)));
    RunToIdle(nullptr);
    int item = 1;
    for (auto _ : state) {
        ClickAt(table->Client(), table->CellRect(3, 2).topLeft() + QPoint(60, 8));
        ChooseFromOpenList(item);
        item = 3 - item;
    }
    DestroyTable();
}

// A tab chosen, until the program is idle with the window in front painted.
void ChooseTab(CWorkWindow* window)
{
    g_frame->TabArea()->setActiveSubWindow(window);
    RunToIdle(window);
}

// To the table and back to the window that was in front.
void SwitchTabs(benchmark::State& state, CWorkWindow* to, CWorkWindow* back)
{
    for (auto _ : state) {
        ChooseTab(to);
        ChooseTab(back);
    }
}

void BM_TabSwitch(benchmark::State& state)
{
    CDependTable* table = OpenTable(static_cast<int>(state.range(0)));
    RunToIdle(nullptr);
    SwitchTabs(state, table, g_frame->m_pProblemEnter);
    DestroyTable();
}

void BM_GroupTabSwitch(benchmark::State& state)
{
    CDependTable* table = OpenGroupTable(static_cast<int>(state.range(0)));
    RunToIdle(nullptr);
    SwitchTabs(state, table, g_frame->m_pProblemEnter);
    DestroyTable();
}

void BM_TabSwitchFloor(benchmark::State& state)
{
    CBenchWindow* first = OpenWindow();
    CBenchWindow* second = OpenWindow();
    RunToIdle(nullptr);
    SwitchTabs(state, first, second);
    first->DestroyWindow();
    second->DestroyWindow();
    RunToIdle(nullptr);
}

void BM_Analyse(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CDependTable* table = OpenTable(n);
        RunToIdle(nullptr);
        auto* analyse = table->Client()->findChild<CMyButton*>(QStringLiteral("ANALYSE"));
        state.ResumeTiming();
        ClickAt(table->Client(), analyse->geometry().center());
        RunToIdle(g_frame->m_pGraf);
        state.PauseTiming();
        DestroyTable();
        state.ResumeTiming();
    }
}

void BM_AnalyseFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPicks picks(n);
    for (auto _ : state) {
        std::vector<CDot> dots;
        CollectDots(picks, dots);
        g_frame->Model().Reset(GraphField(n, std::move(dots)));
        auto* graf = new CGraf(*g_frame, g_frame->Document());
        g_frame->CreateNewChild(graf, QStringLiteral("Граф"));
        graf->ActivateFrame();
        RunToIdle(graf);
        state.PauseTiming();
        graf->DestroyWindow();
        RunToIdle(nullptr);
        state.ResumeTiming();
    }
}

void BM_CloseTable(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CDependTable* table = OpenTable(n);
        RunToIdle(nullptr);
        state.ResumeTiming();
        table->close();
        RunToIdle(nullptr);
    }
}

void BM_CloseTableFloor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CBenchWindow* window = OpenWindow();
        RunToIdle(nullptr);
        state.ResumeTiming();
        window->close();
        RunToIdle(nullptr);
    }
}

void BM_LineStep(benchmark::State& state)
{
    CDependTable* table = OpenTable(static_cast<int>(state.range(0)));
    RunToIdle(nullptr);
    QScrollBar* bar = table->ScrollBar(Qt::Horizontal);
    bool forward = true;
    for (auto _ : state) {
        bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        WaitForPaint(table->Client());
        forward = !forward;
    }
    DestroyTable();
}

void BM_LineStepFloor(benchmark::State& state)
{
    CBenchWindow* window = OpenWindow();
    RunToIdle(nullptr);
    int step = 8;
    for (auto _ : state) {
        window->Client()->scroll(-step, 0);
        WaitForPaint(window->Client());
        step = -step;
    }
    window->DestroyWindow();
    RunToIdle(nullptr);
}

void BM_Memory(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const double before = ResidentMegabytes();
    double after = before;
    for (auto _ : state) {
        OpenTable(n);
        RunToIdle(nullptr);
        after = ResidentMegabytes();
        state.PauseTiming();
        DestroyTable();
        state.ResumeTiming();
    }
    state.counters["no_table_MB"] = before;
    state.counters["table_MB"] = after;
    state.counters["added_MB"] = after - before;
}

// The user's road at n problems, as a saved field opens it.
void ShowRoad(int n, bool graph)
{
    CProblemField field = EveryPairField(n);
    if (!graph)
        field.graph.reset();
    ShowInFrame(*g_frame, std::move(field));
    RunToIdle(nullptr);
}

// Back to what main() left: one empty entry window.
void EmptyField()
{
    ShowInFrame(*g_frame, CProblemField());
    RunToIdle(nullptr);
}

// ANALYSE of a table with every pair picked, as a saved field opens it: the
// densest graph there is, drawn whole.
void BM_AnalyseEveryPick(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    static int taller = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Another height each time: no picture kept from the time before fits.
        taller = 1 - taller;
        g_frame->resize(1280, 900 + taller);
        ShowRoad(n, false);
        g_frame->m_pDependTable->ActivateFrame();
        RunToIdle(nullptr);
        auto* analyse = g_frame->m_pDependTable->Client()->findChild<CMyButton*>(QStringLiteral("ANALYSE"));
        state.ResumeTiming();
        ClickAt(g_frame->m_pDependTable->Client(), analyse->geometry().center());
        RunToIdle(g_frame->m_pGraf);
        state.PauseTiming();
        EmptyField();
        state.ResumeTiming();
    }
    g_frame->resize(1280, 900);
}

// Look changes back and forth, each until the program is idle with the window in front painted.
void ChangeLooks(benchmark::State& state, CWorkWindow* front)
{
    int look = 210;
    for (auto _ : state) {
        g_frame->OnApplicationLook(look);
        RunToIdle(front);
        look = look == 210 ? 216 : 210;
    }
    g_frame->OnApplicationLook(216);
}

void BM_LookChange(benchmark::State& state)
{
    ShowRoad(static_cast<int>(state.range(0)), false);
    ChangeLooks(state, g_frame->m_pDependTable);
    EmptyField();
}

// The same with a group's table of ten participants in front.
void BM_GroupLookChange(benchmark::State& state)
{
    ShowInFrame(*g_frame, WorkshopField(static_cast<int>(state.range(0))));
    RunToIdle(nullptr);
    ChangeLooks(state, g_frame->m_pDependTable);
    EmptyField();
}

void BM_LookChangeFloor(benchmark::State& state)
{
    EmptyField();
    ChangeLooks(state, g_frame->m_pProblemEnter);
}

// What REPORT writes: the picture, the template's copy (removed again once
// read) and the page.
QStringList ReportFiles()
{
    const QString temp = Desktop::instance().tempFolder();
    return {temp + QStringLiteral("screenshot.png"), QStringLiteral(":/report/template.htm"),
            temp + QStringLiteral("Report.htm")};
}

// The road's graph in front, its REPORT button.
CMyButton* ReportButton(int n)
{
    ShowRoad(n, true);
    return g_frame->m_pGraf->Client()->findChild<CMyButton*>(QStringLiteral("REPORT"));
}

void BM_Report(benchmark::State& state)
{
    CMyButton* report = ReportButton(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ClickAt(report->parentWidget(), report->geometry().center());
    if (!QFile::exists(ReportFiles().constFirst()))
        state.SkipWithError("no report written");
    EmptyField();
}

// The floor: the files of the same report written again as wholes.
void BM_ReportFloor(benchmark::State& state)
{
    CMyButton* report = ReportButton(static_cast<int>(state.range(0)));
    ClickAt(report->parentWidget(), report->geometry().center());
    EmptyField();
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& path : ReportFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no report written");
            return;
        }
        files.emplace_back(Desktop::instance().tempFolder() + QFileInfo(path).fileName() + QStringLiteral(".floor"),
                           file.readAll());
    }
    for (auto _ : state) {
        for (const auto& [path, bytes] : files)
            Desktop::instance().writeFile(path, bytes);
    }
}

// Closing the main window and the program's own clearing up after it; a new
// program is started between the runs.
void CloseProgram(benchmark::State& state, int n)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (n > 0)
            ShowRoad(n, true);
        state.ResumeTiming();
        g_frame->close();
        g_app->ExitInstance();
        RunToIdle(nullptr);
        state.PauseTiming();
        if (!g_app->InitInstance({})) {
            state.SkipWithError("the program did not start again");
            return;
        }
        g_frame = g_app->MainFrame();
        g_frame->resize(1280, 900);
        RunToIdle(nullptr);
        state.ResumeTiming();
    }
}

void BM_CloseProgram(benchmark::State& state)
{
    CloseProgram(state, static_cast<int>(state.range(0)));
}

void BM_CloseProgramFloor(benchmark::State& state)
{
    CloseProgram(state, 0);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Table)->Apply(Sizes);
BENCHMARK(BM_TableFloor)->Apply(Sizes);
BENCHMARK(BM_Pick)->Apply(Sizes);
BENCHMARK(BM_PickFloor)->Apply(Sizes);
BENCHMARK(BM_GroupPick)->Apply(Sizes);
BENCHMARK(BM_TabSwitch)->Apply(Sizes);
BENCHMARK(BM_GroupTabSwitch)->Apply(Sizes);
BENCHMARK(BM_TabSwitchFloor)->Apply(Sizes);
BENCHMARK(BM_Analyse)->Apply(Sizes)->Arg(1000);
BENCHMARK(BM_AnalyseEveryPick)->Apply(Sizes)->Arg(1000);
BENCHMARK(BM_AnalyseFloor)->Apply(Sizes)->Arg(1000);
BENCHMARK(BM_CloseTable)->Apply(Sizes);
BENCHMARK(BM_CloseTableFloor)->Apply(Sizes);
BENCHMARK(BM_LineStep)->Apply(Sizes);
BENCHMARK(BM_LineStepFloor)->Apply(Sizes);
BENCHMARK(BM_LookChange)->Apply(Sizes);
BENCHMARK(BM_GroupLookChange)->Apply(Sizes);
BENCHMARK(BM_LookChangeFloor)->Apply(Sizes);
BENCHMARK(BM_Report)->Apply(Sizes);
BENCHMARK(BM_ReportFloor)->Apply(Sizes);
BENCHMARK(BM_CloseProgram)->Apply(Sizes);
BENCHMARK(BM_CloseProgramFloor)->Apply(Sizes);
BENCHMARK(BM_Memory)->Apply(Sizes)->Iterations(1);

int main(int argc, char** argv)
{
    return RunWithProgram(argc, argv, [](CKnotframeApp& app, const QString&) {
        g_app = &app;
        g_frame = app.MainFrame();
        if (!g_frame->CreateNewChild(new CProblemEnteR(*g_frame, g_frame->Document()), Q(Text::ProblemEnterTitle)))
            return false;
        RunToIdle(nullptr);
        return true;
    });
}
