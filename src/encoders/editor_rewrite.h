#pragma once

// The test that tells both Tool commands when the text they build can grow no
// further in the editor.

#include <string_view>

namespace zam {

// Whether the editor keeps the same of built followed by anything as of built
// alone: what it keeps of a text depends on no more than its first 32000
// characters, and it keeps nothing from the first NUL on. lastPart is what was
// last appended to built: a NUL can only be there, the earlier parts having
// been tested already.
bool editorKeepsNoMore(std::string_view built, std::string_view lastPart);

} // namespace zam
