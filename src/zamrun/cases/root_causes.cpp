#include "zamrun/cases/root_causes.h"

#include "machine/machine.h"
#include "zamrun/common/decimal.h"
#include "zamrun/inspect/look_alike.h"
#include "zamrun/inspect/program_check.h"
#include "zamrun/inspect/program_lines.h"

#include <algorithm>
#include <optional>
#include <set>

namespace zam::cli {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The entry a person reads in a line, read leniently (readLeniently: a TAB
// or a no-break space as a blank, a dash as "-", a character saved as UTF-8
// as itself, a byte-order mark as a blank): its first word, digits with
// leading zeros or not, as the state; the next, of one character, as the
// symbol.
std::optional<std::pair<int, char>> lenientEntry(std::string_view text)
{
    const std::string read = readLeniently(text);
    std::vector<std::string_view> words;
    for (std::size_t at = read.find_first_not_of(' '); at != std::string::npos && words.size() < 2;
         at = read.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(read.find(' ', at), read.size());
        words.push_back(std::string_view(read).substr(at, end - at));
        at = end;
    }
    if (words.size() < 2 || words[1].size() != 1 ||
        !std::all_of(words[0].begin(), words[0].end(), isDigit))
        return std::nullopt;
    // Its value, as a state's is taken: with leading zeros or without.
    const std::optional<int> row = rowOfStateText(words[0]);
    if (!row)
        return std::nullopt;
    return std::pair{*row, words[1].front()};
}

// Warnings about the file as a whole, or about where it stops being read.
bool isOfTheWholeFile(const Diagnostic &d)
{
    static const std::set<std::string> kinds = {"editor-limit", "past-line-limit", "utf-16",
                                                "word-processor", "no-program"};
    return d.line == 0 || kinds.count(d.kind) > 0;
}

std::string causeText(const Diagnostic &d)
{
    if (d.line == 0)
        return "check: " + d.message;
    return "check: line " + decimal(d.line) + ", column " + decimal(d.column) + ": " + d.message;
}

} // namespace

RootCauses::RootCauses(std::string_view programBytes, const Fields &fields)
{
    CheckSettings settings;
    settings.fields = fields;
    const std::vector<Diagnostic> diagnostics = checkProgram(programBytes, settings);
    const ProgramText program = readProgramText(programBytes, {});
    for (const Diagnostic &d : diagnostics) {
        if (d.severity != Severity::Warning)
            continue;
        if (isOfTheWholeFile(d)) {
            wholeFile_.push_back(causeText(d));
            continue;
        }
        const auto line = std::find_if(program.lines.begin(), program.lines.end(),
                                       [&](const ProgramLine &l) { return l.number == d.line; });
        if (line == program.lines.end())
            continue;
        std::set<std::pair<int, char>> keys;
        if (const auto meant = lenientEntry(line->text))
            keys.insert(*meant);
        if (line->row)
            keys.insert({*line->row, static_cast<char>(line->code)});
        for (const auto &key : keys)
            byEntry_[key].push_back(causeText(d));
    }
}

std::vector<std::string> RootCauses::of(const CaseResult &r) const
{
    if (r.passed() || r.skipped())
        return {};
    std::vector<std::string> causes;
    if (r.missingLine && r.missingLine->read) {
        const std::optional<int> row = rowOfStateText(r.missingLine->state);
        if (row) {
            const auto found = byEntry_.find({*row, static_cast<char>(*r.missingLine->read)});
            if (found != byEntry_.end())
                causes = found->second;
        }
    }
    causes.insert(causes.end(), wholeFile_.begin(), wholeFile_.end());
    return causes;
}

} // namespace zam::cli
