// An icon read the first time anything asks for it, and then the icon read.

#include "app/deferred_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QtTest>

namespace {

// Gives each size its own colour, red for 16 and blue for 32, so that a pixel tells which picture
// was used.
QIcon squares()
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap picture(size, size);
        picture.fill(size == 16 ? Qt::red : Qt::blue);
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

class DeferredIconTest : public QObject {
    Q_OBJECT
private slots:
    void nothingIsReadUntilAsked()
    {
        int reads = 0;
        const QIcon icon = zam::deferredIcon([&reads] {
            ++reads;
            return squares();
        });
        // Copying must not count as asking: the counter is still 0 after it, and the first
        // question, put to the copy, brings it to 1.
        const QIcon copy = icon;
        QCOMPARE(reads, 0);
        QCOMPARE(copy.availableSizes(), squares().availableSizes());
        QCOMPARE(reads, 1);
    }

    void onceReadItIsTheIconRead()
    {
        int reads = 0;
        const QIcon icon = zam::deferredIcon([&reads] {
            ++reads;
            return squares();
        });
        const QIcon expected = squares();
        // 24 matches neither picture, so it also compares how the two icons choose and size a
        // picture between 16 and 32.
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(24, 24)}) {
            QCOMPARE(icon.actualSize(size), expected.actualSize(size));
            QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
        }
        QImage painted(32, 32, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        // The target is 32 by 32, so the blue picture is the one expected at its middle.
        icon.paint(&painter, painted.rect());
        painter.end();
        QCOMPARE(painted.pixelColor(16, 16), QColor(Qt::blue));
        QVERIFY(!icon.isNull());
        // Sizes, pixmaps, painting and the null check together cost one read.
        QCOMPARE(reads, 1);
    }

    void anEmptyReadIsANullIcon()
    {
        const QIcon icon = zam::deferredIcon([] { return QIcon(); });
        QVERIFY(icon.isNull());
        QVERIFY(icon.availableSizes().isEmpty());
    }
};

QTEST_MAIN(DeferredIconTest)
#include "deferred_icon_test.moc"
