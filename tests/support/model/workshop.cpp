/*
 * Builds a small group example in memory and turns it into tables, fields and files. Participants
 * joins names and problem lists with picks that PicksOf parses from rows of digits, and RowsOf
 * writes picks back in the same form. WriteFiles stores the participants on disk, going through
 * FieldOf for those saved as field files.
 */
#include "workshop.h"

#include "exchange/csvtable.h"
#include "field/fieldedits.h"
#include "field/fieldfile.h"

#include <QDir>
#include <QFile>

namespace Workshop {

CPicks PicksOf(const Texts& rows)
{
    // The number of rows sets the number of problems, so the first row must be present even though
    // it is empty.
    CPicks picks(static_cast<int>(rows.size()));
    for (int row = 2; row <= picks.GetProblemCount(); ++row) {
        const std::string& items = rows[static_cast<std::size_t>(row - 1)];
        // Digits stand at even offsets with one separator between them: in "1 0" column 1 reads
        // offset 0 and column 2 offset 2.
        for (int column = 1; column < row; ++column)
            picks.Set(row, column, static_cast<Pick>(items[static_cast<std::size_t>(2 * (column - 1))] - '0'));
    }
    return picks;
}

Texts RowsOf(const CPicks& picks)
{
    Texts rows;
    for (int row = 1; row <= picks.GetProblemCount(); ++row) {
        std::string items;
        for (int column = 1; column < row; ++column)
            items += (column > 1 ? " " : "") + std::to_string(static_cast<int>(picks.At(row, column)));
        rows.push_back(items);
    }
    return rows;
}

Texts Problems()
{
    return {"Отток клиентов", "Сроки поставок", "Нехватка кадров", "Устаревшее оборудование", "Рост цен",
            "Слабая реклама"};
}

std::vector<GroupField::CParticipant> Participants()
{
    const Texts problems = Problems();
    const Texts spaced = {"  Отток   клиентов ", "Сроки поставок", "Нехватка  кадров", "Устаревшее оборудование",
                          "Рост цен  ", " Слабая реклама"};
    // Problem k of this list is the group's 7 - k. The "1" at row 2, column 1 of the last
    // participant thus means that the group's 5 influences its 6, which the group's table holds as
    // 2 at 6,5.
    const Texts reversed(problems.rbegin(), problems.rend());
    return {
        {"Ира", problems, PicksOf({"", "1", "1 0", "2 2 0", "1 0 1 2", "0 0 0 0 1"})},
        {"Олег", problems, PicksOf({"", "1", "1 0", "2 2 0", "2 0 1 2", "0 0 0 0 1"})},
        {"Анна", spaced, PicksOf({"", "1", "1 0", "1 2 0", "0 0 1 2", "0 0 0 0 0"})},
        {"Пётр", Texts(problems.begin(), problems.end() - 1), PicksOf({"", "1", "2 0", "1 2 1", "1 0 1 0"})},
        // Turned: Мария's row is the group's column.
        {"Мария", reversed, PicksOf({"", "1", "0 0", "0 0 2", "0 0 2 0", "0 1 0 0 2"})},
    };
}

CProblemField FieldOf(const GroupField::CParticipant& participant)
{
    return FieldEdits::TakeTable(CProblemField(), participant.problems, participant.picks);
}

QStringList WriteFiles(const QString& folder)
{
    // Matched to Participants by position, so both lists must keep the same order.
    const QStringList names = {QStringLiteral("ira.snarl"), QStringLiteral("oleg.snarl"), QStringLiteral("anna.csv"),
                               QStringLiteral("petr.snarl"), QStringLiteral("maria.snarl")};
    const std::vector<GroupField::CParticipant> participants = Participants();
    QStringList paths;
    for (std::size_t k = 0; k < participants.size(); ++k) {
        const QString name = names[static_cast<qsizetype>(k)];
        const QString path = QDir(folder).filePath(name);
        const GroupField::CParticipant& participant = participants[k];
        QFile file(path);
        // One file that cannot be opened empties the whole result, while files written before it
        // stay in the folder.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(name.endsWith(QLatin1String(".csv"))
                       ? WriteCsvTable({participant.problems, participant.picks})
                       : WriteFieldFile(FieldOf(participant)));
        paths.append(path);
    }
    return paths;
}
} // namespace Workshop
