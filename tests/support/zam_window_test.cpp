/*
 * QtTest calls init before each test function and cleanup after it, so z holds one fixture per
 * test.
 */
#include "zam_window_test.h"

#include <QTest>

namespace zam::testing_support {

void ZamWindowTest::newWindow()
{
    z = std::make_unique<ZamFixture>();
}

bool ZamWindowTest::openWindow()
{
    newWindow();
    return z->show();
}

void ZamWindowTest::closeWindow()
{
    z.reset();
}

void ZamWindowTest::init()
{
    // When this fails, QtTest skips the test function.
    QVERIFY(openWindow());
}

void ZamWindowTest::cleanup()
{
    closeWindow();
}

} // namespace zam::testing_support
