/*
 * Turns a run's report into labelled lines for people or into JSON. Both forms take the wording of
 * the end from wordsFor, so a new RunEnd value is worded in one place. runAsJson only puts braces
 * round what runJsonMembers returns.
 */
#include "zamrun/run_output.h"

#include "zamrun/decimal.h"

namespace zam::cli {

namespace {

struct EndWords {
    const char *name; // in JSON
    const char *text; // for people
};

EndWords wordsFor(RunEnd end)
{
    switch (end) {
    case RunEnd::Final:
        return {"final", "the final state was reached"};
    case RunEnd::Limit:
        return {"limit", "the step limit was reached"};
    case RunEnd::Interrupted:
        break;
    }
    return {"interrupted", "interrupted"};
}

} // namespace

const char *endName(RunEnd end)
{
    // The pointer stays valid after the struct is gone, since it points at a string literal.
    return wordsFor(end).name;
}

std::string endText(RunEnd end)
{
    return wordsFor(end).text;
}

std::string runAsText(const RunReport &r, std::string_view blank, const Style &style)
{
    std::string out;
    out += "input:       " + printable(r.input) + "\n";
    out += "transitions: " + decimal(r.transitions) + "\n";
    out += "state:       " + printable(r.state) + " (" + endText(r.end) + ")\n";
    out += "tape:        " + tapeWithHead(r.tape, r.head, blank, style) + "\n";
    out += "cells:       " + viewWithHead(r.view, style) + "\n";
    return out;
}

std::string runJsonMembers(const RunReport &r)
{
    // The end name is put between quotes unescaped, so the names in wordsFor must need no JSON
    // escaping.
    return "\"input\":" + jsonString(r.input) + ",\"transitions\":" + decimal(r.transitions) +
           ",\"state\":" + jsonString(r.state) + ",\"end\":\"" + endName(r.end) +
           "\",\"tape\":" + jsonString(r.tape) + ",\"head\":" + decimal(r.head) +
           ",\"view\":" + jsonString(r.view);
}

std::string runAsJson(const RunReport &r)
{
    return "{" + runJsonMembers(r) + "}";
}

} // namespace zam::cli
