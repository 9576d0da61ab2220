#include "platform/privatefolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

PrivateFolder::PrivateFolder(const QString& base)
    : PrivateFolder(base, QStringLiteral("snarlwise-") + QString::number(::getuid()))
{
}

PrivateFolder::PrivateFolder(const QString& base, const QString& name)
{
    const QString folder = base + QLatin1Char('/') + name;
    const QByteArray encoded = QFile::encodeName(folder);
    ::mkdir(encoded.constData(), 0700);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0)
        return;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return;
    m_path = folder + QLatin1Char('/');
}
