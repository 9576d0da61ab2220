#pragma once

#include "app/commandline.h"
#include "field/problemfield.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class CFieldModel;

// The command line's conversions, without any window: each input read as
// «Открыть...» or «Импорт...» reads it, analysed as ANALYSE does when it has
// no analysis yet, and written by the same code as the menu's commands and
// the graph window's buttons. What goes wrong is said on standard error,
// naming the file; the other files are still converted.
class CConversion {
public:
    // grafClient: the client area of the graph window an analysis would
    // open, in which the graph is placed and from which the report's picture is cut.
    explicit CConversion(QSize grafClient);

    // 0 when every file was written, 1 when an input was refused or an output not written.
    int Run(const CCommandLine& line);

private:
    // What was read from an input: a field, or a list with nothing more.
    struct Input {
        CProblemField field;
        bool list = false;
    };
    bool Convert(const CCommandLine::Conversion& conversion);
    std::optional<Input> Read(const QString& path);
    // Every output's file written, or why not said.
    bool Write(const CFieldModel& model, bool list, const CCommandLine::Target& target, const QString& input);
    // Why the field has not what the output needs; empty when it has.
    QString Missing(const CProblemField& field, bool list, bool needsGraph, const QString& output) const;
    QByteArray Pdf(const CFieldModel& model, const QString& input);
    bool WritePage(const CProblemField::Graph& graph, bool printable, const QString& page, const QString& input);
    void Say(const QString& file, const QString& text) const;

    QSize m_client;
    // Pages written by this run: their pictures are this run's too.
    QStringList m_pages;
};
