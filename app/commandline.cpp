#include "app/commandline.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "common/version.h"
#include "exchange/exportformat.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <utility>

namespace {
const QCommandLineOption kHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption kVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
const QCommandLineOption kExportDir(QStringLiteral("export-dir"), QString(), QStringLiteral("dir"));
const QCommandLineOption kFormat(QStringLiteral("format"), QString(), QStringLiteral("format"));
// The options that name one output of one input.
const std::array kOutputs{
    std::pair{CCommandLine::Output::Export, QCommandLineOption(QStringLiteral("export"), QString(), QStringLiteral("out"))},
    std::pair{CCommandLine::Output::Report, QCommandLineOption(QStringLiteral("report"), QString(), QStringLiteral("out"))},
    std::pair{CCommandLine::Output::PrintCopy,
              QCommandLineOption(QStringLiteral("print-copy"), QString(), QStringLiteral("out"))},
    std::pair{CCommandLine::Output::Structure,
              QCommandLineOption(QStringLiteral("structure"), QString(), QStringLiteral("out"))},
};

// An option's name as it is typed.
QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// «Экспорт в PDF...» beside «Экспорт...»'s formats.
bool IsExportSuffix(const QString& suffix)
{
    return suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 || ExportFormatOf(suffix).has_value();
}

QString Canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
} // namespace

bool CCommandLine::WantsNoWindow(int argc, char** argv)
{
    // The window system's own options have one dash; every option of ours
    // with two (and a wrong one) is answered without a window.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--"))
            return false;
        if (argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-h") || argument == QLatin1String("-v"))
            return true;
    }
    return false;
}

CCommandLine::CCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    parser.addOption(kExportDir);
    parser.addOption(kFormat);
    for (const auto& [output, option] : kOutputs)
        parser.addOption(option);
    if (!parser.parse(arguments)) {
        m_action = Action::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        m_error = unknown.isEmpty() ? parser.errorText() : Q(Text::CommandLineUnknownOption).arg(Dashed(unknown.constFirst()));
        return;
    }
    if (parser.isSet(kHelp)) {
        m_action = Action::Help;
        return;
    }
    if (parser.isSet(kVersion)) {
        m_action = Action::Version;
        return;
    }
    const QStringList files = parser.positionalArguments();
    QList<Target> targets;
    for (const auto& [output, option] : kOutputs) {
        const QStringList values = parser.values(option);
        if (values.size() > 1) {
            m_error = Q(Text::CommandLineTwice).arg(Dashed(option.names().constFirst()));
        } else if (!values.isEmpty()) {
            targets.append({output, values.constFirst()});
        }
    }
    for (const QCommandLineOption& option : {kExportDir, kFormat}) {
        if (parser.values(option).size() > 1)
            m_error = Q(Text::CommandLineTwice).arg(Dashed(option.names().constFirst()));
    }
    const bool toFolder = parser.isSet(kExportDir) || parser.isSet(kFormat);
    if (targets.isEmpty() && !toFolder && m_error.isEmpty()) {
        m_files = files;
        return;
    }
    m_action = Action::Convert;
    if (m_error.isEmpty())
        m_error = Plan(files, targets, parser.isSet(kExportDir) ? parser.value(kExportDir) : QString(),
                       parser.isSet(kFormat) ? parser.value(kFormat) : QString());
    if (m_error.isEmpty())
        m_error = Check();
    if (!m_error.isEmpty()) {
        m_action = Action::Wrong;
        m_conversions.clear();
    }
}

QString CCommandLine::Plan(const QStringList& files, const QList<Target>& targets, const QString& folder,
                           const QString& format)
{
    const bool toFolder = !folder.isNull() || !format.isNull();
    if (toFolder && !targets.isEmpty())
        return Q(Text::CommandLineDirAlone);
    if (toFolder && (folder.isNull() || format.isNull()))
        return Q(Text::CommandLineDirAndFormat);
    if (files.isEmpty())
        return Q(Text::CommandLineNoInput);
    if (!toFolder) {
        if (files.size() > 1)
            return Q(Text::CommandLineOneInput).arg(files.size());
        m_conversions.append({files.constFirst(), targets});
        return {};
    }
    if (!IsExportSuffix(format))
        return Q(Text::CommandLineUnknownFormat).arg(format);
    m_folder = folder;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName() + QLatin1Char('.') + format.toLower();
        m_conversions.append({file, {{Output::Export, QDir(folder).filePath(name)}}});
    }
    return {};
}

QString CCommandLine::Check() const
{
    // Each file is written once, and never over an input.
    QHash<QString, QString> writers;
    QHash<QString, QString> inputs;
    for (const Conversion& conversion : m_conversions)
        inputs.insert(Canonical(conversion.input), conversion.input);
    for (const Conversion& conversion : m_conversions) {
        for (const Target& target : conversion.targets) {
            if (target.output == Output::Export && !IsExportSuffix(QFileInfo(target.path).suffix()))
                return Q(Text::CommandLineUnknownEnding).arg(target.path);
            const QString out = Canonical(target.path);
            if (inputs.contains(out))
                return Q(Text::CommandLineOverInput).arg(inputs.value(out));
            if (writers.contains(out) && m_conversions.size() > 1)
                return Q(Text::CommandLineSameOutput).arg(writers.value(out), conversion.input, target.path);
            if (writers.contains(out))
                return Q(Text::CommandLineOutputTwice).arg(target.path);
            writers.insert(out, conversion.input);
        }
    }
    return {};
}

QString CCommandLine::Output() const
{
    switch (m_action) {
    case Action::Help:
        return Q(Text::CommandLineHelp);
    case Action::Version:
        return Q(Text::CommandLineVersion).arg(Q(kSnarlwiseVersion));
    case Action::Wrong:
        return Q(Text::CommandLineWrong).arg(m_error);
    case Action::Open:
    case Action::Convert:
        break;
    }
    return {};
}
