// The main window right after start-up: texts, record, layout, colours,
// fonts, menus, tab order, accessible names, and moving the frameless window.

#include "support/start_caption.h"
#include "support/zam_window_test.h"
#include "window/fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace zam;
using namespace zam::testing_support;

namespace {

// True when two colours differ by at most tolerance in every channel.
bool near(QColor a, QColor b, int tolerance)
{
    // Both ends are included: with a tolerance of 2, a channel of 192 matches 190 to 194. Alpha is
    // not compared, so two colours that differ in opacity alone count as near.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Keeps the order of the actions, so a comparison with a list of captions fails on a moved item as
// well as on a missing or renamed one. An ampersand in a text is passed on as it stands.
QStringList captionsOf(const QList<QAction *> &actions)
{
    QStringList captions;
    for (const QAction *a : actions)
        captions << a->text();
    return captions;
}

// A control by its name and the text it carries: a caption or an accessible
// name.
struct ControlText {
    // The tests read these strings as Latin-1, so a text with other characters needs a QString
    // literal instead.
    const char *control;
    const char *text;
};

// Where a control stands in the design, in twips: left, top, width, height.
struct ControlPlace {
    const char *control;
    // Four plain numbers held in a QRect, not pixels: the test divides them by 15. Keep them
    // multiples of 15, or the integer division drops the rest.
    QRect twips;
};

// The menu's one string serves twice, as the object name to find it by and as the title it must
// show. The items are in the order they are listed in the menu.
struct MenuItems {
    const char *menu;
    QStringList items;
};

} // namespace

// Qt Test calls the private slots in the order they are declared, and runs a test once per row
// when a slot of the same name ending in _data fills a table. The tests below rely on z and its
// window being there already; this class does not create them.
class ZamStartUpTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void showsTheStartUpTexts()
    {
        QCOMPARE(z->window->windowTitle(), kStartCaption);
        QCOMPARE(z->editor()->toPlainText(), QString());
        QCOMPARE(z->field("Text2")->text(), QStringLiteral("001"));
        QCOMPARE(z->field("Text3")->text(), QStringLiteral("000"));
        QCOMPARE(z->field("Text4")->text(), QStringLiteral("-"));
        // The space after "N°" belongs to the start-up text. After a run the counter reads
        // "N°Transizioni: 1", without it, so the two forms must not be merged.
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni:"));
        // "Start Prog" is what Command2 says before any tape is loaded; "Load Type" changes it to
        // "Start".
        const ControlText captions[] = {{"Command1", "Load Prog"}, {"Command2", "Start Prog"},
                                        {"Command3", "<"},         {"Command4", "Clear Type"},
                                        {"Command5", "Load Type"}, {"Command6", ">"},
                                        {"Command7", "Default T"}, {"Command8", "Default U"}};
        for (const ControlText &c : captions)
            QCOMPARE(z->button(c.control)->text(), QString::fromLatin1(c.text));
        // The spaces before and after are part of the caption and are compared too.
        QCOMPARE(z->label("Label1")->text(), QStringLiteral("  Immetti istruzioni macchina qui "));
        QCOMPARE(z->label("Label2")->text(), QStringLiteral("  Qinit"));
        QCOMPARE(z->label("Label3")->text(), QStringLiteral("  Qend"));
        QCOMPARE(z->label("Label4")->text(), QStringLiteral("  Blank"));
        for (int i = 0; i < TapeView::kCells; ++i)
            QCOMPARE(z->cellText(i), QString());
    }

    void theLoadEventGaveTheRecordItsFirstValues()
    {
        const Machine &m = z->machine();
        // QCOMPARE wants both sides of one type, hence the cast. Position 5000 lies under cell 20:
        // cell 0 shows position 4980, and 4980 + 20 = 5000.
        QCOMPARE(m.HeadPos, std::int16_t(5000));
        QVERIFY(!m.Running);
        QCOMPARE(m.RunToggle, kFalse16);
        // A sample of the symbol table, which is indexed by character code: 65 is the code of "A".
        QCOMPARE(m.Symbols[65], Text("A"));
        QCOMPARE(m.StepDelay, 0);
        // No field handler has run yet.
        QCOMPARE(m.Qend, Text());
        // The window already shows "000" and "-" in these fields while the record still holds
        // empty texts. Start-up code that set off a field's handler would make this fail.
        QCOMPARE(m.Blank, Text());
        QVERIFY(m.Tape.empty());
    }

