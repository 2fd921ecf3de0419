#include "window/zam.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zam"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/zam-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/zam-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);
    // Qt's own texts (dialog buttons, the file dialog) in Italian, like the
    // rest of the window, where the translation is installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    zam::Zam window;
    window.show();
    // The editor takes the keys from the start, also where no window manager
    // hands the new window the focus.
    window.activateWindow();
    return QApplication::exec();
}
