#include "app/participantfile.h"

#include "app/readfailure.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "exchange/csvtable.h"
#include "exchange/textdecoding.h"
#include "field/fieldfile.h"
#include "platform/desktop.h"

#include <QFileInfo>

CParticipantRead ReadParticipant(const QString& path)
{
    const QFileInfo file(path);
    const bool field = IsFieldFileName(path);
    const qint64 limit = field ? FieldFile::MaxBytes : Exchange::MaxTextFileBytes;
    const Desktop::ReadResult read = Desktop::instance().readDocument(path, limit);
    if (read.error != Desktop::ReadError::None) {
        const QString tooLarge = Q(field ? Text::FileTooLarge : Text::CsvTooLarge)
                                     .arg(Megabytes(file.size()),
                                          Megabytes(limit));
        return {std::nullopt, ReadFailure(read.error, tooLarge)};
    }
    GroupField::CParticipant participant;
    participant.name = file.completeBaseName().toStdString();
    if (field) {
        const CFieldFileResult result = ReadFieldFile(read.bytes);
        if (!result.field)
            return {std::nullopt, result.error};
        if (!result.field->table)
            return {std::nullopt, Q(Text::GroupFileNoTable)};
        participant.problems = TextsOf(result.field->table->problems);
        participant.picks = result.field->table->picks;
    } else {
        const CCsvTableResult result = ReadCsvTable(read.bytes);
        if (!result.table)
            return {std::nullopt, result.error};
        participant.problems = result.table->problems;
        participant.picks = result.table->picks;
    }
    return {std::move(participant), QString()};
}
