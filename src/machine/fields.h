#pragma once

#include "machine/text.h"

namespace zam {

// The three fields a run and "Load Type" read, in machine bytes: Qinit, the
// state a run starts in; Qend, the state it ends in; Blank, whose first
// character fills the fresh tape.
struct Fields {
    Text qinit;
    Text qend;
    Text blank;
};

// What the buttons fill the fields with: "Default T" (the window also opens
// with it) and "Default U".
inline const Fields kDefaultT{"001", "000", "-"};
inline const Fields kDefaultU{"000", "028", "-"};

} // namespace zam
