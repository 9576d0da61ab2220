#pragma once

#include "platform/privatefolder.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QWidget;

// The only road from the program to modal boxes, the file and print dialogs,
// the browser and the file system, so that tests can answer in advance and
// inject faults.
class Desktop {
public:
    enum class Icon { Information, Error };
    enum class Answer { Yes, No, Cancel };

    virtual ~Desktop() = default;

    virtual void messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon) = 0;
    // A question answered Yes or No, or Cancel when offered.
    virtual Answer question(QWidget* owner, const QString& text, const QString& caption, bool withCancel) = 0;
    // Empty when the user cancels; an existing file is replaced without a question.
    virtual QString saveFileName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix) = 0;
    // The save dialog for a document: starts at the suggested path and asks
    // before an existing file is replaced. Empty when the user cancels.
    virtual QString saveDocumentName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix,
                                     const QString& suggested) = 0;
    // Empty when the user cancels.
    virtual QString openFileName(QWidget* owner, const QStringList& filters) = 0;
    // The open dialog choosing any number of files; empty when the user cancels.
    virtual QStringList openFileNames(QWidget* owner, const QStringList& filters) = 0;
    // A line of text asked for, starting as text; nothing when the user cancels.
    virtual std::optional<QString> textInput(QWidget* owner, const QString& label, const QString& caption,
                                             const QString& text) = 0;
    virtual void openInBrowser(const QString& path) = 0;

    // Paints every page on the device as its page layout stands; false when it cannot.
    using PagePainter = std::function<bool(QPagedPaintDevice& device)>;
    enum class Printed { Done, Cancelled, Failed };
    // Prints the pages, the printer set up with the layout first: after the
    // print dialog, or without asking on the default printer (the dialog
    // comes when there is none). The title names the print job.
    virtual Printed print(QWidget* owner, const QString& title, const QPageLayout& layout, const PagePainter& paint,
                          bool ask) = 0;
    // The pages as they will come out, in a dialog that can print them.
    virtual void printPreview(QWidget* owner, const QString& title, const QPageLayout& layout,
                              const PagePainter& paint) = 0;
    // The page setup dialog; false when the user cancels, else the layout is as chosen.
    virtual bool pageSetup(QWidget* owner, QPageLayout& layout) = 0;

    // A long job's progress: a bar with «Отмена» over the owner, shown once
    // the job has run for a second, gone with the object.
    class Progress {
    public:
        virtual ~Progress() = default;
        // Done steps of the count so far; false once the user has cancelled.
        virtual bool going(int done, int count) = 0;
        // going as a job's callback, remembering whether the user stopped it.
        std::function<bool(int done, int count)> Going()
        {
            return [this](int done, int count) { return m_bGoing = going(done, count); };
        }
        bool Cancelled() const { return !m_bGoing; }

    private:
        bool m_bGoing = true;
    };
    virtual std::unique_ptr<Progress> progress(QWidget* owner, const QString& label) = 0;

    // A per-user folder of the program, and what, if anything, is wrong with it.
    struct Folder {
        // Without the final '/'.
        QString path;
        FolderFault fault = FolderFault::None;
    };
    // The private folder for temporary files: this run of the program's own,
    // inside the user's private folder, so that two running programs never
    // share a report or its picture.
    virtual Folder privateTempFolder() = 0;
    // Removes this run's temporary folder with all in it; asked for again, it is made anew.
    virtual void removeTempFolder() = 0;
    // The folder for what the program keeps between runs.
    virtual Folder privateStateFolder() = 0;
    // Either folder ending in '/'; empty when it is refused or cannot be made.
    QString tempFolder();
    QString stateFolder();
    // What is wrong with a folder, in the user's words.
    static QString folderFaultText(FolderFault fault);

    enum class WriteError { None, NoAccess, ReadOnly, NoFolder, DiskFull, Failed };
    struct WriteResult {
        WriteError error = WriteError::None;
        explicit operator bool() const { return error == WriteError::None; }
    };
    // Replaces the file as a whole or leaves the earlier one untouched.
    virtual WriteResult writeFile(const QString& path, const QByteArray& bytes) = 0;
    struct FileBytes {
        QString path;
        QByteArray bytes;
    };
    struct FilesWritten {
        WriteError error = WriteError::None;
        // The file that could not be written.
        QString failed;
        explicit operator bool() const { return error == WriteError::None; }
    };
    // Replaces the files together: when one of them cannot be written whole,
    // none is replaced and every earlier file stays as it was.
    virtual FilesWritten writeFiles(const QList<FileBytes>& files) = 0;
    // Why the file was not written, in the user's words; empty where that is not known.
    static QString writeErrorText(WriteError error, const QString& path);
    // A message about a file not written, with why on a line of its own where that is known.
    static QString explainWrite(const QString& message, WriteError error, const QString& path);
    virtual std::optional<QByteArray> readFile(const QString& path) = 0;

    enum class ReadError { None, NotFound, IsFolder, NoAccess, LinkLoop, NotRegular, TooLarge, Failed };
    struct ReadResult {
        QByteArray bytes;
        ReadError error = ReadError::None;
    };
    // A file the user named, through links; one larger than maxBytes is not read.
    virtual ReadResult readDocument(const QString& path, qint64 maxBytes) = 0;
    virtual bool copyFile(const QString& from, const QString& to) = 0;
    virtual bool removeFile(const QString& path) = 0;

    static Desktop& instance();
    // Takes ownership; the previous one is deleted.
    static void install(Desktop* desktop);
};
