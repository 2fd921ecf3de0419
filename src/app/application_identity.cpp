#include "app/application_identity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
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

// The shipped icon, read the first time anything asks for its pictures or
// sizes: a window system that shows no icon (Qt's offscreen platform) never
// has them read, and the others get the same pictures.
class ShippedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ShippedIconEngine"); }
    QIconEngine *clone() const override { return new ShippedIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (icon_.isNull())
            icon_ = readShippedIcon();
        return icon_;
    }

    QIcon icon_;
};

} // namespace

void setApplicationIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral("Zam"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZAM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("zam"));
    QGuiApplication::setWindowIcon(QIcon(new ShippedIconEngine));
}

} // namespace zam
