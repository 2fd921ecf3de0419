#pragma once

namespace zam {

// What the window program does with the application object before it makes
// its window: the identity the desktop knows it by, its style, one thread
// for the painting Qt spreads over a pool, and Qt's own texts (dialog
// buttons, the file dialog) in Italian, like the rest of the window, where
// the translation is installed.
void prepareApplication();

} // namespace zam
