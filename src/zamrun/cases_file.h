#pragma once

#include "machine/fields.h"
#include "machine/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zam::cli {

// One case of a cases file, in machine bytes.
struct TestCase {
    int line = 0; // 1-based line of the cases file
    Text input;
    Text expected; // the written part of the final tape
    std::optional<std::uint64_t> transitions;
    Text qinit;
    Text qend;
    Text blank;
};

// The fields a case runs with unless it names its own.
using Fields = zam::Fields;

// The cases of a cases file (UTF-8 text):
//   # a comment              blank lines and comments are skipped
//   @ qinit=000 qend=028     settings for the cases below (qinit, qend, blank)
//   INPUT | EXPECTED [| TRANSITIONS [| SETTINGS]]
// Fields are split at "|" and trimmed of blanks and tabs; a field in double
// quotes is taken as written ("" for a quote inside), so that it may hold
// blanks or "|". Throws UsageError naming the line of a malformed one.
std::vector<TestCase> parseCases(const std::string &text, const Fields &defaults);

// The usage text of the format, for --help, the README and the man page.
extern const char *const kCasesFormatHelp;

} // namespace zam::cli
