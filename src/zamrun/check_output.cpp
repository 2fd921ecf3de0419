/*
 * Formats a Diagnostic either as a line for people, with optional terminal colours, or as a JSON
 * object. Both forms come back without a line end, which is left to the caller.
 */
#include "zamrun/check_output.h"

namespace zam::cli {
namespace {

const char *severityName(Severity s)
{
    return s == Severity::Warning ? "warning" : "note";
}

// A line of 0 or less means the diagnostic has no position: "f:3:5:" becomes just "f:".
std::string place(const Diagnostic &d, std::string_view file)
{
    std::string p(file);
    if (d.line > 0)
        p += ":" + std::to_string(d.line) + ":" + std::to_string(d.column);
    return p + ":";
}

// UTF-8 text as a JSON string literal.
std::string jsonUtf8String(std::string_view utf8)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : utf8) {
        // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
        // character below.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace

std::string diagnosticAsText(const Diagnostic &d, std::string_view file, bool colour)
{
    const std::string severity = std::string(severityName(d.severity)) + ":";
    if (!colour)
        return place(d, file) + " " + severity + " " + d.message;
    const char *tint = d.severity == Severity::Warning ? "\x1b[1;35m" : "\x1b[1;36m";
    return "\x1b[1m" + place(d, file) + "\x1b[0m " + tint + severity + "\x1b[0m " + d.message;
}

std::string diagnosticAsJson(const Diagnostic &d, std::string_view file)
{
    const std::string line = d.line > 0 ? std::to_string(d.line) : "null";
    // Hangs on the line, not the column, so that both are numbers or both null.
    const std::string column = d.line > 0 ? std::to_string(d.column) : "null";
    return "{\"file\":" + jsonUtf8String(file) + ",\"line\":" + line + ",\"column\":" + column +
           ",\"severity\":\"" + severityName(d.severity) + "\",\"kind\":" + jsonUtf8String(d.kind) +
           ",\"message\":" + jsonUtf8String(d.message) + "}";
}

} // namespace zam::cli
