#include "report/picturecopy.h"

#include "platform/desktop.h"
#include "report/cp1251.h"
#include "report/filelink.h"
#include "report/printpage.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Larger than any page worth opening in a browser; one larger still is taken to show the picture.
constexpr qint64 MaxPageBytes = qint64(64) << 20;
} // namespace

CPictureCopy::CPictureCopy(const QString& page)
    : m_page(page),
      m_name(QString::fromStdString(PictureCopyName(QFileInfo(page).fileName().toStdString()))),
      m_path(QFileInfo(page).path() + QLatin1Char('/') + m_name)
{
}

QString CPictureCopy::OtherPageShowingIt() const
{
    const QFileInfo picture(m_path);
    if (!picture.exists() && !picture.isSymLink())
        return {};
    // The picture element of a page we wrote, as its bytes stand in the file.
    const QByteArray source = QByteArray::fromStdString(
        EncodeWindows1251("src ='" + LinkToFile(m_name.toStdString()) + "' onclick"));
    const QFileInfo page(m_page);
    const QFileInfoList beside =
        QDir(page.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& other : beside) {
        if (other.fileName() == page.fileName()
            || PictureCopyName(other.fileName().toStdString()) != m_name.toStdString())
            continue;
        const Desktop::ReadResult read = Desktop::instance().readDocument(other.filePath(), MaxPageBytes);
        if (read.error == Desktop::ReadError::TooLarge || read.bytes.contains(source))
            return other.fileName();
    }
    return {};
}
