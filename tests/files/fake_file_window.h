#pragma once

// A main window without a window, for the file procedures: a machine record,
// an editor double that refreshes its line cache, a caption and recording
// message boxes.

#include "files/file_window.h"
#include "recording_message_boxes.h"
#include "support/fake_editor.h"
#include "support/start_caption.h"

namespace zam::testing_support {

class FakeFileWindow : public FileWindow {
public:
    FakeFileWindow() { startUp(machine); }

    EditorAccess &editor() override { return text1; }
    void setCaption(const QString &c) override
    {
        caption = c;
        ++captionSets;
    }
    MessageBoxes &messageBoxes() override { return boxes; }
    QWidget *dialogParent() override { return nullptr; }

    Machine machine;
    FakeEditor text1{&machine};
    QString caption = kStartCaption;
    int captionSets = 0;
    RecordingMessageBoxes boxes;
};

} // namespace zam::testing_support
