// Reading the window program's command line: what each form asks for.

#include "app/command_line.h"

#include <QTest>

using namespace zam;

// Each row of readsEachForm_data() drives one run of readsEachForm(), which parses the arguments
// and compares action, file and error; the usage text is checked on its own.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void readsEachForm_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        using A = CommandLine::Action;
        // Puts the program name in front of the arguments, as a real command line has it. The
        // values must be streamed in the order of the columns above.
        const auto row = [](const char *name, QStringList args, A action, QString file = {},
                            QString error = {}) {
            QTest::newRow(name) << (QStringList{"zam"} + args) << int(action) << file << error;
        };
        row("nothing", {}, A::OpenWindow);
        row("a file", {"/tmp/a b.zam"}, A::OpenWindow, "/tmp/a b.zam");
        // An empty argument still counts as a name: the file is present but empty, whereas in the
        // row "nothing" it is absent.
        row("an empty name", {""}, A::OpenWindow, "");
        row("a name after --", {"--", "-x.zam"}, A::OpenWindow, "-x.zam");
        row("--help", {"--help"}, A::ShowHelp);
        row("-h with a file", {"a.zam", "-h"}, A::ShowHelp);
        row("--version", {"--version"}, A::ShowVersion);
        row("-v", {"-v"}, A::ShowVersion);
        row("unknown long", {"--bogus"}, A::UsageError, {}, "opzione sconosciuta: --bogus");
        row("unknown short", {"-x"}, A::UsageError, {}, "opzione sconosciuta: -x");
        // The error names only -p: after a single dash the letters are read as separate short
        // options, and the first is already unknown.
        row("Qt's own option", {"-platform", "xcb"}, A::UsageError, {}, "opzione sconosciuta: -p");
        row("two files", {"a.zam", "b.zam"}, A::UsageError, {}, "un solo FILE alla volta");
        row("a value for --help", {"--help=1"}, A::UsageError, {},
            "-h e -v non vogliono un valore");
    }
    void readsEachForm()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(int(line.action), action);
        // Presence comes from the argument count because QCOMPARE takes a null and an empty
        // QString as equal, so the file column cannot tell them apart. "zam" alone has size 1, so
        // no file is expected; "zam" with "" has size 2. A new OpenWindow row with further
        // arguments must therefore name a file.
        const bool namesAFile =
            action == int(CommandLine::Action::OpenWindow) && arguments.size() > 1;
        QCOMPARE(line.file.has_value(), namesAFile);
        if (line.file)
            QCOMPARE(*line.file, file);
        QCOMPARE(line.error, error);
    }

    void theUsageErrorTextIsShortAndNamesTheError()
    {
        const QString text = usageErrorText(QStringLiteral("opzione sconosciuta: --bogus"));
        QCOMPARE(text, QStringLiteral("zam: opzione sconosciuta: --bogus\n"
                                      "Uso: zam [-h] [-v] [FILE]\n"
                                      "Per saperne di più: zam --help\n"));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
