#pragma once

// Where the Load and Save dialogs open. Installed, the program starts in its
// read-only data folder (so that Help finds help.zam there), which is the
// right place to pick an example from but not to save a program in.

#include <QString>

namespace zam {

// The folder of lastChosen, the file last chosen in either dialog; at first
// (lastChosen empty) the current directory.
QString loadStartFolder(const QString &lastChosen);

// The same folder when this user can write into it, otherwise the user's
// documents folder when there is one, else the home folder. No folder is
// made: a dialog the user cancels leaves nothing behind.
QString saveStartFolder(const QString &lastChosen);

} // namespace zam
