// What the window program sets up before its window: here, that painting
// the window starts no more than one of the global pool's threads.

#include "app/application_setup.h"
#include "window/zam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The threads of this process that QThreadPool started, by the name it
// gives them.
int pooledThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
}

} // namespace

class ApplicationSetupTest : public QObject {
    Q_OBJECT
private slots:
    void paintingTheWindowStartsAtMostOnePooledThread()
    {
        zam::prepareApplication();
        zam::Zam window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Painted whole again into a picture: fills of the client area,
        // the editor and its scroll bar, each over 96 lines.
        QVERIFY(!window.grab().isNull());
        QVERIFY2(pooledThreads() <= 1, QByteArray::number(pooledThreads()).constData());
    }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
