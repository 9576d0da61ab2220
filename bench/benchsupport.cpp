#include "benchsupport.h"

#include "windows/workwindow.h"

#include <QFile>
#include <QSettings>
#include <QString>

void UseTestEnvironment(const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

bool CBenchFrame::CreateNewChild(CWorkWindow* window, const QString& title)
{
    window->setWindowTitle(title);
    return window->Create();
}
