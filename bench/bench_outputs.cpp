// What the program writes of a large field, at 300 and 1,000 problems, sparse
// (three influences a problem, as real fields are) and dense (every pair
// picked), each beside a floor measured in the same run: the same bytes
// written to a file as the output replaces its own.
//   Report        REPORT's files from the problems and influences, warm (the
//                 loop as it runs) and cold (the heap given back to the system
//                 before each, as after the last report);
//   Printable     the printable copy's page, encoded;
//   StructurePage the structure report's page;
//   Csv, Xlsx     the table as CSV and as a workbook;
//   Pdf           «Экспорт в PDF...»: the pages as a PDF document.
// The second argument: 0 sparse, 1 dense.
#include "benchsupport.h"

#include "analysis/collectdots.h"
#include "exchange/csvtable.h"
#include "exchange/fieldtables.h"
#include "exchange/xlsxtable.h"
#include "field/picks.h"
#include "report/report.h"
#include "report/structurereport.h"
#include "windows/printedfield.h"
#include "windows/printlayout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A field as a saved one opens, its graph placed by the window.
CProblemField Field(int n, bool dense)
{
    if (dense) {
        CProblemField field = EveryPairField(n);
        for (int k = 0; k < n; ++k)
            field.graph->positions.push_back({40 + (k * 97) % 1200, 40 + (k * 61) % 900});
        return field;
    }
    CProblemField field = EveryPairField(n);
    CPicks picks(n);
    for (int row = 2; row <= n; ++row) {
        for (const int column : {row - 1, (row + 1) / 2, 1})
            picks.Set(row, column, column % 2 ? Pick::RowOnColumn : Pick::ColumnOnRow);
    }
    field.table->picks = picks;
    std::vector<CDot> dots;
    CollectDots(picks, dots);
    field.graph->dots = dots;
    for (int k = 0; k < n; ++k)
        field.graph->positions.push_back({40 + (k * 97) % 1200, 40 + (k * 61) % 900});
    return field;
}

const CProblemField& CachedField(const benchmark::State& state)
{
    static std::map<std::pair<int, bool>, CProblemField> fields;
    const std::pair<int, bool> key(static_cast<int>(state.range(0)), state.range(1) != 0);
    auto it = fields.find(key);
    if (it == fields.end())
        it = fields.emplace(key, Field(key.first, key.second)).first;
    return it->second;
}

QStringList Problems(const CProblemField& field)
{
    QStringList problems;
    for (const std::string& text : TextsOf(field.problems))
        problems.append(QString::fromStdString(text));
    return problems;
}

const QRect GraphArea(200, 0, 600, 800);

QString Temp()
{
    return Desktop::instance().tempFolder();
}

// The files of the last report: the picture and the page.
std::vector<QByteArray> ReportFiles()
{
    std::vector<QByteArray> files;
    for (const QString& name : {QStringLiteral("screenshot.png"), QStringLiteral("Report.htm")}) {
        QFile file(Temp() + name);
        files.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// The floor: files of the same bytes, each replaced as a whole.
void WriteFloor(benchmark::State& state, const std::vector<QByteArray>& files)
{
    qint64 total = 0;
    for (const QByteArray& file : files)
        total += file.size();
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!Desktop::instance().writeFile(Temp() + "floor" + QString::number(i), files[i]))
                state.SkipWithError("write failed");
        }
    }
    state.counters["bytes"] = static_cast<double>(total);
}

void Report(benchmark::State& state, bool cold)
{
    const CProblemField& field = CachedField(state);
    const QStringList problems = Problems(field);
    GraphClient client(field.table->picks.GetProblemCount());
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        if (!OnReport(client, GraphArea, problems, field.graph->dots))
            state.SkipWithError("report failed");
    }
    state.counters["bytes"] = static_cast<double>(ReportFiles().at(1).size());
}

void BM_ReportWarm(benchmark::State& state)
{
    Report(state, false);
}

void BM_ReportCold(benchmark::State& state)
{
    Report(state, true);
}

void BM_ReportFloor(benchmark::State& state)
{
    const CProblemField& field = CachedField(state);
    GraphClient client(field.table->picks.GetProblemCount());
    OnReport(client, GraphArea, Problems(field), field.graph->dots);
    WriteFloor(state, ReportFiles());
}

// The printable copy's page and picture where the user chose, the picture left by REPORT.
class CSavingDesktop : public CQuietDesktop {
public:
    QString saveFileName(QWidget*, const QStringList&, const QString&) override { return Temp() + "printable.htm"; }
};

void BM_Printable(benchmark::State& state)
{
    const CProblemField& field = CachedField(state);
    const QStringList problems = Problems(field);
    GraphClient client(field.table->picks.GetProblemCount());
    OnReport(client, GraphArea, problems, field.graph->dots);
    for (auto _ : state)
        OnSaveForPrint(client, problems, field.graph->dots);
}

