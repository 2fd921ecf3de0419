/*
 * Formats a RunReport as lines for people or as JSON. Both forms take the words for the run's end
 * from one table, so a new kind of end is named in one place. The optional parts, lost cells and
 * visited cells, appear only when the report holds them. The JSON members are built apart from
 * their braces, so that another command can put them inside a larger object.
 */
#include "zamrun/run/run_output.h"

#include "zamrun/common/decimal.h"

namespace zam::cli {

namespace {

struct EndWords {
    const char *name; // in JSON
    const char *text; // for people
};

EndWords wordsFor(RunEnd end)
{
    // There is no default, so compilers can warn when a new RunEnd value is not handled;
    // Interrupted leaves the switch for the return below it.
    switch (end) {
    case RunEnd::Final:
        return {"final", "the final state was reached"};
    case RunEnd::Limit:
        return {"limit", "the step limit was reached"};
    case RunEnd::TapeLimit:
        return {"tape-limit", "the tape cell limit was reached"};
    case RunEnd::Interrupted:
        break;
    }
    return {"interrupted", "interrupted"};
}

const char *endOfTapeName(EngineRun::LostCell::End end)
{
    return end == EngineRun::LostCell::End::Left ? "left" : "right";
}

// A signed offset with its sign, as a change from the start cell.
std::string offsetText(std::int64_t offset)
{
    // Gives "+5", "0" and "-3": zero has no sign, and decimal brings the minus itself.
    return (offset > 0 ? "+" : "") + decimal(offset);
}

// Starts with its own comma, so it can be appended after other members as it is, or vanish when
// empty.
std::string lostJson(const RunReport &r)
{
    if (!r.lost)
        return {};
    return std::string(",\"lost\":{\"end\":\"") + endOfTapeName(r.lost->end) +
           "\",\"step\":" + decimal(r.lost->step) + "}";
}

std::string visitedJson(const RunReport &r)
{
    if (!r.visited)
        return {};
    const EngineRun::Visited &v = *r.visited;
    // Both ends count: left -2 and right 3 make 6 cells.
    return ",\"visited\":{\"cells\":" + decimal(v.right - v.left + 1) +
           ",\"left\":" + decimal(v.left) + ",\"right\":" + decimal(v.right) +
           ",\"head\":" + decimal(v.head) + "}";
}

} // namespace

const char *endName(RunEnd end)
{
    return wordsFor(end).name;
}

std::string endText(RunEnd end)
{
    return wordsFor(end).text;
}

std::string lostText(const EngineRun::LostCell &lost)
{
    return std::string("written cells rolled past the ") + endOfTapeName(lost.end) +
           " end of the tape, the first at step " + decimal(lost.step);
}

std::string runAsText(const RunReport &r, std::string_view blank, const Style &style)
{
    std::string out;
    out += "input:       " + printable(r.input) + "\n";
    out += "transitions: " + decimal(r.transitions) + "\n";
    out += "state:       " + printable(r.state) + " (" + endText(r.end) + ")\n";
    // Both places count from the input's first cell, so their difference is the head's index in
    // the tape text: head 1 and tapeStart -2 give 3. It is negative when the head stands left of
    // the written part.
    out += "tape:        " + tapeWithHead(r.tape, r.head - r.tapeStart, blank, style) + "\n";
    out += "cells:       " + viewWithHead(r.view, style) + "\n";
    if (r.lost)
        out += "lost:        " + lostText(*r.lost) + "\n";
    if (r.visited)
        out += "visited:     " + decimal(r.visited->right - r.visited->left + 1) + " cells, " +
               offsetText(r.visited->left) + " to " + offsetText(r.visited->right) +
               " from the start; the head at " + offsetText(r.visited->head) + "\n";
    return out;
}

std::string runJsonMembers(const RunReport &r)
{
    return runJsonMembers(r, endName(r.end));
}

std::string runJsonMembers(const RunReport &r, std::string_view endShown)
{
    // endShown is put between the quotes unescaped, so it must be a plain word that JSON needs no
    // escapes for.
    return "\"input\":" + jsonString(r.input) + ",\"transitions\":" + decimal(r.transitions) +
           ",\"state\":" + jsonString(r.state) + ",\"end\":\"" + std::string(endShown) +
           "\",\"tape\":" + jsonString(r.tape) + ",\"head\":" + decimal(r.head) +
           ",\"view\":" + jsonString(r.view) + lostJson(r) + visitedJson(r);
}

std::string runAsJson(const RunReport &r)
{
    return "{" + runJsonMembers(r) + "}";
}

} // namespace zam::cli
