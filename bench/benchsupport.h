#pragma once

#include "common/sharedstate.h"
#include "field/document.h"
#include "field/graphplaces.h"
#include "field/problemfield.h"
#include "platform/qtdesktop.h"

#include <QWidget>

#include <functional>

class CKnotframeApp;
class CMainFrame;
class QString;

// What every benchmark of windows shares with the tests: offscreen, fixed
// fonts, and settings, autosave and files in the given folder of its own.
void UseTestEnvironment(const QString& folder);

// Runs what an action left behind (posted events, zero-time timers, deferred
// deletions, paints) until the event queue is idle, then paints the window in
// front once: the time the user waits before the program answers again.
void RunToIdle(QWidget* front);

// Starts the program in the tests' environment with the quiet desktop below
// and its main window at 1280 x 900; when ready (given the program and the
// run's own folder) agrees, runs the benchmarks asked for, then ends the program.
int RunWithProgram(int argc, char** argv, const std::function<bool(CKnotframeApp&, const QString&)>& ready);

// The client height the benchmarks' graph windows have and their vertices are placed for.
inline constexpr int BenchClientHeight = 700;

// A field at the end of the user's road, as a saved one opens: the entry
// window's n rows finished, the table with every pair influencing one way,
// and the graph analysed from it.
CProblemField EveryPairField(int n);
// The field in the program's windows, as opening a file of it shows it.
void ShowInFrame(CMainFrame& frame, CProblemField field);
// Only a graph: problems "1" … "n" analysed into the given list of influences.
CProblemField GraphField(int n, std::vector<CDot> dots);

// The real disk, with the browser and the boxes left out; a question about
// unsaved changes is answered No.
class CQuietDesktop : public QtDesktop {
public:
    void messageBox(QWidget*, const QString&, const QString&, Icon) override {}
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void openInBrowser(const QString&) override {}
};

// The shared state without a main window around it; the document's steps are
// done and dropped.
class CBenchFrame final : public CSharedState {
public:
    CBenchFrame();

    CDocument document;

    void OpenDependTable() override {}
    void Analyse() override {}
    void ShowProblemEnter(QWidget*) override {}
    void ShowDependTable(QWidget*) override {}
    void ShowGraf(QWidget*) override {}
    void ShowStructure(QWidget*) override {}
    void SwitchFrom(const CWorkWindow&) override {}
    bool CreateNewChild(CWorkWindow* window, const QString& title) override;
    QWidget* FrameWidget() override { return nullptr; }
    int GraphClientHeight() const override { return BenchClientHeight; }
    CGraf* GrafWindow() const override { return nullptr; }
};

// Stands in for the graph window: vertices and arcs over the window colour.
class GraphClient : public QWidget {
public:
    explicit GraphClient(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
};
