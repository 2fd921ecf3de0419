#pragma once

#include "zamrun/cases/cases_file.h"
#include "zamrun/common/input_file.h"
#include "zamrun/common/temporary_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zam::cli {

// The cases test reads, runs and writes at a time, at most: enough that the
// threads share out a block's runs, few enough that memory does not grow
// with the file.
inline constexpr std::size_t kCasesABlock = 8192;

// The most bytes test reads from a cases file, which it reads a block at a
// time: about fifteen million cases of fifty characters. A source that never
// ends (a pipe kept in a temporary file as it goes) is refused once it has
// given more.
inline constexpr std::uint64_t kLongestCasesFile = std::uint64_t{1} << 30;

// A cases file to be read more than once, a block at a time: a file from
// its start again, standard input from a pipe kept in a temporary file as
// the first reading goes.
class CasesSource {
public:
    explicit CasesSource(const std::string &path, std::uint64_t longest = kLongestCasesFile);

    // Up to `most` further bytes appended to bytes; false at the end.
    bool read(Text &bytes, std::size_t most);
    // The file again from its start, once the reading before has ended.
    void rewind();

private:
    InputStream in_;
    std::uint64_t longest_;
    std::uint64_t read_ = 0;              // by the first reading
    std::unique_ptr<TemporaryFile> kept_; // what a pipe gave, for the readings after the first
    bool fromKept_ = false;
    off_t keptRead_ = 0;
};

// Reads the whole file from where source stands, a block of at most
// casesABlock cases at a time (fewer in the first few), and gives each
// block to each, which may keep it (a block of comments may hold no case);
// a malformed line throws CommandError as parseCases does.
void forEachBlock(CasesSource &source, const Fields &defaults, std::size_t casesABlock,
                  const std::function<void(CasesFile &)> &each);

// What the whole file says before any case runs: the file read through,
// every line checked.
struct CasesCheck {
    std::size_t cases = 0;
    // What is said once a file on standard error; empty when nothing.
    std::string longInputWarning;
    std::string notUtf8Warning;
};

// Reads the file once through: throws CommandError for its first
// malformed line, and when it holds no case. Each block checked is given to
// each, when there is one, which may keep it.
CasesCheck checkCases(CasesSource &source, const Fields &defaults, std::size_t casesABlock,
                      const std::function<void(CasesFile &)> &each = {});

} // namespace zam::cli
