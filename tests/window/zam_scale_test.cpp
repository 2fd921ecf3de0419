// The window at a 200 % display scale: every control stands, in device
// pixels, at twice its place at 100 %, the window as drawn is twice as large,
// the fonts keep their sizes in points and are drawn at the finer resolution,
// and the tape cells' edges fall on whole device pixels with no blended
// colour between them.

#include "support/zam_window_test.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace zam;
using namespace zam::testing_support;

namespace {

constexpr int kScale = 2;

// A control and its place at 100 % in pixels of the client area (the text
// boxes' sunken frames are drawn in the desktop's colours, part of the
// control).
struct Placed {
    const char *name;
    QRect at;
};

// The controls that stand clear of their neighbours on the black background.
const Placed kFreeStanding[] = {
    {"Label1", {32, 136, 201, 17}},    {"Text1", {32, 160, 201, 241}},
    {"Command1", {288, 136, 105, 49}}, {"Command2", {288, 208, 105, 49}},
    {"Command4", {288, 280, 105, 49}}, {"Command5", {288, 352, 105, 49}},
    {"Label2", {488, 136, 65, 25}},    {"Text2", {568, 136, 129, 25}},
    {"Label3", {488, 192, 65, 25}},    {"Text3", {568, 192, 129, 23}},
    {"Label4", {488, 240, 65, 25}},    {"Text4", {568, 240, 129, 25}},
    {"Command7", {488, 280, 81, 33}},  {"Command8", {592, 280, 81, 33}},
    {"Label5", {480, 376, 241, 17}},
};

const QColor kBlack(Qt::black);

QRect timesScale(const QRect &r)
{
    return {r.x() * kScale, r.y() * kScale, r.width() * kScale, r.height() * kScale};
}

// The width in device pixels of a push button's raised border.
constexpr int kBorder = 2 * kScale;

// Height in pixels of the rows of image, inside the button's border, that
// hold ink: pixels at least half way from the face's colour towards black.
int inkHeight(const QImage &image, const QColor &face)
{
    const int faceLightness = face.lightness();
    int first = -1, last = -1;
    for (int y = kBorder; y < image.height() - kBorder; ++y)
        for (int x = kBorder; x < image.width() - kBorder; ++x)
            if (image.pixelColor(x, y).lightness() <= faceLightness / 2) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// True when image is a drawing at half its size with every pixel doubled:
// each even row and column repeated in the next.
bool isDoubledPixels(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p)
                return false;
        }
    return true;
}

} // namespace

class ZamScaleTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(openWindow());
        drawn = z->window->grab().toImage();
        clientOrigin = z->window->centralWidget()->mapTo(z->window.get(), QPoint(0, 0));
    }

    void theWindowIsDrawnAtTwiceItsSize()
    {
        QCOMPARE(z->window->devicePixelRatioF(), qreal(kScale));
        QCOMPARE(z->window->centralWidget()->size(), QSize(730, 413));
        QCOMPARE(drawn.size(), z->window->size() * kScale);
        QCOMPARE(drawn.devicePixelRatioF(), qreal(kScale));
    }

    void eachControlStandsAtTwiceItsPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("at");
        for (const Placed &p : kFreeStanding)
            QTest::newRow(p.name) << QString::fromLatin1(p.name) << p.at;
    }
    // Qt's own geometry, and where the control's drawing begins and ends in
    // the drawn window: twice as wide as at 100 %, its first and last device
    // pixels are its own; the window's black lies outside.
    void eachControlStandsAtTwiceItsPlace()
    {
        QFETCH(QString, name);
        QFETCH(QRect, at);
        auto *control = z->window->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        QWidget *client = z->window->centralWidget();
        const QRect logical(control->mapTo(client, QPoint(0, 0)), control->size());
        QCOMPARE(logical, at);

        const QRect outer = timesScale(at).translated(clientOrigin * kScale);
        const int midY = outer.center().y();
        const int midX = outer.center().x();
        const struct {
            const char *side;
            QPoint inside, outside;
        } edges[] = {
            {"left", {outer.left(), midY}, {outer.left() - 1, midY}},
            {"right", {outer.right(), midY}, {outer.right() + 1, midY}},
            {"top", {midX, outer.top()}, {midX, outer.top() - 1}},
            {"bottom", {midX, outer.bottom()}, {midX, outer.bottom() + 1}},
        };
        // The control's own drawing at its edges, some of which are black
        // (the 3D borders' outer shadow, the counter's background): the
        // drawn window shows it there, the two device pixels of its outer
        // line and the first of the line inside it, and black just outside.
        const QImage own = control->grab().toImage();
        QCOMPARE(own.size(), outer.size());
        for (const auto &e : edges) {
            const QPoint inward = QPoint(midX, midY) - e.inside;
            const QPoint step(inward.x() == 0 ? 0 : (inward.x() > 0 ? 1 : -1),
                              inward.y() == 0 ? 0 : (inward.y() > 0 ? 1 : -1));
            for (int depth = 0; depth <= kScale; ++depth) {
                const QPoint at = e.inside + depth * step;
                QVERIFY2(drawn.pixelColor(at) == own.pixelColor(at - outer.topLeft()), e.side);
            }
            QVERIFY2(drawn.pixelColor(e.outside) == kBlack, e.side);
        }
        // Not all black: the control is seen against the window.
        const bool seen = std::any_of(std::begin(edges), std::end(edges), [&](const auto &e) {
            return drawn.pixelColor(e.inside) != kBlack;
        });
        QVERIFY(seen || name == QLatin1String("Label5"));
    }

    // The cells touch one another: along the strip's middle row every device
    // pixel has one of the three cell colours, each change of colour falls
    // at twice a cell's edge, and the strip is exactly twice as high.
    void theTapeCellsAreSharpAtTwiceTheirPlace()
    {
        const QColor head(255, 0, 0), even(255, 0, 255), odd(192, 0, 192);
        const QPoint strip = (clientOrigin + QPoint(32, 16)) * kScale;
        // The buttons < and > cover the first and the last pixel column.
        const int stripWidth = (16 * 40 + 17 - 1) * kScale;
        const int y = strip.y() + 25; // the middle of 50 device rows
        QList<int> changes;
        for (int x = strip.x() + kScale; x < strip.x() + stripWidth; ++x) {
            const QColor c = drawn.pixelColor(x, y);
            QVERIFY2(c == head || c == even || c == odd, qPrintable(c.name()));
            if (x > strip.x() + kScale && c != drawn.pixelColor(x - 1, y))
                changes << (x - strip.x()) / kScale;
        }
        QList<int> edges;
        for (int i = 1; i < TapeView::kCells; ++i)
            edges << 16 * i; // cell i covers the last pixel of cell i-1
        QCOMPARE(changes, edges);
        const int x = strip.x() + 4 * kScale;
        QVERIFY(drawn.pixelColor(x, strip.y()) == even);
        QVERIFY(drawn.pixelColor(x, strip.y() + 25 * kScale - 1) == even);
        QVERIFY(drawn.pixelColor(x, strip.y() - 1) == kBlack);
        QVERIFY(drawn.pixelColor(x, strip.y() + 25 * kScale) == kBlack);
    }

    // A font keeps its size in points; its captions are drawn twice as tall
    // in device pixels as the font measures in the window's own pixels (the
    // measure rounds outwards, by up to a pixel on each side), and drawn at
    // the finer resolution, not as each pixel of a 100 % drawing doubled.
    void captionsAreDrawnAtTwiceTheirHeight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("points");
        QTest::newRow("Load Prog") << "Command1" << 12.0;
        QTest::newRow("Default T") << "Command7" << 9.75;
        QTest::newRow("<") << "Command3" << 13.5;
    }

    void captionsAreDrawnAtTwiceTheirHeight()
    {
        QFETCH(QString, name);
        QFETCH(qreal, points);
        QPushButton *button = z->button(name.toLatin1().constData());
        QCOMPARE(button->font().pointSizeF(), points);
        const QImage face = button->grab().toImage();
        QCOMPARE(face.size(), button->size() * kScale);
        const int measured =
            QFontMetrics(button->font()).tightBoundingRect(button->text()).height();
        const int ink = inkHeight(face, button->palette().color(QPalette::Button));
        QVERIFY2(std::abs(ink - measured * kScale) <= 2 * kScale,
                 qPrintable(QStringLiteral("ink %1, font %2").arg(ink).arg(measured)));
        QVERIFY(!isDoubledPixels(face));
    }

    // The counter's caption keeps its letters whole at the finer
    // resolution: as many rows of its red as where nothing cuts it.
    void theCounterShowsItsLettersWhole()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->click("Command2");
        auto *counter = z->window->findChild<QLabel *>(QStringLiteral("Label5"));
        QVERIFY(counter != nullptr);
        const QImage image = counter->grab().toImage();
        QImage whole(image.width(), 4 * image.height(), QImage::Format_RGB32);
        whole.setDevicePixelRatio(kScale);
        whole.fill(Qt::black);
        {
            QPainter painter(&whole);
            painter.setFont(counter->font());
            painter.setPen(counter->palette().color(QPalette::WindowText));
            painter.drawText(QPoint(0, QFontMetrics(counter->font()).ascent()), counter->text());
        }
        const auto [wholeTop, wholeBottom] = redRows(whole);
        const auto [top, bottom] = redRows(image);
        QVERIFY(top >= 0);
        QCOMPARE(bottom - top, wholeBottom - wholeTop);
    }

private:
    // The first and the last rows of image that hold pure red.
    static std::pair<int, int> redRows(const QImage &image)
    {
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).rgb() == QColor(Qt::red).rgb()) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }

    QImage drawn;
    QPoint clientOrigin;
};

int main(int argc, char *argv[])
{
    // Before the application exists: Qt reads the scale once, at start-up.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    ZamScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "zam_scale_test.moc"
