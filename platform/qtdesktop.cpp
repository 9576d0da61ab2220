#include "platform/qtdesktop.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "platform/privatefolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The one extension a filter such as "Рисунок SVG (*.svg)" names, or the
// fallback for one that names several or any ("All Files (*.*)").
QString FilterSuffix(const QString& filter, const QString& fallback)
{
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
    const QRegularExpressionMatch match = single.match(filter);
    return match.hasMatch() ? match.captured(1) : fallback;
}

void SetUpSaveDialog(QFileDialog& dialog, const QStringList& filters, const QString& defaultSuffix)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A name typed without an extension takes the one of the filter chosen.
    dialog.setDefaultSuffix(filters.isEmpty() ? defaultSuffix : FilterSuffix(filters.constFirst(), defaultSuffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& filter) {
        dialog.setDefaultSuffix(FilterSuffix(filter, defaultSuffix));
    });
}

QString RunFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Reads an open file to its end, or stops at a read error or past the limit.
Desktop::ReadError ReadAll(int fd, QByteArray& bytes, qint64 limit)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Desktop::ReadError::Failed;
        if (got == 0)
            return Desktop::ReadError::None;
        if (bytes.size() + got > limit)
            return Desktop::ReadError::TooLarge;
        bytes.append(buffer, got);
    }
}

// Why a file could not be written: what the system said, or else what
// stands in the way.
Desktop::WriteError WriteErrorOf(const QString& path, int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Desktop::WriteError::DiskFull;
    case EROFS:
        return Desktop::WriteError::ReadOnly;
    case EACCES:
    case EPERM:
        return Desktop::WriteError::NoAccess;
    default:
        break;
    }
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return Desktop::WriteError::NoFolder;
    return Desktop::WriteError::Failed;
}

Desktop::Folder FolderOf(const PrivateFolder& folder)
{
    return {folder.folder(), folder.fault()};
}

void Discard(QSaveFile& file)
{
    file.cancelWriting();
    file.commit();
}

// QSaveFile alone can report success after a short write on a full disk, so
// every step is checked and the old files survive any failure. Each file is
// written whole beside its place before any takes it. What the system said
// is taken at once, before anything else can change it.
Desktop::FilesWritten WriteTogether(const QList<Desktop::FileBytes>& files)
{
    std::vector<std::unique_ptr<QSaveFile>> written;
    const auto fail = [&written](const QString& path, int error) {
        for (const std::unique_ptr<QSaveFile>& file : written)
            Discard(*file);
        return Desktop::FilesWritten{WriteErrorOf(path, error), path};
    };
    for (const Desktop::FileBytes& file : files) {
        errno = 0;
        auto save = std::make_unique<QSaveFile>(file.path);
        if (!save->open(QIODevice::WriteOnly))
            return fail(file.path, errno);
        if (save->write(file.bytes) != file.bytes.size() || !save->flush()) {
            const int error = errno;
            Discard(*save);
            return fail(file.path, error);
        }
        written.push_back(std::move(save));
    }
    for (const std::unique_ptr<QSaveFile>& file : written) {
        errno = 0;
        if (!file->commit())
            return {WriteErrorOf(file->fileName(), errno), file->fileName()};
    }
    return {};
}

Desktop::ReadError ReadErrorOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Desktop::ReadError::NotFound;
    case EACCES:
    case EPERM:
        return Desktop::ReadError::NoAccess;
    case ELOOP:
        return Desktop::ReadError::LinkLoop;
    case EISDIR:
        return Desktop::ReadError::IsFolder;
    default:
        return Desktop::ReadError::Failed;
    }
}
} // namespace

void QtDesktop::messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon)
{
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, owner);
    box.exec();
}

Desktop::Answer QtDesktop::question(QWidget* owner, const QString& text, const QString& caption, bool withCancel)
{
    const QMessageBox::StandardButtons buttons =
        QMessageBox::Yes | QMessageBox::No | (withCancel ? QMessageBox::Cancel : QMessageBox::NoButton);
    QMessageBox box(QMessageBox::Question, caption, text, buttons, owner);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

QString QtDesktop::saveFileName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix)
{
    QFileDialog dialog(owner);
    SetUpSaveDialog(dialog, filters, defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return RunFileDialog(dialog);
}

QString QtDesktop::saveDocumentName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix,
                                    const QString& suggested)
{
    QFileDialog dialog(owner);
    SetUpSaveDialog(dialog, filters, defaultSuffix);
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    return RunFileDialog(dialog);
}

QString QtDesktop::openFileName(QWidget* owner, const QStringList& filters)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return RunFileDialog(dialog);
}

