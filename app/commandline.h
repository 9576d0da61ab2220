#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the program is asked on its command line: its help or its version,
// conversions of fields into files, all of which need no window and no
// display, or the files to open as usual.
class CCommandLine {
public:
    enum class Action { Open, Help, Version, Wrong, Convert };
    // What a conversion writes: what «Экспорт...» or «Экспорт в PDF...»
    // writes (by the name's ending), the REPORT page, the printable copy,
    // the structure report.
    enum class Output { Export, Report, PrintCopy, Structure };
    struct Target {
        Output output = Output::Export;
        QString path;
    };
    // An input file and what to write from it.
    struct Conversion {
        QString input;
        QList<Target> targets;
    };

    // Decided from the raw arguments before the application object exists,
    // since a window system is chosen when it is made: help, the version,
    // conversions and a wrong option then start on the offscreen platform
    // and need no display.
    static bool WantsNoWindow(int argc, char** argv);

    // arguments: as the application object holds them, program name first,
    // the window system's own options already taken out.
    explicit CCommandLine(const QStringList& arguments);

    Action action() const { return m_action; }
    // The files to open (Open).
    const QStringList& Files() const { return m_files; }
    // The files to convert, in the order given (Convert).
    const QList<Conversion>& Conversions() const { return m_conversions; }
    // The folder --export-dir names, where it must be; empty otherwise.
    const QString& OutputFolder() const { return m_folder; }
    // What to print: the help, the version, or why the line is wrong.
    QString Output() const;

private:
    // The conversions of the files: each with its targets, or each into the
    // folder in the format (both null when not asked); why not, if it cannot be.
    QString Plan(const QStringList& files, const QList<Target>& targets, const QString& folder, const QString& format);
    // Why the conversions asked for cannot be made as asked; empty when they can.
    QString Check() const;

    Action m_action = Action::Open;
    QStringList m_files;
    QList<Conversion> m_conversions;
    QString m_folder;
    QString m_error;
};
