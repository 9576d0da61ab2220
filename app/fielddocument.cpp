#include "app/fielddocument.h"

#include "app/readfailure.h"
#include "common/qtext.h"
#include "common/strings.h"
#include "field/document.h"
#include "field/fieldfile.h"
#include "field/graphplaces.h"
#include "field/fieldmodel.h"
#include "platform/desktop.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>

#include <utility>

namespace {
constexpr double kMegabyte = 1024.0 * 1024.0;

QString Megabytes(double bytes)
{
    return QLocale(QLocale::Russian).toString(bytes / kMegabyte, 'g', 3);
}

void SayError(QWidget* owner, const QString& text)
{
    Desktop::instance().messageBox(owner, text, Q(Text::ErrorCaption), Desktop::Icon::Error);
}

QByteArray Fingerprint(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString Absolute(const QString& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}
} // namespace

CFieldDocument::CFieldDocument(CDocument& document, CSharedState& frame)
    : m_document(document), m_frame(frame),
      m_autosave([this] { return CAutosave::Snapshot{m_document.Model().Field(), m_strPathName}; })
{
    QObject::connect(&document, &CDocument::modified, &m_autosave, [this] { m_autosave.Schedule(); });
    QObject::connect(&document, &CDocument::modifiedChanged, &m_autosave, [this] {
        // Undone back to what the file holds: nothing is at risk, and a crash
        // now must not offer the saved field as unsaved work.
        if (!m_document.IsModified())
            m_autosave.Discard();
        Refresh();
    });
    // Unsaved work that is not kept aside is at risk: the user hears of it once.
    QObject::connect(&m_autosave, &CAutosave::failed, &m_autosave, [this](const QString& reason) {
        if (!std::exchange(m_bAutosaveFailing, true))
            SayError(Owner(), Q(Text::AutosaveFailed).arg(reason));
    });
    QObject::connect(&m_autosave, &CAutosave::written, &m_autosave, [this] { m_bAutosaveFailing = false; });
}

QString CFieldDocument::GetTitle() const
{
    return m_strPathName.isEmpty() ? Q(Text::UntitledField) : QFileInfo(m_strPathName).fileName();
}

QString CFieldDocument::CopyName() const
{
    if (m_strPathName.isEmpty())
        return Q(Text::UntitledField);
    const QFileInfo file(m_strPathName);
    return file.dir().filePath(file.completeBaseName());
}

void CFieldDocument::OnFileNew()
{
    if (!SaveModified())
        return;
    ShowField(CProblemField(), QString(), false, true);
}

void CFieldDocument::OnFileOpen()
{
    const QString path =
        Desktop::instance().openFileName(Owner(), {Q(Text::FieldFilter), Q(Text::AllFilesFilter)});
    if (!path.isEmpty())
        OpenFieldFile(path);
}

void CFieldDocument::OpenFieldFile(const QString& path)
{
    if (!SaveModified())
        return;
    std::optional<Loaded> loaded = LoadField(path);
    if (!loaded)
        return;
    ShowField(std::move(loaded->field), Absolute(path), false);
    m_fingerprint = loaded->fingerprint;
    m_recent.Add(m_strPathName);
    emit recentFilesChanged();
}

void CFieldDocument::OnOpenRecentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        SayError(Owner(), Q(Text::RecentFileMissing).arg(path));
        m_recent.Remove(path);
        emit recentFilesChanged();
        return;
    }
    OpenFieldFile(path);
}

bool CFieldDocument::OnFileSave()
{
    return m_strPathName.isEmpty() ? OnFileSaveAs() : DoSave(m_strPathName);
}

bool CFieldDocument::OnFileSaveAs()
{
    const QString suggested =
        m_strPathName.isEmpty() ? Q(Text::UntitledField) + QLatin1Char('.') + QLatin1String(FieldFile::Suffix)
                                : m_strPathName;
    const QString path = Desktop::instance().saveDocumentName(Owner(), {Q(Text::FieldFilter)},
                                                              QLatin1String(FieldFile::Suffix), suggested);
    return !path.isEmpty() && DoSave(path);
}

bool CFieldDocument::DoSave(const QString& path)
{
    const QByteArray bytes = WriteFieldFile(m_document.Model().Field());
    if (bytes.size() > FieldFile::MaxBytes) {
        SayError(Owner(), Q(Text::FieldTooLargeToSave).arg(Megabytes(FieldFile::MaxBytes)));
        return false;
    }
    if (!MayWriteOver(path))
        return false;
    if (const Desktop::WriteResult written = Desktop::instance().writeFile(path, bytes); !written) {
        SayError(Owner(), Desktop::explainWrite(Q(Text::FieldSaveFailed).arg(path), written.error, path));
        return false;
    }
    m_fingerprint = Fingerprint(bytes);
    SetPathName(Absolute(path));
    SetClean();
    m_recent.Add(m_strPathName);
    emit recentFilesChanged();
    return true;
}

