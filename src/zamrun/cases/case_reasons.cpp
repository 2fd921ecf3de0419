/*
 * Turns the faults and findings stored in a case's result into English sentences, without running
 * anything again. reasonsOf sets their order: the missing line, the root causes, a sentence from
 * faultText for each fault, and last what the search for an endless run gave. reasonText joins
 * that list. The helpers read optional fields of the case without testing them, relying on
 * faultsOf to have recorded a fault only where the matching field was set.
 */
#include "zamrun/cases/case_reasons.h"

#include "charset/cp1252.h"
#include "zamrun/common/decimal.h"

#include <algorithm>

namespace zam::cli {
namespace {

std::string quotedTape(std::string_view bytes)
{
    return "\"" + utf8FromBytes(bytes) + "\"";
}

std::string quotedCell(std::string_view tape, std::size_t i)
{
    // One tape may end before the other, so an index past the end is worded as "nothing" instead
    // of being read.
    return i < tape.size() ? "'" + utf8FromBytes(tape.substr(i, 1)) + "'" : "nothing";
}

std::string transitions(std::uint64_t n)
{
    return decimal(n) + (n == 1 ? " transition" : " transitions");
}

std::string missingLine(const MissingLine &m)
{
    const std::string read =
        m.read ? "reading '" + utf8FromBytes(Text(1, static_cast<char>(*m.read))) + "'"
               : "on the empty tape";
    return "step " + decimal(m.step) + " found no line for state " + quotedTape(m.state) + " " +
           read + ": the run fell into the empty state \"\", which reads the lines of row 000";
}

// What the run was doing when its tape was read: a >N case's run is read
// while it still goes.
std::string tapeReadWhen(const CaseResult &r)
{
    if (r.report.end == RunEnd::Final)
        return "halted with the tape ";
    return "was still running after " + transitions(r.report.transitions) + " with the tape ";
}

std::string endlessText(const EndlessRun &e)
{
    // With first 4 and second 10 the run repeats every 6 steps. The other kind, a walk over
    // blanks, never has the same configuration twice: its state comes back, but further along the
    // tape.
    if (e.kind == EndlessRun::Kind::Repeats)
        return "it never halts: after step " + decimal(e.second) +
               " it is in the configuration of step " + decimal(e.first) +
               " (state, head and tape the same), and goes round for ever";
    return std::string("it never halts: it walks off to the ") + (e.right ? "right" : "left") +
           " over blanks for ever, back in state " + quotedTape(e.state) + " at step " +
           decimal(e.second) + " as at step " + decimal(e.first) +
           " with only blanks ahead of the head";
}

std::string tapeDiffers(const CaseResult &r, std::string_view expected, std::string_view got)
{
    // Given both ends, mismatch stops at the end of the shorter tape. Got "1101" for "1111" gives
    // at = 2, reported as cell 3, '0' where '1' was expected; got "11" for "111" also gives cell
    // 3, with nothing where '1' was expected.
    const auto differing = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    const std::size_t at = static_cast<std::size_t>(differing.first - got.begin());
    return tapeReadWhen(r) + quotedTape(got) + " where " + quotedTape(expected) +
           " was expected; they differ first at cell " + decimal(at + 1) +
           " of the written part (" + quotedCell(got, at) + " where " + quotedCell(expected, at) +
           " was expected)";
}

// head= once counted from the first written cell; a case written that way
// fails now, and the reason says so where the old count would have passed.
std::string headMisplaced(const RunReport &report, std::string_view tape, std::int64_t expected)
{
    std::string text = "the head stopped at cell " + decimal(report.head) + " where cell " +
                       decimal(expected) +
                       " was expected, counting cells from the input's first cell as 0 "
                       "(negative to its left)";
    // With the head at 2 and the written part starting at -1, the old count gives 2 - (-1) = 3, so
    // a case expecting 3 gets the hint. An empty tape has no first written cell to count from.
    if (!tape.empty() && report.head - report.tapeStart == expected)
        text += "; counted from the first written cell, as head= was before, it is cell " +
                decimal(expected);
    return text;
}

std::string faultText(const TestCase &c, const CaseResult &r, Fault f)
{
    const RunReport &report = r.report;
    switch (f) {
    case Fault::Interrupted:
        return "interrupted after " + transitions(report.transitions);
    case Fault::StepLimit:
        return "stopped at the step limit " + decimal(r.limit) + " in state " +
               quotedTape(report.state) + ", the final state " + quotedTape(c.fields->qend) +
               " not reached";
    // Both end cells count: visited from -3 to 4 makes 4 + 3 + 1 = 8 cells.
    case Fault::TapeLimit:
        // At the limit the head has stood on as many cells as it gives.
        return "stopped at the tape cell limit " +
               decimal(report.visited ? report.visited->right - report.visited->left + 1 : 0) +
               " after " + transitions(report.transitions) + " in state " +
               quotedTape(report.state) + ", the next step going past it; the final state " +
               quotedTape(c.fields->qend) + " not reached";
    case Fault::Halted:
        // Halted is recorded only for a case with noHaltWithin set, so it can be read here.
        return "reached the final state after " + transitions(report.transitions) +
               " where it should not halt within " + decimal(*c.noHaltWithin);
    case Fault::Tape:
        return tapeDiffers(r, *c.expected, r.tape(c));
    case Fault::Transitions:
        // The exact count is named when the case gives one; otherwise the fault came from atMost,
        // which is then set.
        return "made " + transitions(report.transitions) + " where " +
               (c.transitions ? decimal(*c.transitions) : "at most " + decimal(*c.atMost)) +
               " were expected";
    case Fault::Head:
        return headMisplaced(report, r.tape(c), *c.head);
    case Fault::LostCells:
        return "written cells were lost at an end of the tape" +
               (report.lost ? " at step " + decimal(report.lost->step) : std::string());
    }
    return {};
}

} // namespace

std::vector<std::string> reasonsOf(const TestCase &c, const CaseResult &r)
{
    // This must come before the test for no faults: a case that never started has none recorded
    // either, and would pass for a success.
    if (r.skipped())
        return {"not run: interrupted before it started"};
    std::vector<std::string> reasons;
    if (r.faults.empty())
        return reasons;
    // The missing line goes ahead of the faults because they may only follow from it: the run went
    // on from the empty state.
    if (r.missingLine)
        reasons.push_back(missingLine(*r.missingLine));
    reasons.insert(reasons.end(), r.rootCauses.begin(), r.rootCauses.end());
    for (Fault f : r.faults)
        reasons.push_back(faultText(c, r, f));
    // Only a case stopped at its step limit is searched for endlessness. For others
    // endlessSearched stays 0 and nothing is added; a search that found nothing says how far it
    // looked, since the run might still halt later.
    if (r.endless)
        reasons.push_back(endlessText(*r.endless));
    else if (r.endlessSearched)
        reasons.push_back("no repeated configuration nor endless walk over blanks was found in "
                          "its first " +
                          transitions(r.endlessSearched) + ": it may need more steps");
    return reasons;
}

std::string reasonText(const TestCase &c, const CaseResult &r)
{
    std::string joined;
    for (const std::string &reason : reasonsOf(c, r))
        joined += (joined.empty() ? "" : "; ") + reason;
    return joined;
}

} // namespace zam::cli
