#pragma once

// The base of the QtTest classes that drive the main window: every test
// function gets a window of its own, shown, which goes when it ends.

#include "support/zam_fixture.h"

#include <QObject>

#include <memory>

namespace zam::testing_support {

class ZamWindowTest : public QObject {
    Q_OBJECT
protected:
    // A new window in z, not shown.
    void newWindow();
    // A new window in z, shown; false when it could not be.
    [[nodiscard]] bool openWindow();
    void closeWindow();

    std::unique_ptr<ZamFixture> z;

private slots:
    // A test class with more to set up has an init of its own that calls
    // openWindow, and a cleanup that calls closeWindow.
    void init();
    void cleanup();
};

} // namespace zam::testing_support
