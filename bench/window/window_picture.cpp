// The window as the program first shows it, saved as a PNG file: the
// screen's picture where the window stands, once it has painted. On Qt's
// offscreen platform the screen is what the windows flushed, so that two
// builds' pictures can be compared pixel by pixel (start-up work moved or
// left out must not change a pixel).
//
// Usage: zam_bench_window_picture OUT.png

#include "app/application_setup.h"
#include "window/zam.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: zam_bench_window_picture OUT.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    // As main starts the window.
    zam::prepareApplication();
    zam::Zam window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();
    const QPixmap picture = window.screen()->grabWindow(
        0, window.x(), window.y(), window.frameGeometry().width(), window.frameGeometry().height());
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
