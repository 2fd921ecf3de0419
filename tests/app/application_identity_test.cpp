// What the desktop knows the program by: the window carries its icon in every
// size the package installs, and names the desktop entry it belongs to.

#include "app/application_identity.h"
#include "window/zam.h"

#include <QGuiApplication>
#include <QIcon>
#include <QtTest>

class ApplicationIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zam::setApplicationIdentity(); }

    void theDesktopEntryIsNamed()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("zam"));
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Zam"));
    }

    void theWindowCarriesEveryIconSize()
    {
        zam::Zam window;
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // Each size drawn as its own picture, not scaled from another.
        QCOMPARE(window.windowIcon().pixmap(QSize(256, 256)).size(), QSize(256, 256));
    }
};

QTEST_MAIN(ApplicationIdentityTest)
#include "application_identity_test.moc"
