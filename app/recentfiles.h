#pragma once

#include <QStringList>

// The problem field files opened or saved last, most recent first, kept in
// the settings store between runs.
class CRecentFiles {
public:
    static constexpr int MaxCount = 10;

    QStringList Paths() const;
    // Puts the file first; the oldest beyond the limit drops out.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store(const QStringList& paths);
};
