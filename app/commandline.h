#pragma once

#include <QString>
#include <QStringList>

// What the program is asked on its command line: its help or its version,
// which need no window and no display, or the files to open as usual.
class CCommandLine {
public:
    enum class Action { Open, Help, Version, Wrong };

    // Decided from the raw arguments before the application object exists,
    // since a window system is chosen when it is made: help, the version and
    // a wrong option then start on the offscreen platform and need no display.
    static bool WantsNoWindow(int argc, char** argv);

    // arguments: as the application object holds them, program name first,
    // the window system's own options already taken out.
    explicit CCommandLine(const QStringList& arguments);

    Action action() const { return m_action; }
    // The files to open (Open).
    const QStringList& Files() const { return m_files; }
    // What to print: the help, the version, or why the line is wrong.
    QString Output() const;

private:
    Action m_action = Action::Open;
    QStringList m_files;
    QString m_error;
};
