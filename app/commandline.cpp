#include "app/commandline.h"

#include "common/qtext.h"
#include "common/strings.h"
#include "common/version.h"

#include <QCommandLineParser>

namespace {
const QCommandLineOption kHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption kVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});

// An option's name as it is typed.
QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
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
    if (!parser.parse(arguments)) {
        m_action = Action::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        m_error = unknown.isEmpty() ? parser.errorText() : Q(Text::CommandLineUnknownOption).arg(Dashed(unknown.constFirst()));
        return;
    }
    if (parser.isSet(kHelp))
        m_action = Action::Help;
    else if (parser.isSet(kVersion))
        m_action = Action::Version;
    else
        m_files = parser.positionalArguments();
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
        break;
    }
    return {};
}
