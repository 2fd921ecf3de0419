// zam-run: the machine of the Zam window on the command line.

#include "zamrun/cases/cases_command.h"
#include "zamrun/common/command.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/empty_option_values.h"
#include "zamrun/inspect/check_command.h"
#include "zamrun/inspect/dot_command.h"
#include "zamrun/inspect/encode_command.h"
#include "zamrun/interchange/interchange_command.h"
#include "zamrun/run/run_command.h"
#include "zamrun/run/trace_command.h"
#include "zamrun/universal/universal_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#ifndef ZAM_VERSION
#define ZAM_VERSION "unknown"
#endif

namespace {

// The subcommands, in the order --help lists them.
constexpr zam::cli::AddCommand kCommands[] = {
    zam::cli::addRunCommand,       zam::cli::addTestCommand,   zam::cli::addTraceCommand,
    zam::cli::addCheckCommand,     zam::cli::addDotCommand,    zam::cli::addEncodeCommand,
    zam::cli::addUniversalCommand, zam::cli::addImportCommand, zam::cli::addExportCommand,
};

int commandError(const std::string &message)
{
    std::cerr << "zam-run: " << message << "\n";
    return zam::cli::kCommandErrorStatus;
}

// A standard stream the caller closed is held open on /dev/null the wrong
// way round, so that using it fails as writing to a closed one does (rather
// than a file the command opens taking its number and its output).
void holdClosedStreams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// Whether everything written to standard output reached it, as the GNU tools
// check before they exit: a full disk, a closed stream or a reader gone is a
// failure with a message, not a success with nothing written.
int withOutputChecked(int status)
{
    std::cout.flush();
    const bool failed = std::cout.fail() || std::ferror(stdout) != 0;
    const int flushError = errno;
    const bool closeFailed = std::fclose(stdout) != 0;
    const int error = failed ? flushError : errno;
    if (failed || closeFailed) {
        std::cerr << "zam-run: write error: " << std::strerror(error != 0 ? error : EIO) << "\n";
        return zam::cli::kCommandErrorStatus;
    }
    return status;
}

bool isCommand(CLI::App &app, const std::string &name)
{
    for (const CLI::App *command : app.get_subcommands({}))
        if (command->get_name() == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    holdClosedStreams();
    CLI::App app{"Runs, tests and traces Turing machine programs of the Zam window: the same "
                 "files, the same loader, tape and run, the same results.",
                 "zam-run"};
    app.set_version_flag("--version",
                         "zam-run " ZAM_VERSION "\n"
                         "Copyright (C) 2026 the Zam developers.\n"
                         "License GPLv3+: GNU GPL version 3 or later "
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.");
    app.require_subcommand(1);
    zam::cli::Command chosen;
    for (zam::cli::AddCommand add : kCommands)
        add(app, chosen);
    if (argc > 1 && argv[1][0] != '-' && !isCommand(app, argv[1]))
        return commandError("unknown command \"" + std::string(argv[1]) +
                            "\" (see zam-run --help)");
    const std::vector<std::string> args = zam::cli::withEmptyValuesSplit(argc, argv);
    std::vector<const char *> pointers;
    for (const std::string &arg : args)
        pointers.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp &e) {
        return withOutputChecked(app.exit(e));
    } catch (const CLI::CallForAllHelp &e) {
        return withOutputChecked(app.exit(e));
    } catch (const CLI::CallForVersion &e) {
        return withOutputChecked(app.exit(e));
    } catch (const CLI::ParseError &e) {
        return commandError(std::string(e.what()) + " (see zam-run --help)");
    }
    try {
        return withOutputChecked(chosen ? chosen()
                                        : commandError("no subcommand given (see zam-run --help)"));
    } catch (const zam::cli::CommandError &e) {
        return commandError(e.what());
    } catch (const std::bad_alloc &) {
        std::cerr << "zam-run: out of memory\n";
        return zam::cli::kOutOfMemoryStatus;
    }
}
