#include "app/recentfiles.h"

#include "common/qtext.h"
#include "common/strings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
QString Key()
{
    return Q(Text::SettingsSection) + QLatin1Char('/') + Q(Text::WorkspaceRecentFiles);
}
} // namespace

QStringList CRecentFiles::Paths() const
{
    // A list edited by hand may hold anything: only absolute paths, once each.
    QStringList paths;
    for (const QString& path : QSettings().value(Key()).toStringList()) {
        if (QFileInfo(path).isAbsolute() && !paths.contains(path) && paths.size() < MaxCount)
            paths.append(path);
    }
    return paths;
}

void CRecentFiles::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    Store(paths.mid(0, MaxCount));
}

void CRecentFiles::Remove(const QString& path)
{
    QStringList paths = Paths();
    paths.removeAll(path);
    Store(paths);
}

void CRecentFiles::Store(const QStringList& paths)
{
    QSettings().setValue(Key(), paths);
}
