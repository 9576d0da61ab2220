#include "platform/qtdesktop.h"

#include "platform/privatefolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void QtDesktop::messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon)
{
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, owner);
    box.exec();
}

namespace {

// The one extension a filter such as "Рисунок SVG (*.svg)" names, or the
// fallback for one that names several or any ("All Files (*.*)").
QString FilterSuffix(const QString& filter, const QString& fallback)
{
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
    const QRegularExpressionMatch match = single.match(filter);
    return match.hasMatch() ? match.captured(1) : fallback;
}

} // namespace

QString QtDesktop::saveFileName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A name typed without an extension takes the one of the filter chosen.
    dialog.setDefaultSuffix(filters.isEmpty() ? defaultSuffix : FilterSuffix(filters.constFirst(), defaultSuffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &defaultSuffix](const QString& filter) {
        dialog.setDefaultSuffix(FilterSuffix(filter, defaultSuffix));
    });
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void QtDesktop::openInBrowser(const QString& path)
{
    // End-to-end runs swap the browser for a log of what would have opened.
    const QString log = qEnvironmentVariable("SNARLWISE_BROWSER_LOG");
    if (!log.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::Append))
            file.write(path.toUtf8() + '\n');
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtDesktop::tempFolder()
{
    return PrivateFolder(QDir::tempPath()).path();
}

bool QtDesktop::writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile alone can report success after a short write on a full disk,
    // so every step is checked and the old file survives any failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

std::optional<QByteArray> QtDesktop::readFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(fd);
    return bytes;
}

bool QtDesktop::copyFile(const QString& from, const QString& to)
{
    const std::optional<QByteArray> bytes = readFile(from);
    return bytes && writeFile(to, *bytes);
}

bool QtDesktop::removeFile(const QString& path)
{
    return QFile::remove(path);
}
