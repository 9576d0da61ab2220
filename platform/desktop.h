#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The only road from the program to modal boxes, the save dialog, the browser
// and the file system, so that tests can answer in advance and inject faults.
class Desktop {
public:
    enum class Icon { Information, Error };

    virtual ~Desktop() = default;

    virtual void messageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon) = 0;
    // Empty when the user cancels.
    virtual QString saveFileName(QWidget* owner, const QStringList& filters, const QString& defaultSuffix) = 0;
    virtual void openInBrowser(const QString& path) = 0;

    // The private per-user folder, ending in '/'; empty when it is unsafe or cannot be made.
    virtual QString tempFolder() = 0;
    // Replaces the file as a whole or leaves the earlier one untouched.
    virtual bool writeFile(const QString& path, const QByteArray& bytes) = 0;
    virtual std::optional<QByteArray> readFile(const QString& path) = 0;
    virtual bool copyFile(const QString& from, const QString& to) = 0;
    virtual bool removeFile(const QString& path) = 0;

    static Desktop& instance();
    // Takes ownership; the previous one is deleted.
    static void install(Desktop* desktop);
};
