#pragma once

#include "zamrun/common/machine_options.h"
#include "zamrun/common/output.h"
#include "zamrun/run/run_report.h"

#include <string>

namespace zam::cli {

// How JSON names why a run ended ("final", "limit", "interrupted"), and how
// people read it ("the final state was reached", ...).
const char *endName(RunEnd end);
std::string endText(RunEnd end);

// For people: where and when a written cell was first rolled off the tape.
std::string lostText(const EngineRun::LostCell &lost);

// One run for people: several lines, a blank line after them.
std::string runAsText(const RunReport &r, std::string_view blank, const Style &style);
// One run as a JSON object on one line, without the line end.
std::string runAsJson(const RunReport &r);
// Its members, without the braces, for an object that holds more. Two only
// some runs have: "lost", the first written cell rolled past an end of the
// window's tape ({"end":"left"|"right","step":N}), and "visited", the cells
// the head stood on on the tape without ends ({"cells":N,"left":L,
// "right":R,"head":H}, offsets from the cell where the head began).
std::string runJsonMembers(const RunReport &r);
// The same with endShown as "end", for a command that tells more ends than
// RunEnd does.
std::string runJsonMembers(const RunReport &r, std::string_view endShown);

} // namespace zam::cli