    void theEditorHasTheFocus()
    {
        // A window becomes active some time after it is shown, and until then the application may
        // have no focus widget at all.
        QVERIFY(QTest::qWaitForWindowActive(z->window.get()));
        QCOMPARE(QApplication::focusWidget(), z->editor());
    }

    void isAFramelessFixedToolWindow()
    {
        const Qt::WindowFlags flags = z->window->windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        // The type is compared as a whole because it is a value of several bits within the flags:
        // Qt::SplashScreen contains all the bits of Qt::Tool, so testing the flag would accept
        // both.
        QCOMPARE(z->window->windowType(), Qt::Tool);
        // Equal limits are what make the size fixed.
        QCOMPARE(z->window->minimumSize(), z->window->maximumSize());
        QWidget *client = z->window->centralWidget();
        QCOMPARE(client->size(), QSize(730, 413));
        // The height is the menu bar and the client area with nothing between or below them, so a
        // status bar or an extra margin would show up here.
        QCOMPARE(z->window->height(), z->window->menuBar()->height() + 413);
        QCOMPARE(client->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void controlsStandWhereTheDesignPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips"); // left, top, width, height
        // The cells are sampled at both ends and in the middle. They stand 240 twips apart, so
        // cell 20 is at 480 + 20 * 240 = 5280; being 255 wide, each of them reaches one pixel into
        // the place of the next.
        const ControlPlace design[] = {
            {"Command3", {240, 240, 255, 375}},    {"Command6", {10320, 240, 255, 375}},
            {"Label1", {480, 2040, 3015, 255}},    {"Text1", {480, 2400, 3015, 3615}},
            {"Command1", {4320, 2040, 1575, 735}}, {"Command2", {4320, 3120, 1575, 735}},
            {"Command4", {4320, 4200, 1575, 735}}, {"Command5", {4320, 5280, 1575, 735}},
            {"Label2", {7320, 2040, 975, 375}},    {"Text2", {8520, 2040, 1935, 375}},
            {"Label3", {7320, 2880, 975, 375}},    {"Text3", {8520, 2880, 1935, 345}},
            {"Label4", {7320, 3600, 975, 375}},    {"Text4", {8520, 3600, 1935, 375}},
            {"Command7", {7320, 4200, 1215, 495}}, {"Command8", {8880, 4200, 1215, 495}},
            {"Label5", {7200, 5640, 3615, 255}},   {"cell(0)", {480, 240, 255, 375}},
            {"cell(20)", {5280, 240, 255, 375}},   {"cell(40)", {10080, 240, 255, 375}},
        };
        for (const ControlPlace &c : design)
            QTest::newRow(c.control) << QString::fromLatin1(c.control) << c.twips;
    }

    void controlsStandWhereTheDesignPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        auto *control = z->window->findChild<QWidget *>(name);
        QVERIFY(control != nullptr);
        QWidget *client = z->window->centralWidget();
        // Mapped to the client area instead of taken from pos(), which is relative to the direct
        // parent and would be wrong for a control nested in another widget.
        const QRect inClient(control->mapTo(client, QPoint(0, 0)), control->size());
        // Fifteen twips make one pixel at 96 dots per inch. Command1's {4320, 2040, 1575, 735}
        // becomes {288, 136, 105, 49}.
        QCOMPARE(inClient,
                 QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    }

    void buttonFacesShowTheirColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("<") << "Command3" << QColor(0x00, 0x00, 0xC0);
        QTest::newRow(">") << "Command6" << QColor(0x00, 0x00, 0xC0);
        QTest::newRow("Load Prog") << "Command1" << QColor(0x00, 0xC0, 0xC0);
        QTest::newRow("Load Type") << "Command5" << QColor(0x00, 0xC0, 0xC0);
        QTest::newRow("Default T") << "Command7" << QColor(0x00, 0x80, 0x80);
    }

