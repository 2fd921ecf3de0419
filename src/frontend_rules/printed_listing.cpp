/*
 * Passes editor lines through the machine's PrintLine to a callback.
 */
#include "frontend_rules/printed_listing.h"

namespace zam {

bool printListing(Machine &m, EditorAccess &editor, std::int32_t lineCount,
                  const std::function<bool(const Text &line)> &printLine)
{
    const std::int32_t last = lineCount - 1;
    for (std::int32_t i = 1; i <= last; ++i) {
        m.PrintLine = editor.fGetLine(i - 1);
        if (!printLine(m.PrintLine))
            return false;
    }
    return true;
}

} // namespace zam
