/*
 * Recognises common document formats by their first bytes and words an explanation for the user.
 */
#include "zamrun/common/file_kind.h"

#include "zamrun/common/utf16_text.h"

namespace zam::cli {

std::optional<std::string> notPlainTextKind(std::string_view bytes)
{
    constexpr const char *save = ": save the program as plain text (Windows-1252) and load that";
    if (looksUtf16(bytes))
        return std::string("UTF-16 text, where the loader reads each byte as a Windows-1252 "
                           "character and stops at the first NUL") +
               save;
    // substr gives a shorter view when the file has fewer bytes, which then compares unequal, so
    // short and empty input needs no check of its own.
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4))
        return std::string("a ZIP archive, as a word processor's document (.docx, .odt) is") + save;
    if (bytes.substr(0, 8) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
        return std::string("a word processor's document (.doc)") + save;
    if (bytes.substr(0, 5) == "{\\rtf")
        return std::string("a word processor's RTF document, its lines wrapped in formatting") +
               save;
    // Says only that no listed format matched, not that the bytes are a program.
    return std::nullopt;
}

} // namespace zam::cli
