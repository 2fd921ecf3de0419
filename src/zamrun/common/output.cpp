/*
 * Makes text fit for its destination: JSON strings, or terminal output with control characters
 * replaced and optional colours. The tape functions split the cells around the head, pass each
 * part through printable and only then add the marks, as printable would replace the escape
 * characters of the colours too.
 */
#include "zamrun/common/output.h"

#include "charset/cp1252.h"
#include "machine/tape.h"

#include <cstdlib>
#include <unistd.h>

namespace zam::cli {

std::string jsonUtf8String(std::string_view utf8)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : utf8) {
        unsigned char c = codeOf(ch);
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
    out += '"';
    return out;
}

std::string jsonString(std::string_view bytes)
{
    return jsonUtf8String(utf8FromBytes(bytes));
}

std::string printable(std::string_view bytes)
{
    std::string out;
    for (char ch : bytes) {
        unsigned char c = codeOf(ch);
        // A code from 0x80 to 0x9f is replaced only when its code point is below 0xa0 as well, a
        // control character. The others there stand for ordinary characters, such as the euro sign
        // at 0x80.
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0 && codePointOfCode(c) < 0xa0))
            out += "\xEF\xBF\xBD";
        else
            out += utf8FromBytes(std::string_view(&ch, 1));
    }
    return out;
}

bool coloursWanted(int fd)
{
    const char *noColour = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set.
    if (noColour && *noColour)
        return false;
    return isatty(fd) == 1;
}

std::string Style::head(std::string_view cellUtf8) const
{
    if (!colour)
        return "[" + std::string(cellUtf8) + "]";
    return "\x1b[1;7m" + std::string(cellUtf8) + "\x1b[0m";
}

std::string Style::pass(std::string_view t) const
{
    return colour ? "\x1b[32m" + std::string(t) + "\x1b[0m" : std::string(t);
}

std::string Style::fail(std::string_view t) const
{
    return colour ? "\x1b[1;31m" + std::string(t) + "\x1b[0m" : std::string(t);
}

std::string tapeWithHead(std::string_view tape, std::int64_t head, std::string_view blank,
                         const Style &style)
{
    const char pad = blank.empty() ? ' ' : blank.front();
    Text cells(tape);
    std::int64_t at = head;
    if (at < 0) {
        // A head left of the tape: tape 11, head -2 and blank - give --11 with the head now at 0,
        // shown as [-]-11.
        cells.insert(0, static_cast<std::size_t>(-at), pad);
        at = 0;
    }
    if (static_cast<std::size_t>(at) >= cells.size())
        cells.resize(static_cast<std::size_t>(at) + 1, pad);
    const std::size_t h = static_cast<std::size_t>(at);
    return printable(std::string_view(cells).substr(0, h)) +
           style.head(printable(std::string_view(cells).substr(h, 1))) +
           printable(std::string_view(cells).substr(h + 1));
}

std::string viewWithHead(std::string_view view, const Style &style)
{
    // The view must reach at least to the head's cell, as substr throws when it starts past the
    // end.
    const auto head = static_cast<std::size_t>(kShownHeadCell);
    return printable(view.substr(0, head)) + style.head(printable(view.substr(head, 1))) +
           printable(view.substr(head + 1));
}

} // namespace zam::cli
