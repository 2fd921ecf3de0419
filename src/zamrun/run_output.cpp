#include "zamrun/run_output.h"

#include "zamrun/decimal.h"

namespace zam::cli {

std::string runAsText(const RunReport &r, std::string_view blank, const Style &style)
{
    std::string out;
    out += "input:       " + printable(r.input) + "\n";
    out += "transitions: " + decimal(r.transitions) + "\n";
    out += "state:       " + printable(r.state) +
           (r.final ? " (the final state was reached)\n" : " (the step limit was reached)\n");
    out += "tape:        " + tapeWithHead(r.tape, r.head, blank, style) + "\n";
    out += "cells:       " + viewWithHead(r.view, style) + "\n";
    return out;
}

std::string runAsJson(const RunReport &r)
{
    return "{\"input\":" + jsonString(r.input) + ",\"transitions\":" + decimal(r.transitions) +
           ",\"state\":" + jsonString(r.state) + ",\"end\":\"" + (r.final ? "final" : "limit") +
           "\",\"tape\":" + jsonString(r.tape) + ",\"head\":" + decimal(r.head) +
           ",\"view\":" + jsonString(r.view) + "}";
}

} // namespace zam::cli
