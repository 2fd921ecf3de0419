/*
 * Hands the program's identity to Qt through QGuiApplication's static setters, collecting the six
 * icon sizes from the embedded resources into one QIcon used for the windows.
 */
#include "app/application_identity.h"

#include <QGuiApplication>
#include <QIcon>

namespace zam {

void setApplicationIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral("Zam"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZAM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("zam"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zam-%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace zam
