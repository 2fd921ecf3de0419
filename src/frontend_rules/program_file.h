#pragma once

// A program file and the window caption it gives: the editor's text as bytes
// of the machine's single-byte character set, its lines ended by CR LF.

#include "machine/text.h"

#include <string_view>

namespace zam {

// The window's caption from start-up until a file is loaded.
inline constexpr std::string_view kStartCaption = "Macchina Universale di TURING di Orvendal";
// What a loaded file's name follows in the caption.
inline constexpr std::string_view kProgramCaptionPrefix = "File del programma: ";

// The bytes Save writes for an editor text: the text, then one more CR LF.
Text programFileBytes(std::string_view editorText);

// The caption after a load of the file named `name`, as it was passed.
Text programCaption(std::string_view name);

} // namespace zam
