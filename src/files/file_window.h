#pragma once

#include "files/message_boxes.h"
#include "machine/editor_access.h"

#include <QString>

class QWidget;

namespace zam {

// What the file procedures need of the main window.
class FileWindow {
public:
    virtual ~FileWindow() = default;
    // The program editor Text1: its whole text, to read and to set.
    virtual EditorAccess &editor() = 0;
    // The window caption.
    virtual void setCaption(const QString &caption) = 0;
    // The window's message boxes.
    virtual MessageBoxes &messageBoxes() = 0;
    // The parent of the dialogs and message boxes.
    virtual QWidget *dialogParent() = 0;
};

} // namespace zam
