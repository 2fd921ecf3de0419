#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/open_program_file.h"
#include "window/zam.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int runWindow(char *programName, const std::optional<QString> &file)
{
    // Only the program's name: the command line has been read already, and
    // a file name must not be taken for one of Qt's own options.
    int qtArgc = 1;
    char *qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    zam::prepareApplication();

    zam::Zam window;
    window.show();
    // The editor takes the keys from the start, also where no window manager
    // hands the new window the focus.
    window.activateWindow();
    // From the event loop, once the window is up, so that a failure message
    // stands over it.
    if (file)
        QTimer::singleShot(0, &window, [&window, name = *file] { openProgramFile(window, name); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const zam::CommandLine line = zam::parseCommandLine(argumentsOf(argc, argv));
    switch (line.action) {
    case zam::CommandLine::Action::ShowHelp:
        print(stdout, zam::helpText());
        return 0;
    case zam::CommandLine::Action::ShowVersion:
        print(stdout, zam::versionText());
        return 0;
    case zam::CommandLine::Action::UsageError:
        print(stderr, zam::usageErrorText(line.error));
        return zam::kUsageErrorStatus;
    case zam::CommandLine::Action::OpenWindow:
        break;
    }
    return runWindow(argv[0], line.file);
}
