/*
 * Turns case results and program summaries into the text zam-run gives back: terminal tables, CSV,
 * JSON Lines and reports. Nothing is kept between calls; each function builds its string or cells
 * from its arguments and leaves the writing to the caller. The whole-output functions are put
 * together from the one-at-a-time ones, so a streamed table, JSON output or report reads the same
 * as one built at once. The overloads taking ProgramResult first reduce each program to a summary.
 * Tapes, inputs, names and hints are machine bytes while labels, reasons and errors are UTF-8, so
 * each text must go through the conversion that fits it.
 */
#include "zamrun/cases/cases_output.h"

#include "charset/cp1252.h"
#include "zamrun/cases/case_reasons.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/common/text_table.h"
#include "zamrun/run/run_output.h"

namespace zam::cli {
namespace {

// The floor for a cut tape: it keeps narrow terminals readable and keeps tapeWidth above zero,
// which shown() relies on when it subtracts one.
constexpr std::size_t kShortestCut = 8;
// What the other columns of the case table take, blanks between included.
constexpr std::size_t kOtherColumns = 44;

// Machine bytes for a terminal, cut to the width with an ellipsis.
std::string shown(std::string_view bytes, const TapeCut &cut)
{
    // A text exactly as long as the width is left whole, as it needs no ellipsis.
    if (cut.whole || bytes.size() <= cut.tapeWidth)
        return printable(bytes);
    // The ellipsis takes one of the places: at width 12, a 13-byte tape shows 11 characters and
    // the ellipsis. The cut is made on machine bytes, before conversion, so it can't split a UTF-8
    // sequence.
    return printable(bytes.substr(0, cut.tapeWidth - 1)) + "\u2026";
}

// Skipped is tested first, so a case that was not run is never shown as PASS or FAIL, whatever
// passed() says.
const char *verdictOf(const CaseResult &r)
{
    return r.skipped() ? "SKIP" : r.passed() ? "PASS" : "FAIL";
}

// Gives the first count rule set, as "12", "<=12" or ">12". One of the three must be set: the last
// is dereferenced without a test, so call this only after countDiffers() has said yes.
std::string expectedCount(const TestCase &c)
{
    if (c.transitions)
        return decimal(*c.transitions);
    if (c.atMost)
        return "<=" + decimal(*c.atMost);
    return ">" + decimal(*c.noHaltWithin);
}

// True when a fault concerns the number of transitions, either a wrong count or a halt that came
// too early; a wrong tape alone doesn't make the count column show what was expected.
bool countDiffers(const CaseResult &r)
{
    return std::find(r.faults.begin(), r.faults.end(), Fault::Transitions) != r.faults.end() ||
           std::find(r.faults.begin(), r.faults.end(), Fault::Halted) != r.faults.end();
}

std::string gotText(const TestCase &c, const CaseResult &r, const TapeCut &cut)
{
    if (r.skipped())
        return "(not run)";
    std::string got = shown(r.tape(c), cut);
    // Other ends add nothing here; the report names every end through endText() instead.
    if (r.report.end == RunEnd::Limit)
        got += " (step limit)";
    else if (r.report.end == RunEnd::TapeLimit)
        got += " (tape limit)";
    else if (r.report.end == RunEnd::Interrupted)
        got += " (interrupted)";
    return got;
}

std::string expectedText(const TestCase &c, const TapeCut &cut)
{
    // "*" stands for any tape, so that an expected tape that is empty still shows differently, as
    // an empty cell.
    return c.expected ? shown(*c.expected, cut) : std::string("*");
}

} // namespace

std::string countsLine(const ProgramResult::Counts &n)
{
    std::string line = decimal(n.passed) + " passed, " + decimal(n.failed) + " failed";
    // Skipped cases are named only when there are some: "3 passed, 1 failed", but "3 passed, 1
    // failed, 2 skipped".
    if (n.skipped)
        line += ", " + decimal(n.skipped) + " skipped";
    return line + "\n";
}

namespace {

ProgramResult::Counts totalOf(const std::vector<ProgramSummary> &programs)
{
    ProgramResult::Counts all;
    for (const ProgramSummary &p : programs) {
        const ProgramResult::Counts &n = p.counts;
        all.passed += n.passed, all.failed += n.failed, all.limit += n.limit;
        all.skipped += n.skipped;
    }
    return all;
}

// Quotes a field only where a comma, quote or line break would split it, doubling the quotes
// inside: a"b,c becomes "a""b,c".
std::string csvField(const std::string &t)
{
    if (t.find_first_of(",\"\r\n") == std::string::npos)
        return t;
    std::string out = "\"";
    for (char ch : t)
        out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

// For optional texts in machine bytes, where empty means not given; UTF-8 text goes through
// jsonUtf8String instead.
std::string jsonOrNull(std::string_view bytes)
{
    return bytes.empty() ? std::string("null") : jsonString(bytes);
}

std::string scoreText(const Score &s)
{
    return decimal(s.score) + "/" + decimal(s.maxScore);
}

std::string jsonReasons(const TestCase &c, const CaseResult &r)
{
    std::string out = "[";
    // The string starts as "[", so a length above 1 means a reason is already there and a comma is
    // due.
    for (const std::string &reason : reasonsOf(c, r))
        out += (out.size() > 1 ? "," : "") + jsonUtf8String(reason);
    return out + "]";
}

std::vector<ProgramSummary> summariesOf(const std::vector<TestCase> &cases,
                                        const std::vector<ProgramResult> &programs)
{
    std::vector<ProgramSummary> summaries;
    for (const ProgramResult &p : programs)
        summaries.push_back(summaryOf(cases, p));
    return summaries;
}

} // namespace

std::string caseJson(const std::string &program, const TestCase &c, const CaseResult &r)
{
    // A copy of the report is given the case's input and the tape as r.tape(c) yields it, so that
    // runJsonMembers writes those without the result being changed.
    RunReport shown = r.report;
    shown.input = c.input;
    shown.tape = r.tape(c);
    // "pass" is a plain yes or no; "verdict" also tells a skipped case from a failed one.
    const std::string verdict = r.skipped() ? "skipped" : r.passed() ? "pass" : "fail";
    return "{\"program\":" + jsonUtf8String(program) + ",\"case\":" + decimal(c.line) + "," +
           runJsonMembers(shown) +
           ",\"expected\":" + (c.expected ? jsonString(*c.expected) : std::string("null")) +
           ",\"pass\":" + (r.passed() ? "true" : "false") + ",\"verdict\":\"" + verdict +
           "\",\"reasons\":" + jsonReasons(c, r) + ",\"name\":" + jsonOrNull(c.name) +
           ",\"hint\":" + jsonOrNull(c.hint) + ",\"weight\":" + decimal(c.weight) + "}\n";
}

TapeCut cutForWidth(std::size_t columns, bool whole)
{
    // The test keeps the unsigned subtraction from wrapping on a narrow terminal. Three columns,
    // input, expected and got, share the room: 80 columns leave 36, so 12 each; at 67 or fewer the
    // floor of 8 applies.
    const std::size_t room = columns > kOtherColumns ? columns - kOtherColumns : 0;
    return {whole, std::max(kShortestCut, room / 3)};
}

std::vector<TextTable::Cell> caseTableHeader()
{
    return {TextTable::plain("case"), TextTable::plain("input"),       TextTable::plain("expected"),
            TextTable::plain("got"),  TextTable::plain("transitions"), TextTable::plain("result")};
}

std::vector<TextTable::Cell> caseRow(const TestCase &c, const CaseResult &r, const Style &style,
                                     const TapeCut &cut)
{
    // A count that broke its rule carries the rule along, as in "15 (expected <=10)".
    std::string count = r.skipped() ? std::string("-") : decimal(r.report.transitions);
    if (!r.skipped() && countDiffers(r))
        count += " (expected " + expectedCount(c) + ")";
    const char *verdict = verdictOf(r);
    // The verdict's width is given as 4, the length of each verdict word, because styling may add
    // characters that take no place on the screen.
    return {TextTable::plain(printable(bytesFromUtf8(caseLabel(c)))),
            TextTable::plain(shown(c.input, cut)),
            TextTable::plain(expectedText(c, cut)),
            TextTable::plain(gotText(c, r, cut)),
            TextTable::plain(count),
            {r.passed() ? style.pass(verdict) : style.fail(verdict), 4}};
}

std::string caseWhy(const TestCase &c, const CaseResult &r)
{
    std::string why;
    if (!r.passed()) {
        // Label and reason are UTF-8 and are turned into machine bytes for printable(); the hint
        // below is in machine bytes already.
        why += printable(bytesFromUtf8(caseLabel(c) + ": " + reasonText(c, r))) + "\n";
        if (!c.hint.empty())
            why += "  hint: " + printable(c.hint) + "\n";
    }
    return why;
}

// Results are matched to cases by index, so p.results must hold one for every case. The reasons
// are gathered during the same pass and set below the table between blank lines.
std::string caseTable(const std::vector<TestCase> &cases, const ProgramResult &p,
                      const Style &style, const TapeCut &cut)
{
    TextTable t;
    t.add(caseTableHeader());
    std::string why;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        t.add(caseRow(cases[i], p.results[i], style, cut));
        why += caseWhy(cases[i], p.results[i]);
    }
    return t.str() + (why.empty() ? "" : "\n" + why + "\n") + countsLine(p.counts(cases.size()));
}

std::string summaryTable(const std::vector<TestCase> &cases,
                         const std::vector<ProgramResult> &programs)
{
    return summaryTable(summariesOf(cases, programs));
}

std::string summaryTable(const std::vector<ProgramSummary> &programs)
{
    TextTable t;
    t.add({TextTable::plain("program"), TextTable::plain("passed"), TextTable::plain("failed"),
           TextTable::plain("step limit"), TextTable::plain("score"), TextTable::plain("note")});
    for (const ProgramSummary &p : programs) {
        const ProgramResult::Counts &n = p.counts;
        // An error wins over the skipped count, as it explains why the program has no results.
        std::string note = p.error ? *p.error : n.skipped ? decimal(n.skipped) + " not run" : "";
        t.add({TextTable::plain(shownPath(p.name)), TextTable::plain(decimal(n.passed)),
               TextTable::plain(decimal(n.failed)), TextTable::plain(decimal(n.limit)),
               TextTable::plain(scoreText(p.score)),
               TextTable::plain(printable(bytesFromUtf8(note)))});
    }
    // The number of programs includes those with an error.
    return t.str() + decimal(programs.size()) + " programs: " + countsLine(totalOf(programs));
}

std::string summaryCsv(const std::vector<TestCase> &cases,
                       const std::vector<ProgramResult> &programs)
{
    return summaryCsv(summariesOf(cases, programs));
}

std::string summaryCsv(const std::vector<ProgramSummary> &programs)
{
    std::string out = "program,passed,failed,step_limit,skipped,error,score,max_score\n";
    for (const ProgramSummary &p : programs) {
        const ProgramResult::Counts &n = p.counts;
        const Score &score = p.score;
        // The fields must stay in the order of the header line above. Here the path identifies a
        // program, where the table shows its name; a program without an error gets an empty error
        // field.
        out += csvField(shownPath(p.path)) + "," + decimal(n.passed) + "," + decimal(n.failed) +
               "," + decimal(n.limit) + "," + decimal(n.skipped) + "," +
               csvField(p.error.value_or("")) + "," + decimal(score.score) + "," +
               decimal(score.maxScore) + "\n";
    }
    return out;
}

std::string resultsJson(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs)
{
    std::string out;
    for (const ProgramResult &p : programs) {
        // A program with an error gets no case lines, and its results are not indexed; its closing
        // line carries the error.
        if (!p.error)
            for (std::size_t i = 0; i < cases.size(); ++i)
                out += caseJson(shownPath(p.path), cases[i], p.results[i]);
        out += programJson(summaryOf(cases, p));
    }
    return out;
}

std::string programJson(const ProgramSummary &p)
{
    const ProgramResult::Counts &n = p.counts;
    const Score &score = p.score;
    return "{\"program\":" + jsonUtf8String(shownPath(p.path)) +
           ",\"passed\":" + decimal(n.passed) + ",\"failed\":" + decimal(n.failed) +
           ",\"limit\":" + decimal(n.limit) + ",\"skipped\":" + decimal(n.skipped) +
           ",\"score\":" + decimal(score.score) + ",\"max_score\":" + decimal(score.maxScore) +
           (p.error ? ",\"error\":" + jsonUtf8String(*p.error) : std::string()) + "}\n";
}

std::string programReport(const std::vector<TestCase> &cases, const ProgramResult &p, bool whole)
{
    std::string out = reportHead(summaryOf(cases, p));
    // The head already says why the program was not run, and there may be no results to index.
    if (p.error)
        return out;
    for (std::size_t i = 0; i < cases.size(); ++i)
        out += reportEntry(cases[i], p.results[i], whole);
    return out;
}

std::string reportHead(const ProgramSummary &p)
{
    std::string out = "program: " + shownPath(p.path) + "\n";
    if (p.error)
        return out + "not run: " + *p.error + "\n";
    return out + countsLine(p.counts) + "\n";
}

std::string reportEntry(const TestCase &c, const CaseResult &r, bool whole)
{
    // Cut at a fixed width, so a report doesn't depend on the terminal it was made from.
    const TapeCut cut{whole, kReportTapeWidth};
    std::string out;
    out += caseLabel(c) + ": " + verdictOf(r) + "\n";
    out += "  input:       \"" + shown(c.input, cut) + "\"\n";
    // Tapes stand in quotes, so an empty one shows as "" and can't be confused with "any tape".
    out += "  expected:    " +
           (c.expected ? "\"" + shown(*c.expected, cut) + "\"" : std::string("any tape")) + "\n";
    if (!r.skipped()) {
        out += "  got:         \"" + shown(r.tape(c), cut) + "\" (" + endText(r.report.end) + ")\n";
        out += "  transitions: " + decimal(r.report.transitions) + "\n";
    }
    for (const std::string &reason : reasonsOf(c, r))
        out += "  why:         " + reason + "\n";
    // The report is UTF-8, so the hint is converted, while label and reasons go in as they are.
    if (!r.passed() && !c.hint.empty())
        out += "  hint:        " + utf8FromBytes(c.hint) + "\n";
    return out;
}

} // namespace zam::cli
