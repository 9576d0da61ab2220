#include "platform/privatefolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

PrivateFolder::PrivateFolder(const QString& base)
{
    const QString folder = base + QStringLiteral("/snarlwise-") + QString::number(::getuid());
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return;
    m_path = folder + QLatin1Char('/');
}
