#pragma once

#include <stdexcept>
#include <string>

namespace zam::cli {

// What keeps a command from doing its work: a command line it cannot take,
// a file it cannot read or write, a graph Graphviz cannot render. Reported
// as "zam-run: message", exit status 2.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command did its work: every case passed, no warning, all agreed.
inline constexpr int kSuccessStatus = 0;
// The command did its work and its verdict is no: a case failed, check
// warned, a universal run disagreed.
inline constexpr int kFailedStatus = 1;
inline constexpr int kCommandErrorStatus = 2;
inline constexpr int kInterruptedStatus = 130;
// Memory ran out: no verdict, neither a pass nor a failure.
inline constexpr int kOutOfMemoryStatus = 3;

} // namespace zam::cli
