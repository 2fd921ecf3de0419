#pragma once

// The window program's command line: `zam [-h] [-v] [FILE]`. Read before any
// application object exists, so that the help, the version and a usage error
// need no display.

#include <QString>
#include <QStringList>

#include <optional>

namespace zam {

struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, UsageError };
    Action action = Action::OpenWindow;
    // The program file to load into the window, as given.
    std::optional<QString> file;
    // What went wrong, for a usage error.
    QString error;
};

// arguments holds the program's name first, as argv does.
CommandLine parseCommandLine(const QStringList &arguments);

// `zam --help`: usage, what FILE does, the options.
QString helpText();
// `zam --version`: the program's name and version, its copyright and its
// licence, the GNU GPL version 3 or later.
QString versionText();
// A usage error: the error, the usage line and a pointer to --help.
QString usageErrorText(const QString &error);

// The exit status of a usage error, as for other command-line programs.
inline constexpr int kUsageErrorStatus = 2;

} // namespace zam
