#pragma once

// Message boxes that show nothing: they record which box was asked for and
// answer the overwrite question as told.

#include "files/message_boxes.h"

#include <vector>

namespace zam::testing_support {

class RecordingMessageBoxes : public MessageBoxes {
public:
    enum class Box { Overwrite, SaveFailed, LoadFailed, NoPrinter, PrintFailed };

    bool confirmOverwrite() override
    {
        shown.push_back(Box::Overwrite);
        return answerYes;
    }
    void saveFailed() override { shown.push_back(Box::SaveFailed); }
    void loadFailed() override { shown.push_back(Box::LoadFailed); }
    void noPrinter() override { shown.push_back(Box::NoPrinter); }
    void printFailed() override { shown.push_back(Box::PrintFailed); }

    bool answerYes = false;
    std::vector<Box> shown;
};

} // namespace zam::testing_support
