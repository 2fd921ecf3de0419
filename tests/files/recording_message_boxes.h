#pragma once

// Message boxes that show nothing: they record which box was asked for and
// answer the overwrite question as told.

#include "files/message_boxes.h"

#include <vector>

namespace zam::testing_support {

class RecordingMessageBoxes : public MessageBoxes {
public:
    enum class Box {
        Overwrite,
        SaveFailed,
        LoadFailed,
        NoPrinter,
        PrintFailed,
        PrintingUnavailable
    };

    bool confirmOverwrite() override
    {
        shown.push_back(Box::Overwrite);
        return answerYes;
    }
    void saveFailed() override { shown.push_back(Box::SaveFailed); }
    void loadFailed() override { shown.push_back(Box::LoadFailed); }
    void noPrinter() override { shown.push_back(Box::NoPrinter); }
    void printFailed() override { shown.push_back(Box::PrintFailed); }
    void printingUnavailable(const QString &reason) override
    {
        shown.push_back(Box::PrintingUnavailable);
        unavailableReasons.push_back(reason);
    }

    bool answerYes = false;
    std::vector<Box> shown;
    std::vector<QString> unavailableReasons;
};

} // namespace zam::testing_support
