#pragma once

// What check has to say about the lines a failed case's run needed: the
// line it looked for and did not find, and each line that looks like it,
// and what is wrong with the file as a whole (empty, cut by the editor,
// UTF-16), so that a reason points at the cause the student can see in the
// file. A line looks like the one looked for when, read leniently, it gives
// its state and symbol: a byte-order mark, TABs and no-break spaces as
// blanks, dashes as "-", a character saved as UTF-8 as the one it stands
// for (readLeniently), its first word as the state with leading zeros or not
// and the next, of one character, as the symbol.

#include "machine/fields.h"
#include "zamrun/cases/case_runner.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zam::cli {

class RootCauses {
public:
    RootCauses(std::string_view programBytes, const Fields &fields);

    // check's warnings behind a failed result, each "check: line L, column
    // C: message" (UTF-8); none for a result that passed.
    std::vector<std::string> of(const CaseResult &r) const;

private:
    std::vector<std::string> wholeFile_;
    // By the state's row and the symbol a line is meant for, or is read as.
    std::map<std::pair<int, char>, std::vector<std::string>> byEntry_;
};

} // namespace zam::cli
