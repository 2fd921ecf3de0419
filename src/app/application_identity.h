#pragma once

namespace zam {

// What the desktop knows the running program by: its name and version, its
// icon in every size the package installs (so that the window and the task
// switcher never scale a small one up), and the name of its desktop entry,
// so that the desktop matches the window with the entry's name and icon.
// Called once the application object exists.
void setApplicationIdentity();

} // namespace zam
