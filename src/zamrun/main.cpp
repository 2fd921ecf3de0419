// zam-run: the machine of the Zam window on the command line.

#include "zamrun/check_command.h"
#include "zamrun/command.h"
#include "zamrun/dot_command.h"
#include "zamrun/empty_option_values.h"
#include "zamrun/encode_command.h"
#include "zamrun/run_command.h"
#include "zamrun/test_command.h"
#include "zamrun/trace_command.h"
#include "zamrun/usage_error.h"

#include <iostream>

#ifndef ZAM_VERSION
#define ZAM_VERSION "unknown"
#endif

namespace {

// The subcommands, in the order --help lists them.
constexpr zam::cli::AddCommand kCommands[] = {
    zam::cli::addRunCommand,   zam::cli::addTestCommand, zam::cli::addTraceCommand,
    zam::cli::addCheckCommand, zam::cli::addDotCommand,  zam::cli::addEncodeCommand,
};

int usageError(const std::string &message)
{
    std::cerr << "zam-run: " << message << "\n";
    return zam::cli::kUsageStatus;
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
    CLI::App app{"Runs, tests and traces Turing machine programs of the Zam window: the same "
                 "files, the same loader, tape and run, the same results.",
                 "zam-run"};
    app.set_version_flag("--version", "zam-run " ZAM_VERSION);
    app.require_subcommand(1);
    zam::cli::Command chosen;
    for (zam::cli::AddCommand add : kCommands)
        add(app, chosen);
    if (argc > 1 && argv[1][0] != '-' && !isCommand(app, argv[1]))
        return usageError("unknown command \"" + std::string(argv[1]) + "\" (see zam-run --help)");
    const std::vector<std::string> args = zam::cli::withEmptyValuesSplit(argc, argv);
    std::vector<const char *> pointers;
    for (const std::string &arg : args)
        pointers.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        return usageError(std::string(e.what()) + " (see zam-run --help)");
    }
    try {
        return chosen ? chosen() : usageError("no subcommand given (see zam-run --help)");
    } catch (const zam::cli::UsageError &e) {
        return usageError(e.what());
    } catch (const std::bad_alloc &) {
        std::cerr << "zam-run: out of memory\n";
        return zam::cli::kOutOfMemoryStatus;
    }
}
