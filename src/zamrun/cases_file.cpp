/*
 * Turns the text of a cases file into a list of test cases, one line at a time. parseCases gives
 * each line a fresh LineReader, a cursor that the small parsing steps move forward, and
 * readSettings and readCount take the same reader by reference to go on where the last step
 * stopped. Settings from "@" lines build up in one Fields value that later cases start from. A
 * malformed line ends the whole parse with an exception, so a caller gets the complete list or
 * nothing.
 */
#include "zamrun/cases_file.h"

#include "charset/cp1252.h"
#include "zamrun/decimal.h"
#include "zamrun/usage_error.h"

#include <charconv>
#include <sstream>

namespace zam::cli {

const char *const kCasesFormatHelp =
    "CASES file, one case a line:\n"
    "  INPUT | EXPECTED [| TRANSITIONS [| SETTINGS]]\n"
    "INPUT is the tape input, EXPECTED the written part of the final tape (from the first\n"
    "to the last cell that is not the blank), TRANSITIONS the expected count (optional).\n"
    "SETTINGS and lines \"@ SETTINGS\" (for the cases below them) are qinit=TEXT,\n"
    "qend=TEXT and blank=TEXT. Fields are trimmed; write a field in double quotes to keep\n"
    "blanks or a \"|\" (\"\" is a quote inside). Blank lines and lines starting with # are\n"
    "skipped. A case passes when the run reaches the final state with that tape (and\n"
    "count). Example:\n"
    "  # unary adder\n"
    "  11+1 | 111 | 6\n"
    "  @ blank=\"_\"\n"
    "  1+1 | 11\n";

namespace {

// Holds a view of the line, not a copy, so the string must outlive the reader. The position i_
// never moves back.
class LineReader {
public:
    LineReader(std::string_view line, int number) : s_(line), number_(number) {}

    bool atEnd()
    {
        skipBlanks();
        return i_ >= s_.size();
    }
    void fail(const std::string &why) const
    {
        throw UsageError("cases file line " + decimal(number_) + ": " + why);
    }
    // A field up to the next "|" (not taken) or the end.
    std::string field(bool stopAtBlank = false)
    {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == '"')
            return quoted();
        std::size_t from = i_;
        // With stopAtBlank the field also ends at the first blank, so that several settings fit on
        // one line; otherwise inner blanks belong to the field.
        while (i_ < s_.size() && s_[i_] != '|' && !(stopAtBlank && isBlank(s_[i_])))
            ++i_;
        std::size_t to = i_;
        while (to > from && isBlank(s_[to - 1]))
            --to;
        return std::string(s_.substr(from, to - from));
    }
    bool take(char c)
    {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    std::string key()
    {
        skipBlanks();
        std::size_t from = i_;
        while (i_ < s_.size() && s_[i_] != '=' && s_[i_] != '|' && !isBlank(s_[i_]))
            ++i_;
        return std::string(s_.substr(from, i_ - from));
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    void skipBlanks()
    {
        while (i_ < s_.size() && isBlank(s_[i_]))
            ++i_;
    }
    // Starts with i_ on the opening quote and leaves it just after the closing one. A doubled
    // quote adds one quote and skips both, so "a""b" gives a"b.
    std::string quoted()
    {
        std::string out;
        for (++i_; i_ < s_.size(); ++i_) {
            if (s_[i_] != '"') {
                out += s_[i_];
            } else if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                out += '"';
                ++i_;
            } else {
                ++i_;
                return out;
            }
        }
        fail("a quoted field has no closing quote");
        // Not reached, as fail throws.
        return out;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int number_;
};

void readSettings(LineReader &r, Fields &fields)
{
    // Each round takes at least a NAME and its "=" or throws, so the loop ends. A stray "|" gives
    // an empty key and fails at the "=".
    while (!r.atEnd()) {
        const std::string key = r.key();
        if (!r.take('='))
            r.fail("a setting is written NAME=TEXT, got \"" + key + "\"");
        const Text value = bytesFromUtf8(r.field(true));
        if (key == "qinit")
            fields.qinit = value;
        else if (key == "qend")
            fields.qend = value;
        else if (key == "blank")
            fields.blank = value;
        else
            r.fail("unknown setting \"" + key + "\" (qinit, qend or blank)");
    }
}

std::optional<std::uint64_t> readCount(LineReader &r, const std::string &text)
{
    // An empty field means no expected count, so in 1 | 1 | | blank="_" the settings can follow
    // without one.
    if (text.empty())
        return std::nullopt;
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that is no digit, so "12x" leaves end short of the
    // text. A minus sign or a number above 64 bits sets ec.
    if (ec != std::errc() || end != text.data() + text.size())
        r.fail("the transitions field is not a whole number: \"" + text + "\"");
    return n;
}

} // namespace

std::vector<TestCase> parseCases(const std::string &text, const Fields &defaults)
{
    std::vector<TestCase> cases;
    Fields current = defaults;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so the number in a message is the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        LineReader r(line, number);
        // atEnd has skipped leading blanks, so an indented "#" is a comment as well. An input that
        // begins with "#" or "@" has to be quoted, since then the first character is the quote.
        if (r.atEnd() || r.take('#'))
            continue;
        if (r.take('@')) {
            readSettings(r, current);
            continue;
        }
        TestCase c;
        c.line = number;
        c.input = bytesFromUtf8(r.field());
        if (!r.take('|'))
            r.fail("a case is INPUT | EXPECTED [| TRANSITIONS [| SETTINGS]]");
        c.expected = bytesFromUtf8(r.field());
        // A copy, so that settings at the end of this case do not reach the cases below.
        Fields fields = current;
        if (r.take('|')) {
            c.transitions = readCount(r, r.field());
            if (r.take('|'))
                readSettings(r, fields);
        }
        // Catches what follows a closing quote, as in 1 | "1" 1, and would otherwise be dropped
        // silently.
        if (!r.atEnd())
            r.fail("unexpected text after the last field");
        c.qinit = fields.qinit;
        c.qend = fields.qend;
        c.blank = fields.blank;
        cases.push_back(std::move(c));
    }
    return cases;
}

} // namespace zam::cli
