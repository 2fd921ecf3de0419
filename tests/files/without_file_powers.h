#pragma once

// Root passes every permission check, so a test of what permissions refuse
// would prove nothing as root (and CI runs as root). Such a test runs its
// body again in a child of this test binary, under setpriv, without root's
// powers over files: then the permission bits hold for root too.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <unistd.h>

namespace zam::testing_support {

inline constexpr char kChildMark[] = "ZAM_TEST_WITHOUT_FILE_POWERS";

// True when the current test has been run in such a child, its outcome
// already reported as this test's; false when the caller is to run the body
// itself (not root, or this is the child).
inline bool ranWithoutFilePowers()
{
    if (geteuid() != 0 || qEnvironmentVariableIsSet(kChildMark))
        return false;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(test->test_suite_name()) + '.' + QString::fromUtf8(test->name());
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildMark, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("setpriv", {"--bounding-set", "-dac_override,-dac_read_search,-fowner,-fsetid",
                            "--", self, "--gtest_filter=" + name});
    const bool finished = child.waitForFinished(30000);
    const QByteArray output = child.readAll();
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << output.toStdString();
    // A filter that matched nothing would pass without running anything.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    return true;
}

} // namespace zam::testing_support
