#pragma once

#include "machine/text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zam::cli {

// UTF-8 text as a JSON string literal (quotes included).
std::string jsonUtf8String(std::string_view utf8);
// Machine bytes as a JSON string literal (UTF-8, quotes included).
std::string jsonString(std::string_view bytes);

// Machine bytes as UTF-8 for a terminal: control characters shown as the
// replacement character, so that they cannot move the cursor.
std::string printable(std::string_view bytes);

// Colours only on a terminal and without NO_COLOR.
bool coloursWanted(int fd);

struct Style {
    bool colour = false;
    std::string head(std::string_view cellUtf8) const;
    std::string pass(std::string_view t) const;
    std::string fail(std::string_view t) const;
};

// The written part with the head's cell in brackets, padded with the
// blank's first character where the head stands outside it.
std::string tapeWithHead(std::string_view tape, std::int64_t head, std::string_view blank,
                         const Style &style);

// The 41 cells with the head's cell (20) marked.
std::string viewWithHead(std::string_view view, const Style &style);

} // namespace zam::cli
