#pragma once

#include "field/problemfield.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A problem field file (.snarl): UTF-8 JSON with the format's name and version
// at the top. docs/file-format.md describes it.
namespace FieldFile {
inline constexpr const char* FormatName = "snarlwise-problem-field";
// Version 2 gave problems identities; version 1 files are still read.
// Version 3 adds a group field's group part; a field without one is
// written as version 2, as before.
inline constexpr int Version = 3;
inline constexpr int VersionWithoutGroup = 2;
inline constexpr const char* Suffix = "snarl";
// No field file is larger; a larger one is refused before it is read. The
// largest field the program takes, MaxProblems problems with every pick set
// in the table and, another way, in the graph, four lists of problems and
// every head of the table changed, texts of 1 000 letters each, was measured
// at 154.2 MiB.
inline constexpr qint64 MaxBytes = 160 * 1024 * 1024;
// At most this many problems in any list of a file.
inline constexpr int MaxProblems = 5000;
// Vertex positions lie within this distance of the window's corner.
inline constexpr int MaxCoordinate = 1000000;
// At most this many participants in a group field.
inline constexpr int MaxParticipants = 200;
// Problem identities are whole numbers from 1 up to this.
inline constexpr qint64 MaxId = 2147483647;
} // namespace FieldFile

// A name with the field files' suffix, in any case.
bool IsFieldFileName(const QString& path);

// The bytes of a field file; the same field always gives the same bytes.
QByteArray WriteFieldFile(const CProblemField& field);

// A field read from a file, or what is wrong with the file in the user's words.
struct CFieldFileResult {
    std::optional<CProblemField> field;
    QString error;
    // Refused because a newer program wrote it, not because it is damaged.
    bool newer = false;
};
CFieldFileResult ReadFieldFile(const QByteArray& bytes);