void BM_PrintableFloor(benchmark::State& state)
{
    const CProblemField& field = CachedField(state);
    GraphClient client(field.table->picks.GetProblemCount());
    const QStringList problems = Problems(field);
    OnReport(client, GraphArea, problems, field.graph->dots);
    OnSaveForPrint(client, problems, field.graph->dots);
    std::vector<QByteArray> files;
    for (const QString& name : {QStringLiteral("printable_graf.png"), QStringLiteral("printable.htm")}) {
        QFile file(Temp() + name);
        files.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    WriteFloor(state, files);
}

std::string StructurePage(const CProblemField& field)
{
    return StructureReportPage(StructureFactsOf(TextsOf(field.problems), field.graph->dots), {"QUJD", "REVG"});
}

// The facts are the window's, made before the user saves: only the page is measured.
void BM_StructurePage(benchmark::State& state)
{
    const CProblemField& field = CachedField(state);
    const CStructureFacts facts = StructureFactsOf(TextsOf(field.problems), field.graph->dots);
    for (auto _ : state) {
        const std::string page = StructureReportPage(facts, {"QUJD", "REVG"});
        if (!Desktop::instance().writeFile(Temp() + "structure.htm", QByteArray::fromStdString(page)))
            state.SkipWithError("write failed");
    }
}

void BM_StructurePageFloor(benchmark::State& state)
{
    WriteFloor(state, {QByteArray::fromStdString(StructurePage(CachedField(state)))});
}

CDependencyTable Table(const CProblemField& field)
{
    return *TableOf(field);
}

void BM_Csv(benchmark::State& state)
{
    const CDependencyTable table = Table(CachedField(state));
    for (auto _ : state) {
        if (!Desktop::instance().writeFile(Temp() + "table.csv", WriteCsvTable(table)))
            state.SkipWithError("write failed");
    }
}

void BM_CsvFloor(benchmark::State& state)
{
    WriteFloor(state, {WriteCsvTable(Table(CachedField(state)))});
}

void BM_Xlsx(benchmark::State& state)
{
    const CDependencyTable table = Table(CachedField(state));
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = WriteXlsxTable(table);
        if (!bytes || !Desktop::instance().writeFile(Temp() + "table.xlsx", *bytes))
            state.SkipWithError("write failed");
    }
}

void BM_XlsxFloor(benchmark::State& state)
{
    WriteFloor(state, {WriteXlsxTable(Table(CachedField(state))).value_or(QByteArray())});
}

QByteArray Pdf(const CProblemField& field)
{
    return CPrintedField(field, true).Pdf(PrintPageLayout());
}

void BM_Pdf(benchmark::State& state)
{
    const CProblemField& field = CachedField(state);
    for (auto _ : state) {
        const QByteArray bytes = Pdf(field);
        if (bytes.isEmpty() || !Desktop::instance().writeFile(Temp() + "field.pdf", bytes))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(Pdf(field).size());
}

void BM_PdfFloor(benchmark::State& state)
{
    WriteFloor(state, {Pdf(CachedField(state))});
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({{300, 1000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ReportWarm)->Apply(Sizes);
BENCHMARK(BM_ReportCold)->Apply(Sizes);
BENCHMARK(BM_ReportFloor)->Apply(Sizes);
BENCHMARK(BM_Printable)->Apply(Sizes);
BENCHMARK(BM_PrintableFloor)->Apply(Sizes);
BENCHMARK(BM_StructurePage)->Apply(Sizes);
BENCHMARK(BM_StructurePageFloor)->Apply(Sizes);
BENCHMARK(BM_Csv)->Apply(Sizes);
BENCHMARK(BM_CsvFloor)->Apply(Sizes);
BENCHMARK(BM_Xlsx)->Apply(Sizes);
BENCHMARK(BM_XlsxFloor)->Apply(Sizes);
BENCHMARK(BM_Pdf)->Apply(Sizes);
BENCHMARK(BM_PdfFloor)->Apply(Sizes);

// Every output of the measured fields written to a folder, for comparing
// the bytes, texts and pages of two builds.
void KeepOutputs(const QString& folder)
{
    for (const int n : {300, 1000}) {
        for (const bool dense : {false, true}) {
            const CProblemField field = Field(n, dense);
            const QString name = folder + QStringLiteral("/%1%2.").arg(n).arg(dense ? "dense" : "sparse");
            const QStringList problems = Problems(field);
            GraphClient client(n);
            OnReport(client, GraphArea, problems, field.graph->dots);
            OnSaveForPrint(client, problems, field.graph->dots);
            const CDependencyTable table = Table(field);
            const std::vector<std::pair<QString, QByteArray>> files{
                {"htm", ReportFiles().at(1)},
                {"printable.htm", [] {
                     QFile file(Temp() + "printable.htm");
                     return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                 }()},
                {"structure.htm", QByteArray::fromStdString(StructurePage(field))},
                {"csv", WriteCsvTable(table)},
                {"xlsx", WriteXlsxTable(table).value_or(QByteArray())},
                {"pdf", Pdf(field)}};
            for (const auto& [suffix, bytes] : files) {
                QFile out(name + suffix);
                if (out.open(QIODevice::WriteOnly))
                    out.write(bytes);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir folder;
    UseTestEnvironment(folder.path());
    // The report's files go to a private folder of this run.
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    QApplication app(argc, argv);
    Desktop::install(new CSavingDesktop);
    if (const QString keep = qEnvironmentVariable("SNARLWISE_KEEP_OUTPUTS"); !keep.isEmpty())
        KeepOutputs(keep);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
