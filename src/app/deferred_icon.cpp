/*
 * Wraps a callback in an icon engine that stands in for the icon the callback will return. The
 * first request for a picture, a size or the null check runs the callback; that request and later
 * ones are passed to the icon it gave.
 */
#include "app/deferred_icon.h"

#include <QIconEngine>

#include <utility>

namespace zam {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> read) : read_(std::move(read)) {}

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
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A copy made before the read takes the callback along and reads for itself; one made
    // afterwards starts with the icon already read.
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        // Clearing the callback marks the read as done and releases what it captured, such as the
        // style's pointers.
        if (read_) {
            icon_ = read_();
            read_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> read_; // empty once read
    QIcon icon_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> read)
{
    return QIcon(new DeferredIconEngine(std::move(read)));
}

} // namespace zam
