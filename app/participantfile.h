#pragma once

#include "field/groupfield.h"

#include <QString>

#include <optional>

// A participant's table from a file the user named: the table of a field
// file, or a CSV table as «Импорт...» reads it; named after the file.
struct CParticipantRead {
    std::optional<GroupField::CParticipant> participant;
    // Why the file gives no table, in the user's words.
    QString error;
};
CParticipantRead ReadParticipant(const QString& path);
