/*
 * Turns one Diagnostic into one line of output, either text or a JSON object, and leaves the line
 * feed to the caller. A line number of 0 stands for the program as a whole: the text then has no
 * position and the JSON has null for both line and column.
 */
#include "zamrun/inspect/check_output.h"

#include "zamrun/common/decimal.h"
#include "zamrun/common/output.h"

namespace zam::cli {
namespace {

const char *severityName(Severity s)
{
    return s == Severity::Warning ? "warning" : "note";
}

std::string place(const Diagnostic &d, std::string_view file)
{
    std::string p(file);
    if (d.line > 0)
        p += ":" + decimal(d.line) + ":" + decimal(d.column);
    return p + ":";
}

} // namespace

std::string diagnosticAsText(const Diagnostic &d, std::string_view file, bool colour)
{
    const std::string severity = std::string(severityName(d.severity)) + ":";
    if (!colour)
        return place(d, file) + " " + severity + " " + d.message;
    // Bold magenta for a warning, bold cyan for a note. A reset follows each coloured stretch, so
    // the message keeps the terminal's own colour.
    const char *tint = d.severity == Severity::Warning ? "\x1b[1;35m" : "\x1b[1;36m";
    return "\x1b[1m" + place(d, file) + "\x1b[0m " + tint + severity + "\x1b[0m " + d.message;
}

std::string diagnosticAsJson(const Diagnostic &d, std::string_view file)
{
    const std::string line = d.line > 0 ? decimal(d.line) : "null";
    const std::string column = d.line > 0 ? decimal(d.column) : "null";
    return "{\"file\":" + jsonUtf8String(file) + ",\"line\":" + line + ",\"column\":" + column +
           ",\"severity\":\"" + severityName(d.severity) + "\",\"kind\":" + jsonUtf8String(d.kind) +
           ",\"message\":" + jsonUtf8String(d.message) + "}";
}

} // namespace zam::cli