QStringList QtDesktop::openFileNames(QWidget* owner, const QStringList& filters)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> QtDesktop::textInput(QWidget* owner, const QString& label, const QString& caption,
                                            const QString& text)
{
    bool accepted = false;
    const QString typed = QInputDialog::getText(owner, caption, label, QLineEdit::Normal, text, &accepted);
    return accepted ? std::optional(typed) : std::nullopt;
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

Desktop::Printed QtDesktop::print(QWidget* owner, const QString& title, const QPageLayout& layout,
                                  const PagePainter& paint, bool ask)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageLayout(layout);
    if (ask || QPrinterInfo::defaultPrinter().isNull()) {
        QPrintDialog dialog(&printer, owner);
        // Every page is printed: the pages are laid out as a whole.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (dialog.exec() != QDialog::Accepted)
            return Printed::Cancelled;
    }
    return paint(printer) ? Printed::Done : Printed::Failed;
}

void QtDesktop::printPreview(QWidget* owner, const QString& title, const QPageLayout& layout,
                             const PagePainter& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageLayout(layout);
    QPrintPreviewDialog dialog(&printer, owner);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* device) { paint(*device); });
    dialog.exec();
}

bool QtDesktop::pageSetup(QWidget* owner, QPageLayout& layout)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    layout = printer.pageLayout();
    return true;
}

namespace {

// The bar that Qt shows once the job has run for its least duration.
class CDialogProgress final : public Desktop::Progress {
public:
    CDialogProgress(QWidget* owner, const QString& label) : m_dialog(label, Q(Text::ProgressCancel), 0, 1, owner)
    {
        m_dialog.setWindowTitle(Q(Text::AppTitle));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(ShownAfterMs);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }

    bool going(int done, int count) override
    {
        m_dialog.setMaximum(std::max(1, count));
        // A modal bar takes the user's click on «Отмена» as it moves.
        m_dialog.setValue(std::min(done, m_dialog.maximum()));
        return !m_dialog.wasCanceled();
    }

private:
    static constexpr int ShownAfterMs = 1000;
    QProgressDialog m_dialog;
};

} // namespace

std::unique_ptr<Desktop::Progress> QtDesktop::progress(QWidget* owner, const QString& label)
{
    return std::make_unique<CDialogProgress>(owner, label);
}

Desktop::Folder QtDesktop::privateTempFolder()
{
    const PrivateFolder shared(QDir::tempPath());
    if (shared.fault() != FolderFault::None)
        return FolderOf(shared);
    if (m_runFolder.isEmpty()) {
        // A name no other run has, made private by mkdtemp itself.
        QByteArray pattern = QFile::encodeName(shared.folder() + QStringLiteral("/run-XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            return {QFile::decodeName(pattern), FolderFault::CannotMake};
        m_runFolder = QFileInfo(QFile::decodeName(pattern)).fileName();
    }
    return FolderOf(PrivateFolder(shared.folder(), m_runFolder));
}

void QtDesktop::removeTempFolder()
{
    if (m_runFolder.isEmpty())
        return;
    const QString name = std::exchange(m_runFolder, QString());
    // One that others may open is still ours to empty; a link or someone else's folder is never entered.
    const PrivateFolder shared(QDir::tempPath());
    if (shared.fault() != FolderFault::None && shared.fault() != FolderFault::OpenToOthers)
        return;
    // Links inside it are removed, not followed.
    const QString folder = shared.folder() + QLatin1Char('/') + name;
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        QDir(folder).removeRecursively();
}

Desktop::WriteResult QtDesktop::writeFile(const QString& path, const QByteArray& bytes)
{
    return {WriteTogether({{path, bytes}}).error};
}

Desktop::FilesWritten QtDesktop::writeFiles(const QList<FileBytes>& files)
{
    return WriteTogether(files);
}

std::optional<QByteArray> QtDesktop::readFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    const ReadError error = ReadAll(fd, bytes, std::numeric_limits<qsizetype>::max());
    ::close(fd);
    if (error != ReadError::None)
        return std::nullopt;
    return bytes;
}

Desktop::ReadResult QtDesktop::readDocument(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Without blocking, so that a pipe or a device is refused, not waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {{}, ReadErrorOf(errno)};
    ReadResult result;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        result.error = ReadError::Failed;
    else if (S_ISDIR(info.st_mode))
        result.error = ReadError::IsFolder;
    else if (!S_ISREG(info.st_mode))
        result.error = ReadError::NotRegular;
    else if (info.st_size > maxBytes)
        result.error = ReadError::TooLarge;
    else
        result.error = ReadAll(fd, result.bytes, maxBytes);
    ::close(fd);
    if (result.error != ReadError::None)
        result.bytes.clear();
    return result;
}

Desktop::Folder QtDesktop::privateStateFolder()
{
    // Qt 6.4 has no standard location for state; this is the XDG rule.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    if (!QDir(base).exists()) {
        // Made private, as the rule asks of a state folder that is not there.
        if (!QDir().mkpath(base))
            return {base + QStringLiteral("/snarlwise"), FolderFault::CannotMake};
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return FolderOf(PrivateFolder(base, QStringLiteral("snarlwise")));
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
