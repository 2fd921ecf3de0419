#pragma once

#include "zamrun/machine_options.h"
#include "zamrun/output.h"
#include "zamrun/run_report.h"

#include <string>

namespace zam::cli {

// How JSON names why a run ended ("final", "limit", "interrupted"), and how
// people read it ("the final state was reached", ...).
const char *endName(RunEnd end);
std::string endText(RunEnd end);

// One run for people: several lines, a blank line after them.
std::string runAsText(const RunReport &r, std::string_view blank, const Style &style);
// One run as a JSON object on one line, without the line end.
std::string runAsJson(const RunReport &r);
// Its members, without the braces, for an object that holds more.
std::string runJsonMembers(const RunReport &r);

} // namespace zam::cli
