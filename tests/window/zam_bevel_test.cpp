// The 3D borders of the buttons, the fields and the editor at the display
// scale the test is run at (CTest runs it at QT_SCALE_FACTOR 1, 1.5 and 2):
// in the drawn window each border is the 100 % border enlarged, each of its
// two lines as thick in device pixels as a design pixel is, with nothing of
// the window's black between the lines and the face.

#include "support/zam_window_test.h"
#include "window/design_units.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

#include <cmath>

using namespace zam;
using namespace zam::testing_support;

namespace {

// The colours of a border's lines, outer then inner, on each side.
struct BorderColours {
    QColor outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
};

const QColor kWhite(255, 255, 255), kLightGrey(202, 202, 202), kDarkGrey(128, 128, 128),
    kBlack(0, 0, 0);
const BorderColours kRaised{kWhite, kLightGrey, kBlack, kDarkGrey};
const BorderColours kSunken{kDarkGrey, kBlack, kWhite, kLightGrey};

// The device pixel where design pixel `design` of the window begins, as the
// painter rounds it at the window's scale.
int firstDevicePixel(int design, qreal scale)
{
    return static_cast<int>(std::floor(design * scale + 0.5));
}

} // namespace

class ZamBevelTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void theWindowIsAtTheScaleAsked()
    {
        QVERIFY(openWindow());
        const qreal asked = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
        QCOMPARE(z->window->devicePixelRatioF(), asked);
    }

    void eachBorderIsTheDesignBorderEnlarged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("sunken");
        QTest::newRow("Load Prog") << "Command1" << false << false;
        QTest::newRow("Load Prog pressed") << "Command1" << true << true;
        QTest::newRow("Default T") << "Command7" << false << false;
        QTest::newRow("Default U") << "Command8" << false << false;
        QTest::newRow("Qinit field") << "Text2" << false << true;
        QTest::newRow("Qend field, 23 high") << "Text3" << false << true;
        QTest::newRow("editor") << "Text1" << false << true;
    }

    // Along the middle of each side: the design's black outside, then the
    // border's outer and inner lines in their colours, and on the top and
    // left sides the control's inside after them (on the editor's right and
    // bottom its scroll bars, drawn at the finer resolution, lie there). At
    // every depth, each device pixel of that design pixel shows its colour.
    void eachBorderIsTheDesignBorderEnlarged()
    {
        QFETCH(QString, name);
        QFETCH(bool, pressed);
        QFETCH(bool, sunken);
        QVERIFY(openWindow());
        auto *control = z->window->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        if (pressed)
            qobject_cast<QPushButton *>(control)->setDown(true);

        const QImage drawn = z->window->grab().toImage();
        const qreal scale = drawn.devicePixelRatio();
        QImage design(z->window->size(), QImage::Format_RGB32);
        design.setDevicePixelRatio(1);
        z->window->render(&design);

        const QRect at(control->mapTo(z->window.get(), QPoint(0, 0)), control->size());
        const BorderColours c = sunken ? kSunken : kRaised;
        const QColor inside = design.pixelColor(at.center().x(), at.top() + 2);
        const struct {
            const char *side;
            QPoint edge, inward;
            QColor outer, inner;
            bool insideChecked;
        } sides[] = {
            {"left", {at.left(), at.center().y()}, {1, 0}, c.outerTopLeft, c.innerTopLeft, true},
            {"top", {at.center().x(), at.top()}, {0, 1}, c.outerTopLeft, c.innerTopLeft, true},
            {"right",
             {at.right(), at.center().y()},
             {-1, 0},
             c.outerBottomRight,
             c.innerBottomRight,
             false},
            {"bottom",
             {at.center().x(), at.bottom()},
             {0, -1},
             c.outerBottomRight,
             c.innerBottomRight,
             false},
        };
        // At 100 % the whole ring, corners included, is the desktop's own
        // 3D border as Qt's qDrawWinPanel draws it.
        QImage panel(at.size(), QImage::Format_RGB32);
        {
            QPainter painter(&panel);
            qDrawWinPanel(&painter, panel.rect(), threeDBorderColours(), sunken, nullptr);
        }
        for (int y = 0; y < at.height(); ++y)
            for (int x = 0; x < at.width(); ++x) {
                const bool inRing = x < kThreeDBorderWidth || y < kThreeDBorderWidth ||
                                    x >= at.width() - kThreeDBorderWidth ||
                                    y >= at.height() - kThreeDBorderWidth;
                if (inRing)
                    QVERIFY2(design.pixelColor(at.topLeft() + QPoint(x, y)) ==
                                 panel.pixelColor(x, y),
                             qPrintable(QStringLiteral("ring pixel %1, %2").arg(x).arg(y)));
            }

        for (const auto &s : sides) {
            const QColor expected[] = {kBlack, s.outer, s.inner, inside};
            const int deepest = s.insideChecked ? 2 : 1;
            for (int depth = -1; depth <= deepest; ++depth) {
                const QPoint p = s.edge + depth * s.inward;
                const QString where = QStringLiteral("%1 side, depth %2").arg(s.side).arg(depth);
                QVERIFY2(design.pixelColor(p) == expected[depth + 1], qPrintable(where));
                const QRect devicePixels(
                    QPoint(firstDevicePixel(p.x(), scale), firstDevicePixel(p.y(), scale)),
                    QPoint(firstDevicePixel(p.x() + 1, scale) - 1,
                           firstDevicePixel(p.y() + 1, scale) - 1));
                QVERIFY(!devicePixels.isEmpty());
                for (int y = devicePixels.top(); y <= devicePixels.bottom(); ++y)
                    for (int x = devicePixels.left(); x <= devicePixels.right(); ++x)
                        QVERIFY2(drawn.pixelColor(x, y) == expected[depth + 1],
                                 qPrintable(QStringLiteral("%1, device pixel %2, %3: %4")
                                                .arg(where)
                                                .arg(x)
                                                .arg(y)
                                                .arg(drawn.pixelColor(x, y).name())));
            }
        }
    }
};

QTEST_MAIN(ZamBevelTest)

#include "zam_bevel_test.moc"
