#pragma once

#include "platform/desktop.h"

// The real desktop: Qt dialogs, the default browser and the local disk.
class QtDesktop : public Desktop {
public:
    void messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon) override;
    Answer question(QWidget* owner, const QString& text, const QString& caption, bool withCancel) override;
    QString saveFileName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix) override;
    QString saveDocumentName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix,
                             const QString& suggested) override;
    QString openFileName(QWidget* owner, const QStringList& filters) override;
    QStringList openFileNames(QWidget* owner, const QStringList& filters) override;
    std::optional<QString> textInput(QWidget* owner, const QString& label, const QString& caption,
                                     const QString& text) override;
    void openInBrowser(const QString& path) override;
    Printed print(QWidget* owner, const QString& title, const QPageLayout& layout, const PagePainter& paint,
                  bool ask) override;
    void printPreview(QWidget* owner, const QString& title, const QPageLayout& layout,
                      const PagePainter& paint) override;
    bool pageSetup(QWidget* owner, QPageLayout& layout) override;
    std::unique_ptr<Progress> progress(QWidget* owner, const QString& label) override;

    Folder privateTempFolder() override;
    void removeTempFolder() override;
    Folder privateStateFolder() override;
    WriteResult writeFile(const QString& path, const QByteArray& bytes) override;
    FilesWritten writeFiles(const QList<FileBytes>& files) override;
    std::optional<QByteArray> readFile(const QString& path) override;
    ReadResult readDocument(const QString& path, qint64 maxBytes) override;
    bool copyFile(const QString& from, const QString& to) override;
    bool removeFile(const QString& path) override;

private:
    // The name of this run's folder inside the user's private one; empty until first made.
    QString m_runFolder;
};