    void buttonFacesShowTheirColours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QPushButton *button = z->button(name.toLatin1().constData());
        // The button is painted into an image of its own, so other windows on the screen cannot
        // affect the pixels read.
        const QImage face = button->grab().toImage();
        // A point of the face clear of the caption and the border.
        const QPoint point(face.width() / 2, face.height() - 5);
        QVERIFY2(near(face.pixelColor(point), colour, 2),
                 qPrintable(face.pixelColor(point).name()));
    }

    void theFocusedButtonShowsAFrameInsideItsFace()
    {
        // A widget in an inactive window does not have the focus even after setFocus(), so the
        // check of hasFocus() below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(z->window.get()));
        QPushButton *button = z->button("Command1");
        const QColor face(0x00, 0xC0, 0xC0);
        // Pixels of the row the dotted frame runs along, clear of the caption.
        auto rowDiffers = [&] {
            // Grabbed anew at each call, so the second call sees the button as it looks with the
            // focus.
            const QImage image = button->grab().toImage();
            // Eight pixels are left out at each end to keep the button's border out of the
            // comparison, which is exact: a single pixel unlike the face counts as the frame.
            for (int x = 8; x < image.width() - 8; ++x)
                if (image.pixelColor(x, 4) != face)
                    return true;
            return false;
        };
        // The row must be plain first; otherwise a difference found later would not prove that the
        // focus caused it.
        QVERIFY(!rowDiffers());
        button->setFocus();
        QVERIFY(button->hasFocus());
        QVERIFY(rowDiffers());
    }

    void labelsAndFieldsHaveTheirColours()
    {
        QCOMPARE(z->label("Label1")->palette().color(QPalette::Window), QColor(0x00, 0xC0, 0xC0));
        QCOMPARE(z->label("Label2")->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
        QCOMPARE(z->label("Label5")->palette().color(QPalette::WindowText), QColor(Qt::red));
        for (const char *name : {"Text2", "Text3", "Text4"}) {
            // Text fields take their background and letters from Base and Text, while the labels
            // above use Window and WindowText.
            QCOMPARE(z->field(name)->palette().color(QPalette::Base), QColor(Qt::blue));
            QCOMPARE(z->field(name)->palette().color(QPalette::Text), QColor(Qt::green));
        }
        // The palette says which colour is asked for; a pixel near the label's lower right corner
        // shows that it is really painted.
        const QImage label = z->label("Label1")->grab().toImage();
        QCOMPARE(label.pixelColor(label.width() - 2, label.height() - 2), QColor(0x00, 0xC0, 0xC0));
    }

    void fontsAreTheInstalledLookAlikes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<int>("weight");
        // The weights are on Qt's scale from 1 to 1000, where 700 is bold and 600 is demi-bold.
        // The sizes must stay floating-point literals, as the column holds qreal.
        QTest::newRow("editor") << "Text1"
                                << "Liberation Sans" << 8.25 << 700;
        QTest::newRow("caption") << "Label1"
                                 << "Liberation Sans" << 8.25 << 700;
        QTest::newRow("<") << "Command3"
                           << "Liberation Sans" << 13.5 << 700;
        QTest::newRow("Load Prog") << "Command1"
                                   << "Liberation Sans" << 12.0 << 700;
        QTest::newRow("Qend") << "Text3"
                              << "Liberation Sans" << 12.0 << 700;
        QTest::newRow("Default U") << "Command8"
                                   << "Liberation Sans" << 9.75 << 700;
        QTest::newRow("counter") << "Label5"
                                 << "URW Bookman" << 12.0 << 600;
    }

    void fontsAreTheInstalledLookAlikes()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(int, weight);
        // This is the font as requested. What the system matched to it is known to QFontInfo, so
        // the family is read from there and the size and weight from here.
        const QFont font = z->window->findChild<QWidget *>(name)->font();
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.weight(), weight);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        // The family as matched, without the foundry Qt adds when several have it.
        QCOMPARE(QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0), family);
    }

    void installedFamilyIsTheFamilyOrItsFirstInstalledLookAlike_data()
    {
        // Substitutions belong to the whole application and outlast this test, so the invented
        // family names keep them away from real ones. The first look-alike is not installed and
        // the next two are candidates: the answer "DejaVu Sans" shows that the list's order
        // decides.
        QFont::insertSubstitutions(QStringLiteral("Zam Missing Design"),
                                   {QStringLiteral("Zam Missing Look-alike"),
                                    QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("Liberation Sans")});
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("drawnIn");
        QTest::newRow("installed") << "Liberation Sans"
                                   << "Liberation Sans";
        QTest::newRow("controls") << kSansSerif << "Liberation Sans";
        QTest::newRow("counter") << kBookman << "URW Bookman";
        QTest::newRow("first look-alike missing") << "Zam Missing Design"
                                                  << "DejaVu Sans";
        // With neither the family nor a look-alike to be found, the name asked for comes back
        // unchanged, not empty.
        QTest::newRow("nothing installed") << "Zam Missing Look-alike"
                                           << "Zam Missing Look-alike";
    }

    void installedFamilyIsTheFamilyOrItsFirstInstalledLookAlike()
    {
        QFETCH(QString, family);
        QFETCH(QString, drawnIn);
        QCOMPARE(installedFamily(family), drawnIn);
    }

    void installedFamilyFollowsAFontAddedAfterItsFirstAnswer()
    {
        // The test needs a real font file to alter. On a system that keeps it elsewhere the test
        // is skipped, not failed.
        QFile installed(
            QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"));
        if (!installed.open(QIODevice::ReadOnly))
            QSKIP("Liberation Sans Bold is not installed where Debian puts it");
        // The same font under a family of its own: its names rewritten in
        // the name table, a name as long as the one it replaces.
        QByteArray font = installed.readAll();
        const QString from = QStringLiteral("Liberation Sans");
        // Both names have 15 characters. The font's tables refer to the names by offset and
        // length, so a longer or shorter one would shift the data behind it and spoil the file.
        const QString to = QStringLiteral("Zam Fresh Fonts");
        font.replace(from.toLatin1(), to.toLatin1());
        // Font files store names both in one-byte encodings and in UTF-16 with the high byte
        // first, so "Z" is also found as the bytes 00 5A. The two replacements cannot disturb each
        // other, as the one-byte name has no zero bytes between its letters.
        const auto utf16BigEndian = [](const QString &text) {
            QByteArray bytes;
            for (QChar c : text)
                bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
            return bytes;
        };
        font.replace(utf16BigEndian(from), utf16BigEndian(to));
        QFont::insertSubstitutions(QStringLiteral("Zam Late Design"),
                                   {to, QStringLiteral("DejaVu Sans")});

        // Asked before the font exists, so that an answer remembered from this call would be
        // caught by the next comparison.
        QCOMPARE(installedFamily(QStringLiteral("Zam Late Design")), QStringLiteral("DejaVu Sans"));
        const int added = QFontDatabase::addApplicationFontFromData(font);
        QVERIFY(added >= 0);
        // The new family stands before "DejaVu Sans" in the list, so it must win as soon as it is
        // installed.
        QCOMPARE(installedFamily(QStringLiteral("Zam Late Design")), to);
        // Removing the font checks the way back too, and leaves the font database as the other
        // tests expect it.
        QVERIFY(QFontDatabase::removeApplicationFont(added));
        QCOMPARE(installedFamily(QStringLiteral("Zam Late Design")), QStringLiteral("DejaVu Sans"));
    }

    void menusHaveTheirItemsWithoutShortcuts()
    {
        QMenuBar *bar = z->window->menuBar();
        QCOMPARE(captionsOf(bar->actions()), (QStringList{"File", "Opzioni", "Tool", "Help"}));
        const MenuItems menus[] = {{"File", {"Load", "Save", "PrintP"}},
                                   {"Opzioni", {"Lento", "Veloce", "New", "End"}},
                                   {"Tool", {"ConvertiP", "Convertib"}}};
        for (const MenuItems &m : menus) {
            auto *menu = z->window->findChild<QMenu *>(QLatin1String(m.menu));
            QVERIFY(menu != nullptr);
            QCOMPARE(menu->title(), QString::fromLatin1(m.menu));
            QCOMPARE(captionsOf(menu->actions()), m.items);
        }
        // "Help" sits on the bar as a plain action with no menu behind it, which is why it is not
        // in the table above.
        QAction *help = z->item("Help");
        QCOMPARE(help->menu(), nullptr);
        QVERIFY(bar->actions().contains(help));
        // These are object names, not captions: "convertiP" is written with a small c although the
        // menu shows "ConvertiP".
        for (const char *name : {"Load", "Save", "PrintP", "Lento", "Veloce", "New", "End",
                                 "convertiP", "convertib", "Help"}) {
            QAction *item = z->item(name);
            QVERIFY2(item->shortcuts().isEmpty(), name);
            // An ampersand in a caption would give the item an Alt key, a shortcut that
            // shortcuts() does not list.
            QVERIFY2(!item->text().contains(u'&'), name);
            QVERIFY2(item->isEnabled() && item->isVisible(), name);
        }
        for (QAction *menu : bar->actions())
            QVERIFY(!menu->text().contains(u'&'));
    }

    void tabMovesThroughTheControlsInTheDesignOrder()
    {
        QVERIFY(QTest::qWaitForWindowActive(z->window.get()));
        // The round starts and ends at the editor, so the last Tab also proves that the order
        // closes on itself.
        QStringList expected = {"Text1", "Command1", "Command2", "Command4", "Command5"};
        for (int i = 0; i < TapeView::kCells; ++i)
            expected << QStringLiteral("cell(%1)").arg(i);
        expected << "Command3"
                 << "Command6"
                 << "Text2"
                 << "Text3"
                 << "Text4"
                 << "Command7"
                 << "Command8"
                 << "Text1";
        QStringList visited = {QApplication::focusWidget()->objectName()};
        // Bounded by the expected length, so a control that keeps the focus makes the comparison
        // fail instead of looping for ever. The editor must pass Tab on as well: if it took the
        // key as text, "Text1" would appear twice in a row.
        while (visited.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void controlsCarryTheirCaptionsForAssistiveTechnology()
    {
        // The fields are named after the labels beside them, without the padding: Label2 shows "
        // Qinit" and Text2 is called "Qinit".
        const ControlText named[] = {{"Text1", "Immetti istruzioni macchina qui"},
                                     {"Text2", "Qinit"},
                                     {"Text3", "Qend"},
                                     {"Text4", "Blank"},
                                     {"Command1", "Load Prog"},
                                     {"Command4", "Clear Type"},
                                     {"Command3", "<"}};
        for (const ControlText &c : named) {
            QAccessibleInterface *a =
                QAccessible::queryAccessibleInterface(z->window->findChild<QWidget *>(c.control));
            // A control that was not found ends here too, since the query answers null for a null
            // object.
            QVERIFY(a != nullptr);
            QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(c.text));
        }
    }

    void closingAnotherWindowLeavesTheProgramRunning()
    {
        // Queued now and run once exec() has started the event loop. The main window is a tool
        // window, which by default does not count among the windows that keep an application open,
        // so closing this ordinary one could end the program.
        QTimer::singleShot(0, [] {
            auto *other = new QWidget;
            other->setAttribute(Qt::WA_DeleteOnClose);
            other->show();
            other->close();
        });
        // A quit caused by the closed window would return 0 before these 200 milliseconds are
        // over; 7 shows that the loop lived until this timer.
        QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 7);
        QVERIFY(z->window->isVisible());
    }

    void draggingTheBackgroundMovesTheWindow()
    {
        QWidget *client = z->window->centralWidget();
        const QPoint before = z->window->pos();
        // The point (700, 100) lies below the tape and above the other controls, so the press
        // reaches the background itself.
        QTest::mousePress(client, Qt::LeftButton, {}, QPoint(700, 100));
        QTest::mouseMove(client, QPoint(730, 140));
        // Positions are relative to the client area, which has moved along by now. A release
        // handled as one more move would shift the window a second time, and the comparison with
        // (30, 40) would fail.
        QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(730, 140));
        QCOMPARE(z->window->pos(), before + QPoint(30, 40));
    }
};

// Supplies a main() that creates the QApplication and sets no scale factor. The pixel rows read in
// the tests above, such as row 4 for the focus frame, count on one device pixel per window pixel.
QTEST_MAIN(ZamStartUpTest)
#include "zam_startup_test.moc"
