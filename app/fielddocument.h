#pragma once

#include "app/autosave.h"
#include "app/recentfiles.h"
#include "common/sharedstate.h"
#include "field/problemfield.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class CDocument;

// A field file the user named, read as «Открыть...» reads it: the field and
// the file's bytes, or why not in the user's words.
struct CFieldRead {
    std::optional<CProblemField> field;
    QByteArray bytes;
    QString error;
};
CFieldRead ReadFieldAt(const QString& path);

// The document's file: the file the field lives in, the commands that make,
// open and save it, the question asked before unsaved work would be dropped,
// the recent files and the autosave.
class CFieldDocument : public QObject {
    Q_OBJECT
public:
    // frame: the owner of the questions and messages, and the windows a field opened shows in.
    CFieldDocument(CDocument& document, CSharedState& frame);

    const QString& GetPathName() const { return m_strPathName; }
    // The file's name, or the name of a field never saved.
    QString GetTitle() const;
    // Where a copy in another format is first offered: beside the field's
    // file under its name without the suffix, or the name of a field never saved.
    QString CopyName() const;

    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Opens a field file the user named (command line, recent list, a drop).
    void OpenFieldFile(const QString& path);
    void OnOpenRecentFile(const QString& path);
    // Offers to save unsaved changes; false when the user cancels.
    bool SaveModified();
    // At start-up: offers the unsaved work of a program that ended without closing.
    void OfferRestore();
    // The main window closes for good: nothing is left to restore.
    void OnCloseFrame();

    QStringList RecentFiles() const { return m_recent.Paths(); }
    CAutosave& Autosave() { return m_autosave; }

signals:
    // A field was made anew or opened into the model: its windows are to be
    // shown, the entry window with them when asked.
    void fieldReplaced(bool withEntry);
    // The file or the unsaved mark changed.
    void stateChanged();
    void recentFilesChanged();

private:
    // A field as read from its file, with the fingerprint of the file's bytes.
    struct Loaded {
        CProblemField field;
        QByteArray fingerprint;
    };

    // The owner of the document's questions and messages.
    QWidget* Owner() const { return m_frame.FrameWidget(); }
    bool DoSave(const QString& path);
    // Saving over the field's own file that someone else wrote since: the user says whether.
    bool MayWriteOver(const QString& path) const;
    // The field in the file, or nothing after a message that says why.
    std::optional<Loaded> LoadField(const QString& path) const;
    void ShowField(CProblemField field, const QString& path, bool modified, bool withEntry = false);
    void SetPathName(const QString& path);
    void SetClean();
    void Refresh();

    CDocument& m_document;
    CSharedState& m_frame;
    QString m_strPathName;
    // Of the bytes of m_strPathName as this program last read or wrote them;
    // empty when it does not know them.
    QByteArray m_fingerprint;
    // An autosave that failed was told of; told again once one has succeeded.
    bool m_bAutosaveFailing = false;
    CRecentFiles m_recent;
    CAutosave m_autosave;
};
