/*
 * Sorts key presses into shortcuts, plain Enter and typed text by their modifiers, and can strip a
 * key event of its text.
 */
#include "window/typed_keys.h"

namespace zam {

bool makesAShortcut(Qt::KeyboardModifiers modifiers)
{
    // AltGr may arrive as its own modifier or as Ctrl+Alt; both type characters. Ctrl+Alt+Meta
    // still counts as a shortcut.
    if (modifiers & Qt::GroupSwitchModifier)
        return false;
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    return held != Qt::NoModifier && held != altGr;
}

bool isEnterKey(const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that is ignored along with Shift.
    const Qt::KeyboardModifiers others =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return enter && others == Qt::NoModifier;
}

QKeyEvent withoutText(const QKeyEvent &event)
{
    return QKeyEvent(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                     event.nativeVirtualKey(), event.nativeModifiers(), QString(),
                     event.isAutoRepeat(), static_cast<quint16>(event.count()), event.device());
}

} // namespace zam
