#pragma once

namespace zam {

// Makes the application's style the platform's own (as QApplication chose
// it, an override included) with one change: the menu bar's and tool bars'
// extension icons, which a window shows only when its menu bar is too narrow
// for its items, are read when first asked for, not when the bar is made.
// Reading them at once loads every image plugin to ask which reads the
// picture. Called once the application object exists, before any window.
void useApplicationStyle();

} // namespace zam