bool CFieldDocument::MayWriteOver(const QString& path) const
{
    if (m_fingerprint.isEmpty() || Absolute(path) != m_strPathName)
        return true;
    const Desktop::ReadResult now = Desktop::instance().readDocument(path, FieldFile::MaxBytes);
    // Gone, or not to be read: nothing to write over, or the write says why it cannot.
    const bool changed = now.error == Desktop::ReadError::TooLarge ||
                         (now.error == Desktop::ReadError::None && Fingerprint(now.bytes) != m_fingerprint);
    if (!changed)
        return true;
    return Desktop::instance().question(Owner(), Q(Text::FileChangedOnDisk).arg(m_strPathName), Q(Text::AppTitle),
                                        false) == Desktop::Answer::Yes;
}

bool CFieldDocument::SaveModified()
{
    if (!m_document.IsModified())
        return true;
    const QString text = m_strPathName.isEmpty() ? Q(Text::SaveChangesUntitled)
                                                 : Q(Text::SaveChangesNamed).arg(GetTitle());
    switch (Desktop::instance().question(Owner(), text, Q(Text::AppTitle), true)) {
    case Desktop::Answer::Yes:
        return OnFileSave();
    case Desktop::Answer::No:
        return true;
    case Desktop::Answer::Cancel:
        break;
    }
    return false;
}

void CFieldDocument::OfferRestore()
{
    std::vector<CAutosaveOrphan> orphans = m_autosave.CollectOrphans();
    for (CAutosaveOrphan& orphan : orphans) {
        const std::optional<QByteArray> bytes = Desktop::instance().readFile(orphan.file);
        const CFieldFileResult read =
            bytes ? ::ReadFieldFile(*bytes) : CFieldFileResult{std::nullopt, Q(Text::FileReadFailed)};
        const QString name =
            orphan.origin.isEmpty() ? Q(Text::UntitledField) : QFileInfo(orphan.origin).fileName();
        const QString when = QLocale(QLocale::Russian).toString(orphan.written, QLocale::ShortFormat);
        // One a newer program wrote stays for a program that can read it.
        if (read.newer)
            continue;
        if (!read.field) {
            const QString kept = m_autosave.KeepAside(orphan);
            SayError(Owner(), Q(Text::RestoreFailed).arg(name, when, read.error, kept));
            continue;
        }
        const Desktop::Answer answer =
            Desktop::instance().question(Owner(), Q(Text::RestoreQuestion).arg(name, when), Q(Text::AppTitle), false);
        if (answer == Desktop::Answer::Yes) {
            ShowField(std::move(*read.field), orphan.origin, true);
            // Safe in this program's own autosave before the old one goes.
            m_autosave.WriteNow();
            m_autosave.Flush();
            m_autosave.RemoveOrphan(orphan);
            return;
        }
        m_autosave.RemoveOrphan(orphan);
    }
}

void CFieldDocument::OnCloseFrame()
{
    m_autosave.Discard();
    m_autosave.Flush();
}

CFieldRead ReadFieldAt(const QString& path)
{
    const Desktop::ReadResult read = Desktop::instance().readDocument(path, FieldFile::MaxBytes);
    if (read.error != Desktop::ReadError::None)
        return {std::nullopt, {},
                ReadFailure(read.error, Q(Text::FileTooLarge)
                                            .arg(Megabytes(static_cast<double>(QFileInfo(path).size())),
                                                 Megabytes(static_cast<double>(FieldFile::MaxBytes))))};
    CFieldFileResult result = ::ReadFieldFile(read.bytes);
    return {std::move(result.field), read.bytes, result.error};
}

std::optional<CFieldDocument::Loaded> CFieldDocument::LoadField(const QString& path) const
{
    CFieldRead read = ReadFieldAt(path);
    if (read.field)
        return Loaded{std::move(*read.field), Fingerprint(read.bytes)};
    SayError(Owner(), Q(Text::CannotOpenFile).arg(Absolute(path), read.error));
    return std::nullopt;
}

void CFieldDocument::ShowField(CProblemField field, const QString& path, bool modified, bool withEntry)
{
    PlaceUnplaced(field, m_frame.GraphClientHeight());
    // Opening or making a field starts a new history.
    m_document.Load(std::move(field), !modified, [this, withEntry] { emit fieldReplaced(withEntry); });
    m_strPathName = path;
    m_fingerprint.clear();
    m_autosave.Discard();
    Refresh();
}

void CFieldDocument::SetPathName(const QString& path)
{
    m_strPathName = path;
    Refresh();
}

void CFieldDocument::SetClean()
{
    m_document.SetClean();
    m_autosave.Discard();
    Refresh();
}

void CFieldDocument::Refresh()
{
    emit stateChanged();
}
