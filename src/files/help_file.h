#pragma once

#include <QString>

namespace zam {

// Where Help finds the help text when the current directory has no
// help.zam: the copy installed with the program, in the data folder beside
// its binary's folder, else in the desktop's shared data folders. Empty when
// there is none.
QString installedHelpFile();

} // namespace zam
