// The command line's conversions as a script waits for them: the whole
// process from start to exit, no display, beside the floor of
// `snarlwise --version` measured in the same run.
//   Version     the floor: the program started and ended;
//   Convert     one 300-problem field (three influences a problem, as real
//               fields are, saved analysed) into each output: 0 CSV, 1 Excel,
//               2 GraphML, 3 DOT, 4 PDF, 5 the report and its picture, 6 the
//               printable copy and its picture, 7 the structure report;
//   Forty       forty 50-problem fields in one call into a folder: 0 CSV,
//               1 PDF (the goal: under ten seconds).
#include "benchsupport.h"

#include "analysis/collectdots.h"
#include "field/fieldfile.h"
#include "field/picks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

QTemporaryDir* g_folder = nullptr;

// Every problem influenced by its neighbour, its half and the first, saved analysed.
CProblemField SparseField(int n)
{
    CProblemField field = EveryPairField(n);
    CPicks picks(n);
    for (int row = 2; row <= n; ++row) {
        for (const int column : {row - 1, (row + 1) / 2, 1})
            picks.Set(row, column, column % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
    }
    field.table->picks = picks;
    field.graph->dots.clear();
    CollectDots(picks, field.graph->dots);
    return field;
}

QString SaveField(const QString& name, int n)
{
    const QString path = g_folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteFieldFile(SparseField(n))) < 0)
        return {};
    return path;
}

// The program from start to exit, as a script without a display runs it.
void Snarlwise(benchmark::State& state, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SNARLWISE_PROGRAM), arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        state.SkipWithError(process.readAllStandardError().constData());
}

void BM_CliVersion(benchmark::State& state)
{
    for (auto _ : state)
        Snarlwise(state, {QStringLiteral("--version")});
}

void BM_CliConvert(benchmark::State& state)
{
    static const QString field = SaveField(QStringLiteral("field300.snarl"), 300);
    const std::array<QStringList, 8> outputs{
        QStringList{QStringLiteral("--export"), g_folder->filePath(QStringLiteral("out.csv"))},
        QStringList{QStringLiteral("--export"), g_folder->filePath(QStringLiteral("out.xlsx"))},
        QStringList{QStringLiteral("--export"), g_folder->filePath(QStringLiteral("out.graphml"))},
        QStringList{QStringLiteral("--export"), g_folder->filePath(QStringLiteral("out.dot"))},
        QStringList{QStringLiteral("--export"), g_folder->filePath(QStringLiteral("out.pdf"))},
        QStringList{QStringLiteral("--report"), g_folder->filePath(QStringLiteral("report.htm"))},
        QStringList{QStringLiteral("--print-copy"), g_folder->filePath(QStringLiteral("copy.htm"))},
        QStringList{QStringLiteral("--structure"), g_folder->filePath(QStringLiteral("structure.html"))},
    };
    const QStringList arguments = outputs[static_cast<std::size_t>(state.range(0))] + QStringList{field};
    for (auto _ : state)
        Snarlwise(state, arguments);
}

void BM_CliForty(benchmark::State& state)
{
    static const QStringList fields = [] {
        QStringList paths;
        for (int k = 1; k <= 40; ++k)
            paths.append(SaveField(QStringLiteral("participant%1.snarl").arg(k), 50));
        return paths;
    }();
    const QString folder = g_folder->filePath(QStringLiteral("forty"));
    QDir().mkpath(folder);
    const QStringList arguments = QStringList{QStringLiteral("--export-dir"), folder, QStringLiteral("--format"),
                                              state.range(0) ? QStringLiteral("pdf") : QStringLiteral("csv")} +
                                  fields;
    for (auto _ : state)
        Snarlwise(state, arguments);
}

BENCHMARK(BM_CliVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliConvert)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliForty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    g_folder = &folder;
    // The tests' fonts, and settings and files in a folder of the run's own.
    UseTestEnvironment(folder.path());
    qunsetenv("QT_QPA_PLATFORM");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
