#pragma once

#include <QKeyEvent>

namespace zam {

// True when a key pressed with these modifiers makes a shortcut rather than
// typing its character, as on the original window system: Alt, Ctrl or the
// Windows key held. AltGr types what the layout puts on its keys (on an
// Italian keyboard AltGr+è is "["); it arrives as Ctrl+Alt or with the
// group switch.
bool makesAShortcut(Qt::KeyboardModifiers modifiers);

// True for Return or the keypad's Enter, alone or with Shift.
bool isEnterKey(const QKeyEvent &event);

// The key press as it stands but without its text: a text box still finds
// its shortcuts (copy, paste, undo...) in it, and types nothing.
QKeyEvent withoutText(const QKeyEvent &event);

} // namespace zam
