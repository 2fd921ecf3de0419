// How the controls look against the black window, as the design draws them:
// push buttons in a raised two-pixel 3D border (sunken while pressed), text
// boxes in a sunken one, drawn in the desktop's colours within the size the
// design gives the control; the counter's counts shown whole or not at all;
// and the frameless window cannot be dragged so far that its menu bar leaves
// the screen.

#include "support/zam_window_test.h"
#include "window/counter_label.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include <utility>

using namespace zam;
using namespace zam::testing_support;

namespace {

// The colours of a two-pixel 3D border, from the outside in.
struct Bevel {
    QPalette::ColorRole outerTopLeft;
    QPalette::ColorRole innerTopLeft;
    QPalette::ColorRole innerBottomRight;
    QPalette::ColorRole outerBottomRight;
};

constexpr Bevel kRaised{QPalette::Light, QPalette::Midlight, QPalette::Dark, QPalette::Shadow};
constexpr Bevel kSunken{QPalette::Dark, QPalette::Shadow, QPalette::Midlight, QPalette::Light};

// The platform's colours, but for the darkest two: the original system's
// black outer shadow and its dark grey inside it.
QColor system(QPalette::ColorRole role)
{
    if (role == QPalette::Shadow)
        return Qt::black;
    if (role == QPalette::Dark)
        return QColor(128, 128, 128);
    return QGuiApplication::palette().color(QPalette::Active, role);
}

// The rows of image holding a pixel of colour ink: the first and the last.
std::pair<int, int> inkRows(const QImage &image, const QColor &ink)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == ink.rgb()) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// The two outer pixels of every side, at the middle of the side, and the
// first pixel inside them on the top and left sides.
QString bevelMismatch(const QImage &image, const Bevel &bevel, const QColor &inside)
{
    const int w = image.width();
    const int h = image.height();
    const struct {
        const char *where;
        QPoint at;
        QColor expected;
    } points[] = {
        {"left outer", {0, h / 2}, system(bevel.outerTopLeft)},
        {"left inner", {1, h / 2}, system(bevel.innerTopLeft)},
        {"top outer", {w / 2, 0}, system(bevel.outerTopLeft)},
        {"top inner", {w / 2, 1}, system(bevel.innerTopLeft)},
        {"right inner", {w - 2, h / 2}, system(bevel.innerBottomRight)},
        {"right outer", {w - 1, h / 2}, system(bevel.outerBottomRight)},
        {"bottom inner", {w / 2, h - 2}, system(bevel.innerBottomRight)},
        {"bottom outer", {w / 2, h - 1}, system(bevel.outerBottomRight)},
        {"inside, left", {2, 2}, inside},
        {"inside, top", {w / 2, 2}, inside},
    };
    for (const auto &p : points)
        if (image.pixelColor(p.at).rgb() != p.expected.rgb())
            return QStringLiteral("%1: %2, not %3")
                .arg(QLatin1String(p.where), image.pixelColor(p.at).name(), p.expected.name());
    return {};
}

} // namespace

class ZamLooksTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void buttonsHaveTheWholeRaisedBorder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("face");
        QTest::newRow("<") << "Command3" << QColor(0x00, 0x00, 0xC0);
        QTest::newRow("Load Prog") << "Command1" << QColor(0x00, 0xC0, 0xC0);
        QTest::newRow("Start Prog") << "Command2" << QColor(0x00, 0xC0, 0xC0);
        QTest::newRow("Default U") << "Command8" << QColor(0x00, 0x80, 0x80);
    }

    void buttonsHaveTheWholeRaisedBorder()
    {
        QFETCH(QString, name);
        QFETCH(QColor, face);
        QPushButton *button = z->button(name.toLatin1().constData());
        const QString raised = bevelMismatch(button->grab().toImage(), kRaised, face);
        QVERIFY2(raised.isEmpty(), qPrintable(raised));

        button->setDown(true);
        const QString sunken = bevelMismatch(button->grab().toImage(), kSunken, face);
        button->setDown(false);
        QVERIFY2(sunken.isEmpty(), qPrintable(sunken));
    }

    void textBoxesHaveASunkenBorderWithinTheirSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("design"); // pixels, in the client area
        QTest::newRow("editor") << "Text1" << QRect(32, 160, 201, 241);
        QTest::newRow("Qinit") << "Text2" << QRect(568, 136, 129, 25);
        QTest::newRow("Qend") << "Text3" << QRect(568, 192, 129, 23);
        QTest::newRow("Blank") << "Text4" << QRect(568, 240, 129, 25);
    }

    void textBoxesHaveASunkenBorderWithinTheirSize()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        auto *box = z->window->findChild<QWidget *>(name);
        QVERIFY(box != nullptr);
        QCOMPARE(QRect(box->mapTo(z->window->centralWidget(), QPoint(0, 0)), box->size()), design);
        const QImage image = box->grab().toImage();
        const QString mismatch = bevelMismatch(image, kSunken, QColor(Qt::blue));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The blue area reaches the border on every side a scroll bar leaves
        // free.
        if (qobject_cast<QPlainTextEdit *>(box) == nullptr)
            QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::blue));
    }

    // The counter stands on the window frame colour, black.
    void theCounterIsOnTheWindowFrameColour()
    {
        auto *counter = z->window->findChild<QLabel *>(QStringLiteral("Label5"));
        QVERIFY(counter != nullptr);
        const QImage image = counter->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(image.width() - 1, 0), QColor(Qt::black));
    }

    // The counter's caption shows its letters whole within the label's
    // place and size.
    void theCounterShowsItsLettersWhole()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->click("Command2");
        auto *counter = z->window->findChild<QLabel *>(QStringLiteral("Label5"));
        QVERIFY(counter != nullptr);
        QCOMPARE(QRect(counter->mapTo(z->window->centralWidget(), QPoint(0, 0)), counter->size()),
                 QRect(480, 376, 241, 17));
        QPalette black = counter->palette();
        black.setColor(QPalette::Window, Qt::black);
        counter->setPalette(black);
        const QImage image = counter->grab().toImage();

        // The same caption drawn where nothing cuts it, in the same font.
        QImage whole(image.width(), 4 * image.height(), QImage::Format_RGB32);
        whole.fill(Qt::black);
        {
            QPainter painter(&whole);
            painter.setFont(counter->font());
            painter.setPen(counter->palette().color(QPalette::WindowText));
            painter.drawText(QPoint(0, QFontMetrics(counter->font()).ascent()), counter->text());
        }
        const QColor red(Qt::red);
        const auto [wholeTop, wholeBottom] = inkRows(whole, red);
        const auto [top, bottom] = inkRows(image, red);
        QVERIFY(top >= 0);
        QCOMPARE(bottom - top, wholeBottom - wholeTop);
    }

    // After several runs the caption is wider than the label: as a label
    // that wraps its words at blanks, it shows on its first line the words
    // that fit the label's width, whole, and nothing of the next one, which
    // goes on a line below, hidden.
    void theCounterHidesWholeTheCountsThatDoNotFit_data()
    {
        QTest::addColumn<QString>("caption");
        // Whether the label is made exactly as wide as the whole caption.
        QTest::addColumn<bool>("exactly");
        QTest::newRow("one run") << "N°Transizioni: 6" << false;
        QTest::newRow("four runs") << "N°Transizioni: 6 32767 32767 32767" << false;
        QTest::newRow("twelve short runs") << "N°Transizioni: 6 6 6 6 6 6 6 6 6 6 6 6" << false;
        QTest::newRow("the caption at start-up") << "N° Transizioni:" << false;
        QTest::newRow("exactly as wide as the label") << "N°Transizioni: 6 6" << true;
    }

    void theCounterHidesWholeTheCountsThatDoNotFit()
    {
        QFETCH(QString, caption);
        QFETCH(bool, exactly);
        auto *counter = z->window->findChild<CounterLabel *>(QStringLiteral("Label5"));
        QVERIFY(counter != nullptr);
        counter->setText(caption);
        if (exactly)
            counter->resize(QFontMetrics(counter->font()).horizontalAdvance(caption) +
                                counter->width() - counter->contentsRect().width(),
                            counter->height());
        const QImage image = counter->grab().toImage().convertToFormat(QImage::Format_RGB32);

        // The caption's words up to each blank, and the whole caption.
        QStringList beginnings;
        for (qsizetype i = 0; i <= caption.size(); ++i)
            if (i == caption.size() || caption[i] == QLatin1Char(' '))
                beginnings << caption.left(i);
        QString shown;
        QString next;
        for (qsizetype i = 0; i < beginnings.size(); ++i)
            if (image == drawnAsTheCounter(*counter, beginnings[i], image)) {
                shown = beginnings[i];
                next = i + 1 < beginnings.size() ? beginnings[i + 1] : QString();
            }
        QVERIFY2(!shown.isEmpty(), "the label shows no run of whole words");
        const QFontMetrics metrics(counter->font());
        const int room = counter->contentsRect().width();
        QVERIFY2(metrics.horizontalAdvance(shown) <= room, qPrintable(shown));
        QVERIFY2(next.isEmpty() || metrics.horizontalAdvance(next) > room, qPrintable(next));
        QVERIFY(!exactly || shown == caption);
    }

    // Where the editor's two scroll bars meet, a square of the button face
    // colour.
    void theScrollBarsCornerIsTheButtonFace()
    {
        auto *editor = z->window->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QVERIFY(editor != nullptr);
        const QImage image = editor->grab().toImage();
        const int bar = editor->verticalScrollBar()->width();
        QCOMPARE(image.pixelColor(image.width() - 2 - bar / 2, image.height() - 2 - bar / 2),
                 system(QPalette::Button));
    }

    void draggingKeepsTheMenuBarOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::newRow("up and left") << QPoint(-5000, -5000);
        QTest::newRow("down and right") << QPoint(5000, 5000);
        QTest::newRow("up") << QPoint(0, -5000);
        QTest::newRow("down") << QPoint(0, 5000);
    }

    void draggingKeepsTheMenuBarOnTheScreen()
    {
        QFETCH(QPoint, by);
        Zam *window = z->window.get();
        const QRect screen = window->screen()->availableGeometry();
        const QPoint grip = window->centralWidget()->mapToGlobal(QPoint(700, 100));
        drag(grip, grip + by);

        const QMenuBar *bar = window->findChild<QMenuBar *>();
        const QRect items(
            bar->mapToGlobal(QPoint(0, 0)),
            QSize(bar->actionGeometry(bar->actions().last()).right() + 1, bar->height()));
        QVERIFY2(screen.contains(items),
                 qPrintable(QStringLiteral("menu items at %1,%2").arg(items.x()).arg(items.y())));
    }

    void aDragWithinTheScreenIsNotHeldBack()
    {
        Zam *window = z->window.get();
        window->move(window->screen()->availableGeometry().topLeft() + QPoint(10, 10));
        const QPoint before = window->pos();
        const QPoint grip = window->centralWidget()->mapToGlobal(QPoint(700, 100));
        drag(grip, grip + QPoint(-10, -10));
        QCOMPARE(window->pos(), before - QPoint(10, 10));
    }

private:
    // text drawn as the counter draws its caption, on black, in an image
    // like `like`.
    static QImage drawnAsTheCounter(const CounterLabel &counter, const QString &text,
                                    const QImage &like)
    {
        QImage drawn(like.size(), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(like.devicePixelRatio());
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        painter.setFont(counter.font());
        painter.setPen(counter.palette().color(QPalette::WindowText));
        painter.drawText(QPoint(0, counter.baseline()), text);
        return drawn;
    }

    // A left-button drag of the window's background, as the window system
    // delivers it.
    void drag(QPoint from, QPoint to)
    {
        Zam *window = z->window.get();
        QMouseEvent press(QEvent::MouseButtonPress, window->mapFromGlobal(from), from,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(to), to, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, window->mapFromGlobal(to), to,
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    }
};

QTEST_MAIN(ZamLooksTest)
#include "zam_looks_test.moc"
