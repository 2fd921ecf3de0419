#include "app/application_identity.h"

#include "app/deferred_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace zam {
namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon in every size, read as the PNG pictures they are: no image
// plugin is asked whether it reads them.
QIcon readShippedIcon()
{
    QIcon icon;
    for (int size : kIconSizes) {
        QImageReader reader(QStringLiteral(":/icons/zam-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

void setApplicationIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral("Zam"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZAM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("zam"));
    // Read when first asked for: a window system that shows no icon (Qt's
    // offscreen platform) never has it read.
    QGuiApplication::setWindowIcon(deferredIcon(readShippedIcon));
}

} // namespace zam
