#pragma once

// A printer that records what it is given, and fails where it is told to.

#include "files/printer.h"

#include <vector>

namespace zam::testing_support {

class RecordingPrinter : public Printer {
public:
    void setJobName(const QString &name) override { jobName = name; }
    Start beginJob() override
    {
        ++jobs;
        jobNameAtBegin = jobName;
        return start;
    }
    bool printLine(const Text &line) override
    {
        if (failAtLine == static_cast<int>(lines.size()))
            return false;
        lines.push_back(line);
        return true;
    }
    bool endDoc() override
    {
        ++ends;
        return !failAtEnd;
    }
    void abortJob() override { ++aborts; }

    Start start = Start::Ready;
    int failAtLine = -1; // 0-based number of the line that fails
    bool failAtEnd = false;

    QString jobName;
    QString jobNameAtBegin;
    std::vector<Text> lines;
    int jobs = 0;
    int ends = 0;
    int aborts = 0;
};

} // namespace zam::testing_support
