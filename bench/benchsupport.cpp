#include "benchsupport.h"

#include "app/knotframe.h"
#include "app/mainfrm.h"
#include "windows/workwindow.h"

#include <QPainter>
#include <QUndoCommand>

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

void UseTestEnvironment(const QString& folder)
{
    // Qt reads these while the application object is being built, so RunWithProgram calls this
    // before it creates the application. Set afterwards, they would no longer choose the platform
    // or the scale.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

void RunToIdle(QWidget* front)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Handling one event can post others, so the queue is drained until processEvents reports that
    // it handled nothing. Deferred deletions are asked for by their type because the plain call
    // may hold them back.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (dispatcher->processEvents(QEventLoop::AllEvents));
    if (front)
        front->repaint();
}

int RunWithProgram(int argc, char** argv, const std::function<bool(CKnotframeApp&, const QString&)>& ready)
{
    const QTemporaryDir folder;
    UseTestEnvironment(folder.path());
    CKnotframeApp app(argc, argv);
    Desktop::install(new CQuietDesktop);
    if (!app.InitInstance({}))
        return 1;
    app.MainFrame()->resize(1280, 900);
    if (!ready(app, folder.path()))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.ExitInstance();
    return 0;
}

CProblemField EveryPairField(int n)
{
    std::vector<std::string> texts;
    for (int k = 1; k <= n; ++k)
        texts.push_back(QStringLiteral("Проблема номер %1: нехватка ресурсов и сроков").arg(k).toStdString());
    CProblemField field;
    field.problems = NumberedProblems(texts);
    field.entry = CProblemField::Entry{field.problems, n, true, std::nullopt, std::nullopt};
    CPicks picks(n);
    // Each pair is set once, with the larger number as the row. The parity of the sum chooses the
    // direction: 2 and 1 make 3, so 2 influences 1; 3 and 1 make 4, so 1 influences 3.
    for (int row = 2; row <= n; ++row) {
        for (int column = 1; column < row; ++column)
            picks.Set(row, column, (row + column) % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
    }
    field.table = CProblemField::Table{field.problems, picks, std::nullopt, std::nullopt, {}};
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    field.graph = CProblemField::Graph{field.problems, dots, {}, {}};
    PlaceGraph(*field.graph, nullptr, BenchClientHeight);
    return field;
}

void ShowInFrame(CMainFrame& frame, CProblemField field)
{
    frame.Model().Reset(std::move(field));
    frame.ShowField(true);
}

CProblemField GraphField(int n, std::vector<CDot> dots)
{
    std::vector<std::string> texts;
    for (int k = 1; k <= n; ++k)
        texts.push_back(std::to_string(k));
    CProblemField field;
    field.problems = NumberedProblems(texts);
    field.graph = CProblemField::Graph{field.problems, std::move(dots), {}, {}};
    PlaceGraph(*field.graph, nullptr, BenchClientHeight);
    return field;
}

CBenchFrame::CBenchFrame()
{
    document.UndoStack().setUndoLimit(1);
}

bool CBenchFrame::CreateNewChild(CWorkWindow* window, const QString& title)
{
    window->setWindowTitle(title);
    return window->Create();
}

GraphClient::GraphClient(int count) : m_count(count)
{
    setFixedSize(1000, 800);
}

void GraphClient::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const auto place = [](int k) { return QPoint(212 + (k * 97) % 564, 212 + (k * 61) % 576); };
    // Joining k to k / 2 makes a binary tree: 5 goes to 2, and 2 to 1. The lines come before the
    // circles so that the discs cover their ends.
    for (int k = 2; k <= m_count; ++k)
        painter.drawLine(place(k), place(k / 2));
    for (int k = 1; k <= m_count; ++k) {
        painter.setBrush(k % 3 == 0 ? Qt::red : Qt::white);
        painter.drawEllipse(place(k), 12, 12);
    }
}
