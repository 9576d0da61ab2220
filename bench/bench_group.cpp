// Putting a workshop's tables together: ten participants' field files of 300
// problems read and merged into a group field («Объединить таблицы...»
// without its dialogs), beside a floor measured in the same run: opening
// the same ten files.
#include "benchsupport.h"

#include "app/knotframe.h"
#include "app/participantfile.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"
#include "field/groupfield.h"
#include "platform/desktop.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <random>

namespace {

constexpr int kParticipants = 10;
QString g_folder;

// Ten people's tables of the same n problems: most pairs as most of them see
// it, one problem in a hundred missing from each file, every third file's
// list in another order with its picks turned to match.
QStringList WriteWorkshop(int n)
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> pick(0, 2);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<int> common(CPicks(n).PairCount());
    for (int& vote : common)
        vote = pick(random);
    QStringList paths;
    for (int p = 0; p < kParticipants; ++p) {
        std::vector<int> places;
        for (int k = 0; k < n; ++k) {
            if ((k + p) % 100 != 0)
                places.push_back(k);
        }
        if (p % 3 == 2)
            std::reverse(places.begin(), places.end());
        std::vector<std::string> texts;
        for (const int k : places)
            texts.push_back("Проблема номер " + std::to_string(k + 1) + ": нехватка ресурсов и сроков");
        CPicks picks(static_cast<int>(places.size()));
        for (int row = 2; row <= picks.GetProblemCount(); ++row) {
            for (int column = 1; column < row; ++column) {
                const int a = places[static_cast<std::size_t>(row - 1)];
                const int b = places[static_cast<std::size_t>(column - 1)];
                int vote = percent(random) < 70
                               ? common[CPicks::PairIndex(std::max(a, b) + 1, std::min(a, b) + 1)]
                               : pick(random);
                if (a < b && vote > 0)
                    vote = 3 - vote;
                picks.Set(row, column, static_cast<Pick>(vote));
            }
        }
        const QString path = QDir(g_folder).filePath(QStringLiteral("participant%1.snarl").arg(p + 1));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(WriteFieldFile(FieldEdits::TakeTable(CProblemField(), texts, picks)));
        paths.append(path);
    }
    return paths;
}

void BM_MergeTenFiles(benchmark::State& state)
{
    const QStringList paths = WriteWorkshop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<GroupField::CParticipant> participants;
        for (const QString& path : paths)
            participants.push_back(*ReadParticipant(path).participant);
        benchmark::DoNotOptimize(GroupField::Merged(participants, ProblemMatch::Keep::All));
    }
}

void BM_MergeTenFilesFloor(benchmark::State& state)
{
    const QStringList paths = WriteWorkshop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QString& path : paths)
            benchmark::DoNotOptimize(ReadFieldFile(Desktop::instance().readDocument(path, FieldFile::MaxBytes).bytes));
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_MergeTenFiles)->Apply(Sizes);
BENCHMARK(BM_MergeTenFilesFloor)->Apply(Sizes);

int main(int argc, char** argv)
{
    return RunWithProgram(argc, argv, [](CKnotframeApp&, const QString& folder) {
        g_folder = folder;
        return true;
    });
}
