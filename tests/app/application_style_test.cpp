// The application's style: the platform's, with the extension icons of the
// menu bar read only when asked for, so that making the window loads no
// image plugin.

#include "app/application_style.h"
#include "window/zam.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

namespace {

// Linux lists the files mapped into the process in /proc/self/maps, so a loaded plugin shows by
// its imageformats folder.
bool anImagePluginIsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage pictureOf(const QIcon &icon)
{
    // Images are compared because QImage equality goes by pixels; QIcon has no such comparison.
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

// Qt Test runs the slots in the order declared, and the plugin check must stay first: a plugin
// loaded by a later icon test could still be mapped.
class ApplicationStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Taken before the application's style is put in place; afterwards this call would ask the
        // new style for its name.
        platformStyle = QApplication::style()->name();
        zam::useApplicationStyle();
    }

    void theWindowIsMadeWithoutImagePlugins()
    {
        zam::Zam window;
        QVERIFY(!anImagePluginIsLoaded());
    }

    void theExtensionIconIsThePlatformStylesOwn()
    {
        zam::Zam window;
        const auto *extension =
            window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        // QVERIFY returns from the test on failure, so a null button is not used below.
        QVERIFY(extension != nullptr);
        const std::unique_ptr<QStyle> platform(QStyleFactory::create(platformStyle));
        const QIcon expected = platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton,
                                                      nullptr, window.menuBar());
        // Two empty icons would compare equal, so that case is ruled out first.
        QVERIFY(!extension->icon().isNull());
        QCOMPARE(extension->icon().availableSizes(), expected.availableSizes());
        QCOMPARE(pictureOf(extension->icon()), pictureOf(expected));
    }

    void otherIconsAreThePlatformStylesOwn()
    {
        const std::unique_ptr<QStyle> platform(QStyleFactory::create(platformStyle));
        QCOMPARE(pictureOf(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)),
                 pictureOf(platform->standardIcon(QStyle::SP_MessageBoxWarning)));
    }

private:
    QString platformStyle;
};

QTEST_MAIN(ApplicationStyleTest)
#include "application_style_test.moc"
