/*
 * Builds a program file's bytes and a window caption by appending.
 */
#include "frontend_rules/program_file.h"

namespace zam {

Text programFileBytes(std::string_view editorText)
{
    Text bytes;
    // The 2 is for the CR LF, so one allocation serves.
    bytes.reserve(editorText.size() + 2);
    bytes.append(editorText);
    bytes.append("\r\n");
    return bytes;
}

Text programCaption(std::string_view name)
{
    Text caption(kProgramCaptionPrefix);
    caption.append(name);
    return caption;
}

} // namespace zam
