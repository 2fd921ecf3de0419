#pragma once

#include <stdexcept>
#include <string>

namespace zam::cli {

// A fault of the command line or of a file it names: reported as
// "zam-run: message", exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kUsageStatus = 2;
inline constexpr int kInterruptedStatus = 130;
// Memory ran out: no verdict, neither a pass nor a failure.
inline constexpr int kOutOfMemoryStatus = 3;

} // namespace zam::cli
