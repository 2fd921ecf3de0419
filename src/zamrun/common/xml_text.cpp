/*
 * Escapes text one char at a time, for element content and quoted attribute values alike. xmlText
 * and xmlHoldsWhole share isForbiddenControl, so the check is false exactly when xmlText would
 * replace something by "?".
 */
#include "zamrun/common/xml_text.h"

#include "machine/text.h"

#include <algorithm>

namespace zam::cli {
namespace {

bool isForbiddenControl(char ch)
{
    return codeOf(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r';
}

} // namespace

std::string xmlText(std::string_view utf8)
{
    std::string out;
    for (char ch : utf8) {
        switch (ch) {
        case '&':
            // The input is read once and out is never scanned again, so the ampersands of the
            // references are not escaped themselves.
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += isForbiddenControl(ch) ? '?' : ch;
        }
    }
    return out;
}

bool xmlHoldsWhole(std::string_view utf8)
{
    return std::none_of(utf8.begin(), utf8.end(), isForbiddenControl);
}

} // namespace zam::cli
