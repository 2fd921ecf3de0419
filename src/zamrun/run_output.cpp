#include "zamrun/run_output.h"

namespace zam::cli {

std::string runAsText(const RunReport &r, std::string_view blank, const Style &style)
{
    std::string out;
    out += "input:       " + printable(r.input) + "\n";
    out += "transitions: " + std::to_string(r.transitions) + "\n";
    out += "state:       " + printable(r.state) +
           (r.final ? " (the final state was reached)\n" : " (the step limit was reached)\n");
    out += "tape:        " + tapeWithHead(r.tape, r.head, blank, style) + "\n";
    out += "cells:       " + viewWithHead(r.view, style) + "\n";
    return out;
}

std::string runAsJson(const RunReport &r)
{
    return "{\"input\":" + jsonString(r.input) +
           ",\"transitions\":" + std::to_string(r.transitions) +
           ",\"state\":" + jsonString(r.state) + ",\"end\":\"" + (r.final ? "final" : "limit") +
           "\",\"tape\":" + jsonString(r.tape) + ",\"head\":" + std::to_string(r.head) +
           ",\"view\":" + jsonString(r.view) + "}";
}

} // namespace zam::cli
