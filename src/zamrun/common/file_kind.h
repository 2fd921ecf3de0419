#pragma once

// What a file that is no program text is: a UTF-16 text or a word
// processor's document, which students save in place of a plain text.

#include <optional>
#include <string>
#include <string_view>

namespace zam::cli {

// What the file is and how to save it as a program, when its bytes are a
// UTF-16 text or a word processor's document (a ZIP archive, as .docx and
// .odt are; an old .doc; an RTF text); nothing otherwise.
std::optional<std::string> notPlainTextKind(std::string_view bytes);

} // namespace zam::cli
