/*
 * Rewrites the argument list before parsing so that an option given an empty value keeps it.
 */
#include "zamrun/common/empty_option_values.h"

#include <string_view>

namespace zam::cli {

std::vector<std::string> withEmptyValuesSplit(int argc, const char *const *argv)
{
    std::vector<std::string> args;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            options = false;
        // The first "=" must also be the last character: "--blank=" is split, "--blank=a=" is not.
        // The size test leaves "--=" alone, which has no name.
        if (i > 0 && options && arg.size() > 3 && arg.substr(0, 2) == "--" && arg.back() == '=' &&
            arg.find('=') == arg.size() - 1) {
            args.emplace_back(arg.substr(0, arg.size() - 1));
            args.emplace_back();
        } else {
            args.emplace_back(arg);
        }
    }
    return args;
}

} // namespace zam::cli
