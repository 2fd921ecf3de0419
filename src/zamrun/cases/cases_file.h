#pragma once

#include "machine/fields.h"
#include "machine/text.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam::cli {

// One case of a cases file, in machine bytes. Its texts are views into
// the CasesFile that read it (a case made by hand views what its maker
// keeps): a class's cases are read once and run for every program.
struct TestCase {
    // Provided, not defaulted: a defaulted one would have every new case of a
    // vector zeroed before its members are set. So every member has an
    // initializer of its own, which case_runner_test checks at compile time:
    // a member added without one does not build.
    constexpr TestCase() {}

    int line = 0; // 1-based line of the cases file
    std::string_view input;
    // The written part of the final tape; nothing when any tape will do.
    std::optional<std::string_view> expected;
    std::optional<std::uint64_t> transitions; // exactly this many
    std::optional<std::uint64_t> atMost;      // at most this many
    // The run must not reach the final state within this many transitions
    // (it is given as many).
    std::optional<std::uint64_t> noHaltWithin;
    std::optional<std::uint64_t> stepLimit; // this case's own limit
    std::optional<std::int64_t> head;       // the head's final place, as "head" reports it
    // For the student: the case's name (in place of its line in every
    // output) and a hint shown when it fails; empty when not given.
    std::string_view name;
    std::string_view hint;
    std::uint64_t weight = 1; // what it adds to a program's score when it passes
    // The fields it runs with, kept where its texts are; cases of one
    // settings line share them.
    const Fields *fields = &kDefaultT;

    // Member by member, the fields compared by address.
    constexpr bool operator==(const TestCase &) const = default;

    // The transitions this case is given, when the command gives `limit`.
    std::uint64_t limitGiven(std::uint64_t limit) const
    {
        return noHaltWithin ? *noHaltWithin : stepLimit.value_or(limit);
    }
};

// The fields a case runs with unless it names its own.
using Fields = zam::Fields;

// What the cases' texts view: the file as read, for fields written as the
// machine reads them, and the fields that had to be converted or unquoted.
struct CaseTexts {
    std::string file;
    std::deque<Text> converted; // its elements stay where they are
    std::deque<Fields> fields;  // one for each settings line, and for each case's own
};

struct CasesFile {
    std::unique_ptr<const CaseTexts> texts; // moves with the file, not in memory
    std::vector<TestCase> cases;
    // The first line whose input is longer than the window's tape-input line
    // or reaches past the tape's end; 0 for none.
    int longInputLine = 0;
    // The first line that is not UTF-8, and the column of its first byte
    // that is not; 0 for none.
    int notUtf8Line = 0;
    int notUtf8Column = 0;
};

// The tape-input line of the window holds this many characters.
inline constexpr std::size_t kTapeInputLength = 80;

// The cases of a cases file (UTF-8 text, a byte-order mark skipped; CR LF,
// a lone CR and a lone LF each end a line), in the format kCasesFormatHelp
// describes. Throws CommandError naming the line and column of a malformed
// one, and when the file holds no case.
CasesFile parseCases(std::string text, const Fields &defaults);

// A cases file read a block of lines at a time, for a file too long to hold
// whole: each block's cases view texts of the block's own, the settings of
// the lines before it carried over, the lines numbered on from the last
// block's. Errors as parseCases gives them, but for a file without a case,
// which only the whole file can tell.
class CasesParser {
public:
    explicit CasesParser(const Fields &defaults);
    ~CasesParser();
    CasesParser(const CasesParser &) = delete;
    CasesParser &operator=(const CasesParser &) = delete;

    // The cases of the whole lines text starts with, up to and with the
    // line of its mostCases-th case; what follows the last line end is a
    // line only when `last` says text ends the file. `consumed` is how many
    // of text's bytes were read: the caller gives the rest again, with what
    // follows, to the next call. The block keeps text.
    CasesFile next(std::string text, bool last, std::size_t mostCases, std::size_t &consumed);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Throws CommandError where text, lines of a cases file, holds a NUL byte
// (naming its line, the first of text being linesBefore + 1), or, where it
// starts the file, is UTF-16.
void refuseWhatIsNotText(std::string_view text, int linesBefore, bool startsTheFile);

// The format of a cases file for people: --help, the README and the manual
// page all show this text.
extern const char *const kCasesFormatHelp;

} // namespace zam::cli
