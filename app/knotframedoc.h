#pragma once

#include <QString>

#include <memory>

class CMainFrame;

// The one document type: it holds nothing of the problem field and is never
// written; a file named on the command line only gives a window its title.
class CKnotframeDoc {
public:
    // A new document is always refused, so start-up opens no window.
    bool OnNewDocument() { return false; }
    void SetPathName(const QString& path) { m_strPathName = path; }
    const QString& GetPathName() const { return m_strPathName; }

private:
    QString m_strPathName;
};

// Makes documents with their frame and view.
class CDocTemplate {
public:
    void OpenNewDocument();
    // Opens the file as an empty document window; false (after a message) when it cannot be read.
    bool OpenDocumentFile(const QString& path, CMainFrame& frame);
};
