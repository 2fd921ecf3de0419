#include "zamrun/cases/root_causes.h"

#include "machine/machine.h"
#include "zamrun/common/decimal.h"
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

// The entry a person reads in the line: its first digits as the state, the
// next word of one character as the symbol; whatever comes before the
// digits (a TAB, a blank, a byte-order mark) left aside.
std::optional<std::pair<int, char>> meantEntry(std::string_view text)
{
    const std::size_t first = std::find_if(text.begin(), text.end(), isDigit) - text.begin();
    if (first >= text.size() || first > 4)
        return std::nullopt;
    std::size_t end = first;
    while (end < text.size() && isDigit(text[end]) && end - first < 4)
        ++end;
    const std::optional<int> row = rowOfStateText(text.substr(first, end - first));
    const std::size_t symbol = text.find_first_not_of(" \t", end);
    if (!row || end == first || symbol == std::string_view::npos || symbol == end)
        return std::nullopt;
    const bool alone =
        symbol + 1 >= text.size() || text[symbol + 1] == ' ' || text[symbol + 1] == '\t';
    if (!alone)
        return std::nullopt;
    return std::pair{*row, text[symbol]};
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
        if (const auto meant = meantEntry(line->text))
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
