/*
 * Turns the argument list into one CommandLine and builds the texts printed for it. Parsing
 * settles on the first outcome that applies, in this order: a parse error, help, version, too many
 * files, then opening the window. Nothing is printed and the process is not ended here; the caller
 * acts on the returned action.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace zam {
namespace {

const QString kUsageLine = QStringLiteral("Uso: zam [-h] [-v] [FILE]\n");

QString firstUnknownOption(const QCommandLineParser &parser)
{
    // Needs at least one unknown name, since constFirst on an empty list is invalid; the caller
    // checks this first.
    const QString name = parser.unknownOptionNames().constFirst();
    // Qt reports names without dashes, so they are put back by length: "x" becomes "-x" and "foo"
    // becomes "--foo".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::UsageError;
        // Parsing also fails when a known option is given a value, as in --help=x; no name is
        // unknown then, which selects the first message.
        line.error =
            parser.unknownOptionNames().isEmpty()
                ? QStringLiteral("-h e -v non vogliono un valore")
                : QStringLiteral("opzione sconosciuta: %1").arg(firstUnknownOption(parser));
        return line;
    }
    // Tested before the files are counted, so `zam -h a b` shows the help rather than a usage
    // error.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowVersion;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = CommandLine::Action::UsageError;
        line.error = QStringLiteral("un solo FILE alla volta");
        return line;
    }
    // Without an argument the file stays unset, while an empty argument still counts as a file
    // with an empty name.
    if (!files.isEmpty())
        line.file = files.constFirst();
    return line;
}

QString helpText()
{
    return kUsageLine +
           QStringLiteral("Simulatore della macchina di Turing.\n"
                          "Con FILE, la finestra si apre con il programma FILE caricato "
                          "nell'editor, come da File > Load.\n"
                          "\n"
                          "Opzioni:\n"
                          "  -h, --help     mostra questo aiuto ed esce\n"
                          "  -v, --version  mostra la versione ed esce\n");
}

QString versionText()
{
    return QStringLiteral("zam " ZAM_VERSION "\n"
                          "Copyright (C) 2026 gli sviluppatori di Zam.\n"
                          "Licenza GPLv3+: GNU GPL versione 3 o successiva "
                          "<https://gnu.org/licenses/gpl.html>.\n"
                          "Questo è software libero: si è liberi di modificarlo e "
                          "ridistribuirlo.\n"
                          "Non c'è ALCUNA GARANZIA, nei limiti permessi dalla legge.\n");
}

QString usageErrorText(const QString &error)
{
    return QStringLiteral("zam: %1\n").arg(error) + kUsageLine +
           QStringLiteral("Per saperne di più: zam --help\n");
}

} // namespace zam
