/*
 * Checks a strip of overlapping tape cells from the outside: where they lie, what they show, what
 * they tell assistive tools and when they paint. Each test function builds its own view, so
 * nothing passes from one test to another, and tables of rows feed the data-driven ones. Two ways
 * of seeing a cell are kept apart: a grab renders it afresh, a screen capture reads what was
 * painted last. The deferred-mode tests rest on that difference. Tests that read the screen, count
 * paints or need focus show the view first and wait for the window system.
 */
#include "window/tape_view.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace zam;

// The test tables carry their columns through Qt's meta-type system, where these two types are
// registered for addColumn and QFETCH. The macro specialises a template of the global namespace,
// so it has to stand outside the anonymous namespace below.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::string)

namespace {

// Counts the paint events each cell receives.
class PaintCounter : public QObject {
public:
    // Watches the cells and not the view, so a paint event of the strip itself is not counted.
    // Paints before construction are missed; the tests therefore build the counter once the window
    // is exposed.
    explicit PaintCounter(TapeView &view)
    {
        for (int i = 0; i < TapeView::kCells; ++i)
            view.cell(i)->installEventFilter(this);
    }
    int paints(const TapeCell *cell) const
    {
        // find() and not operator[], so that asking about an unpainted cell adds no entry; such a
        // cell counts 0.
        auto found = counts_.find(cell);
        return found == counts_.end() ? 0 : found->second;
    }
    int total() const
    {
        int sum = 0;
        for (const auto &entry : counts_)
            sum += entry.second;
        return sum;
    }
    void reset() { counts_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts_[watched];
        // False lets the event go on to the cell; true would swallow the paint that is being
        // counted.
        return false;
    }

private:
    // Keyed by the object's address. An entry appears with the first paint, since operator[]
    // starts a new count at 0.
    std::map<const QObject *, int> counts_;
};

// Renders the widget on the spot, shown or not, so the image tells what it would draw now and not
// what the screen holds. The rendering sends the widget a paint event, which a PaintCounter counts
// as well: read the counts before calling this.
QImage imageOf(QWidget *widget)
{
    return widget->grab().toImage();
}

// The comparison is exact, so a single blended pixel at the edge of a letter gives false. An image
// without pixels gives true.
bool onlyColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

// True when a fresh rendering of the cell shows nothing but its background.
bool showsOnlyBackground(TapeCell *cell)
{
    return onlyColour(imageOf(cell), cell->palette().color(QPalette::Window));
}

// What the screen shows of a cell of a shown view (not a fresh rendering),
// but its last column, which the next cell covers.
QImage screenImageOf(TapeView &view, int index)
{
    // Reads the pixels the window already has, without asking a cell to paint. Cell 10, for
    // example, begins at 160 and is 17 wide; the copy takes columns 160 to 175 and leaves 176,
    // which belongs to the picture of cell 11.
    const QPixmap window = view.screen()->grabWindow(view.winId());
    return window.toImage().copy(view.cell(index)->geometry().adjusted(0, 0, -1, 0));
}

QString accessibleText(TapeCell *cell, QAccessible::Text which)
{
    // A cell without an interface gives a text of its own, so that it cannot pass for a cell with
    // an empty name.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(cell);
    return face ? face->text(which) : QStringLiteral("<no interface>");
}

// Runs each operation on a cell: "clear", or "print:" followed by the text.
void play(TapeCell *cell, const std::vector<std::string> &operations)
{
    for (const std::string &op : operations) {
        // Whatever is not "clear" is taken as a print. "print:" has 6 characters, so substr(6)
        // makes "ab" of "print:ab" and the empty text of "print:" alone; an operation shorter than
        // that would throw.
        if (op == "clear")
            cell->clearCell();
        else
            cell->printText(std::string_view(op).substr(6));
    }
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(QColor a, QColor b)
{
    // Each channel, from 0 to 1, is made linear before it is weighted. The weights add up to 1, so
    // black has luminance 0 and white 1.
    auto luminance = [](QColor c) {
        auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, two equal colours give 1, and pure red on black gives 0.2626 /
    // 0.05, about 5.25.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of the outline of the focus mark's place: one pixel in from the
// top, left and bottom, and left of the column the next cell covers.
std::vector<QPoint> focusMarkOutline(const QSize &cell)
{
    // For a cell of 17 by 25 this is columns 1 to 14 and rows 1 to 23. Column 16 is the one the
    // next cell covers, and column 15 stays free between the two.
    const QRect mark(1, 1, cell.width() - 3, cell.height() - 2);
    std::vector<QPoint> outline;
    for (int x = mark.left(); x <= mark.right(); ++x) {
        outline.emplace_back(x, mark.top());
        outline.emplace_back(x, mark.bottom());
    }
    // The corners come in from both loops; a point listed twice is only checked twice.
    for (int y = mark.top(); y <= mark.bottom(); ++y) {
        outline.emplace_back(mark.left(), y);
        outline.emplace_back(mark.right(), y);
    }
    return outline;
}

} // namespace

// QTest runs a slot whose name ends in _data first, to fill the table for the slot of the same
// name without the ending, which then runs once for each row.
class TapeViewTest : public QObject {
    Q_OBJECT
private slots:
    void fortyOneNamedCells()
    {
        TapeView view;
        // The search goes through everything below the view, so the count also shows that there is
        // no cell beyond those the view hands out.
        const auto cells = view.findChildren<TapeCell *>();
        QCOMPARE(cells.size(), TapeView::kCells);
        for (int i = 0; i < TapeView::kCells; ++i) {
            // The object name and the index must lead to the same object.
            auto *byName = view.findChild<TapeCell *>(QStringLiteral("cell(%1)").arg(i));
            QCOMPARE(byName, view.cell(i));
            QCOMPARE(view.cell(i)->index(), i);
            // Tab reaches a cell, while a click on it does not move the focus there.
            QCOMPARE(view.cell(i)->focusPolicy(), Qt::TabFocus);
        }
    }

    void geometry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        // A cell begins 16 pixels after the one before it, so its left edge is 16 * index: 320 for
        // cell 20, 640 for cell 40.
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("second") << 1 << 16;
        QTest::newRow("head") << 20 << 320;
        QTest::newRow("last") << 40 << 640;
    }
    void geometry()
    {
        QFETCH(int, index);
        QFETCH(int, left);
        TapeView view;
        // The last cell begins at 640 and is 17 wide, which makes 657, or 41 steps of 16 and one
        // closing column.
        QCOMPARE(view.size(), QSize(657, 25));
        QCOMPARE(view.cell(index)->geometry(), QRect(left, 0, 17, 25));
    }

    void neighboursOverlapByOnePixel()
    {
        TapeView view;
        for (int i = 0; i + 1 < TapeView::kCells; ++i) {
            // Cells are 17 wide but only 16 apart: cell 0 ends on column 16, where cell 1 begins.
            // The intersection is that one column, at full height.
            const QRect common = view.cell(i)->geometry() & view.cell(i + 1)->geometry();
            QCOMPARE(common.size(), QSize(1, 25));
        }
    }

    void colours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("toolTip");
        // In these rows even cells are magenta and odd ones dark magenta, except for the head,
        // which is red and alone has a tool tip. Cells 19, 21 and 22 check that the alternation
        // goes on past the head as if it were not there.
        const QColor magenta(255, 0, 255), darkMagenta(192, 0, 192), red(255, 0, 0);
        QTest::newRow("cell 0") << 0 << magenta << QString();
        QTest::newRow("cell 1") << 1 << darkMagenta << QString();
        QTest::newRow("cell 19") << 19 << darkMagenta << QString();
        QTest::newRow("head cell 20") << 20 << red << QStringLiteral("T");
        QTest::newRow("cell 21") << 21 << darkMagenta << QString();
        QTest::newRow("cell 22") << 22 << magenta << QString();
        QTest::newRow("cell 40") << 40 << magenta << QString();
    }
    void colours()
    {
        QFETCH(int, index);
        QFETCH(QColor, background);
        QFETCH(QString, toolTip);
        TapeView view;
        TapeCell *cell = view.cell(index);
        QCOMPARE(cell->palette().color(QPalette::Window), background);
        // Expected from the application's palette and not as a fixed colour, so that the test
        // holds under a light or a dark theme.
        QCOMPARE(cell->palette().color(QPalette::WindowText),
                 QGuiApplication::palette().color(QPalette::WindowText));
        QCOMPARE(cell->toolTip(), toolTip);
        QVERIFY(showsOnlyBackground(cell));
        // The middle of the cell, compared with the colour of the row itself.
        QCOMPARE(imageOf(cell).pixelColor(8, 12), background);
    }

    void font()
    {
        TapeView view;
        const QFont font = view.cell(7)->font();
        // family() gives the name that was asked for, not the font the system found for it, so
        // this holds where the font is not installed.
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.pointSize(), 12);
        QCOMPARE(font.weight(), QFont::Bold);
    }

    // Only the first text printed since the last clear is seen; every print,
    // the empty one too, moves the print position one line lower.
    void printPosition_data()
    {
        using Ops = std::vector<std::string>;
        QTest::addColumn<Ops>("operations");
        QTest::addColumn<QString>("shown");
        // The number of prints since the last clear, or since the cell was made; a clear sets it
        // back to 0.
        QTest::addColumn<int>("line");
        QTest::newRow("never cleared, first print") << Ops{"print:a"} << "a" << 1;
        QTest::newRow("clear then print") << Ops{"print:a", "clear", "print:b"} << "b" << 1;
        QTest::newRow("print twice keeps the first") << Ops{"print:a", "print:b"} << "a" << 2;
        // The empty print takes the visible line, so the "a" after it falls on the hidden second
        // line: nothing is shown and the line is 2.
        QTest::newRow("empty print moves the position")
            << Ops{"clear", "print:", "print:a"} << "" << 2;
        QTest::newRow("clear alone") << Ops{"print:a", "clear"} << "" << 0;
        QTest::newRow("second clear") << Ops{"print:a", "clear", "clear"} << "" << 0;
        QTest::newRow("print after the hidden line")
            << Ops{"print:a", "print:b", "clear", "print:c", "print:d"} << "c" << 2;
        QTest::newRow("blank") << Ops{"clear", "print: "} << " " << 1;
        // Byte 0x80 is the euro sign in Windows-1252, U+20AC in Unicode. Byte 0x81 in the next row
        // has no character there and comes out as the code point of the same number.
        QTest::newRow("Windows-1252 euro") << Ops{"print:\x80"} << QString(QChar(0x20AC)) << 1;
        QTest::newRow("unassigned code") << Ops{"print:\x81"} << QString(QChar(0x81)) << 1;
        // The length is given because the constructor would otherwise stop at the NUL and make
        // this an empty print: 6 characters of "print:" and the NUL are 7.
        QTest::newRow("code 0") << Ops{std::string("print:\0", 7)} << QString(QChar(0)) << 1;
        QTest::newRow("longer text shown whole") << Ops{"print:ab"} << "ab" << 1;
    }
    void printPosition()
    {
        QFETCH(std::vector<std::string>, operations);
        QFETCH(QString, shown);
        QFETCH(int, line);
        TapeView view;
        play(view.cell(3), operations);
        QCOMPARE(view.shownText(3), shown);
        QCOMPARE(view.cell(3)->printLine(), line);
    }

    // The run's shortcut leaves a cell exactly as a clear and a print do,
    // whatever came before, so that a later print without a clear (or an
    // exposure) finds the same cell.
    void clearAndPrintIsTheClearAndThePrint_data()
    {
        using Ops = std::vector<std::string>;
        // "before" is the history of the cell and "printed" the text that replaces it. The
        // histories matter where the new text equals the shown one, or only the hidden one: the
        // shown text may then stay the same while the print line still has to go back to 1.
        QTest::addColumn<Ops>("before");
        QTest::addColumn<std::string>("printed");
        QTest::newRow("fresh cell") << Ops{} << std::string("a");
        QTest::newRow("same character") << Ops{"print:a"} << std::string("a");
        QTest::newRow("other character") << Ops{"print:a"} << std::string("b");
        QTest::newRow("over the hidden line") << Ops{"print:a", "print:b"} << std::string("b");
        QTest::newRow("empty over a character") << Ops{"print:a"} << std::string("");
        QTest::newRow("empty over nothing") << Ops{"clear"} << std::string("");
        QTest::newRow("after an empty print") << Ops{"clear", "print:"} << std::string("c");
        QTest::newRow("longer text") << Ops{"print:ab"} << std::string("ab");
        QTest::newRow("Windows-1252") << Ops{"print:\x80"} << std::string("\x80");
    }
    void clearAndPrintIsTheClearAndThePrint()
    {
        QFETCH(std::vector<std::string>, before);
        QFETCH(std::string, printed);
        // One view gets a clear and a print for each cell, the other gets both in a single pass;
        // the same history is played on both first.
        TapeView cleared;
        TapeView run;
        for (int i = 0; i < TapeView::kCells; ++i) {
            play(cleared.cell(i), before);
            play(run.cell(i), before);
            cleared.clearCell(i);
            cleared.printCell(i, printed);
        }
        // The callback is given a cell's index, unused here as all cells get the same text. It
        // returns a view into "printed", which outlives the call.
        run.clearAndPrintEach([&](int) { return std::string_view(printed); });
        for (int i = 0; i < TapeView::kCells; ++i) {
            QCOMPARE(run.shownText(i), cleared.shownText(i));
            QCOMPARE(run.printLine(i), cleared.printLine(i));
            // A print without a clear must fall on the hidden line in both views. If the single
            // pass had left another print line, the "z" would show or the lines would differ.
            cleared.printCell(i, "z");
            run.printCell(i, "z");
            QCOMPARE(run.shownText(i), cleared.shownText(i));
            QCOMPARE(run.printLine(i), cleared.printLine(i));
            // A clear after that must free the visible line again, so the "y" has to show.
            cleared.clearCell(i);
            run.clearCell(i);
            cleared.printCell(i, "y");
            run.printCell(i, "y");
            QCOMPARE(run.shownText(i), QStringLiteral("y"));
        }
    }

    void viewForwardsToItsCells()
    {
        TapeView view;
        for (int i = 0; i < TapeView::kCells; ++i) {
            view.clearCell(i);
            // Neighbours get different letters, so a text sent to the wrong cell shows. 20 gives
            // "U"; 40 % 26 is 14, which gives "O".
            view.printCell(i, std::string(1, static_cast<char>('A' + i % 26)));
        }
        QCOMPARE(view.shownText(0), QStringLiteral("A"));
        QCOMPARE(view.shownText(20), QStringLiteral("U"));
        QCOMPARE(view.shownText(40), QStringLiteral("O"));
    }

    void printedTextIsDrawnAndClearWipesIt()
    {
        TapeView view;
        TapeCell *cell = view.cell(20);
        // The view is never shown here; the grab behind showsOnlyBackground renders the cell all
        // the same.
        cell->printText("W");
        QVERIFY(!showsOnlyBackground(cell));
        cell->clearCell();
        QVERIFY(showsOnlyBackground(cell));
    }

    void blankLooksEmpty()
    {
        TapeView view;
        view.clearCell(5);
        view.printCell(5, " ");
        // The blank is kept as a text of its own and differs from no text, though both look alike.
        QCOMPARE(view.shownText(5), QStringLiteral(" "));
        QVERIFY(showsOnlyBackground(view.cell(5)));
    }

    // A repaint of the window (a dialog passing over the strip) paints the
    // cells from what they show.
    void textSurvivesRepaint()
    {
        TapeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QColor background = view.cell(10)->palette().color(QPalette::Window);
        view.clearCell(10);
        view.printCell(10, "M");
        // Outside deferred mode a print only schedules the paint, so the events must run before
        // the screen is read.
        QCoreApplication::processEvents();
        QVERIFY(!onlyColour(screenImageOf(view, 10), background));
        // repaint() paints at once and prints nothing, so the letter can only come from what the
        // cell holds.
        for (int i = 0; i < TapeView::kCells; ++i)
            view.cell(i)->repaint();
        QVERIFY(!onlyColour(screenImageOf(view, 10), background));
        // Cell 11 holds no text; the letter of cell 10 must not run over into it.
        QVERIFY(
            onlyColour(screenImageOf(view, 11), view.cell(11)->palette().color(QPalette::Window)));
    }

    // The focus mark stands out from every cell colour as the buttons' does,
    // with either text colour the palette gives: each pixel of its outline
    // contrasts with the cell at least 3 to 1, and none is drawn without
    // focus.
    void focusMarkVisibleOnEveryCell_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("text");
        struct Row {
            const char *name;
            int index;
            QColor text;
        };
        // Three cell colours, each with both text colours. White on magenta comes closest to the
        // limit: magenta has luminance 0.2848, and 1.05 / 0.3348 is about 3.1.
        const Row rows[] = {
            {"head, black text", TapeView::kHeadCell, Qt::black},
            {"magenta, black text", 10, Qt::black},
            {"dark magenta, black text", 11, Qt::black},
            {"head, white text", TapeView::kHeadCell, Qt::white},
            {"magenta, white text", 10, Qt::white},
            {"dark magenta, white text", 11, Qt::white},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.index << r.text;
    }
    void focusMarkVisibleOnEveryCell()
    {
        QFETCH(int, index);
        QFETCH(QColor, text);
        TapeView view;
        TapeCell *cell = view.cell(index);
        // Works on a copy of the cell's palette, so only the text colour changes and the
        // background stays that of the cell.
        QPalette colours = cell->palette();
        colours.setColor(QPalette::WindowText, text);
        cell->setPalette(colours);
        view.show();
        view.activateWindow();
        // A widget has the focus only while its window is active; without this wait hasFocus()
        // below could fail.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        const QColor background = colours.color(QPalette::Window);
        const std::vector<QPoint> outline = focusMarkOutline(cell->size());

        QVERIFY(!cell->hasFocus());
        const QImage unfocused = imageOf(cell);
        // The same pixels are read before and after, so what differs is due to the focus.
        for (const QPoint &p : outline)
            QCOMPARE(unfocused.pixelColor(p), background);

        cell->setFocus(Qt::TabFocusReason);
        QVERIFY(cell->hasFocus());
        const QImage focused = imageOf(cell);
        for (const QPoint &p : outline)
            QVERIFY2(contrast(focused.pixelColor(p), background) >= 3,
                     qPrintable(QStringLiteral("(%1, %2) is %3")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(focused.pixelColor(p).name())));
    }

    void accessibleNameFollowsTheCell()
    {
        TapeView view;
        TapeCell *cell = view.cell(20);
        // The description names the cell's place and never changes here; the name is the character
        // shown, and empty when there is none.
        QCOMPARE(accessibleText(cell, QAccessible::Description), QStringLiteral("cella 20"));
        QCOMPARE(accessibleText(view.cell(0), QAccessible::Description), QStringLiteral("cella 0"));
        QCOMPARE(accessibleText(cell, QAccessible::Name), QString());
        cell->printText("1");
        QCOMPARE(accessibleText(cell, QAccessible::Name), QStringLiteral("1"));
        cell->printText("0"); // hidden line
        QCOMPARE(accessibleText(cell, QAccessible::Name), QStringLiteral("1"));
        cell->clearCell();
        QCOMPARE(accessibleText(cell, QAccessible::Name), QString());
        // 0xE8 has the same number in Windows-1252 and in Unicode.
        cell->printText("\xE8");
        QCOMPARE(accessibleText(cell, QAccessible::Name), QString(QChar(0xE8)));
    }

    void deferredChangesWaitForPresent()
    {
        TapeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.printCell(2, "x");
        // Delivers the paint of the "x" now, so that the counter does not see it later.
        QCoreApplication::processEvents();
        PaintCounter counter(view);

        view.setDeferred(true);
        view.clearCell(2);
        view.printCell(2, "y");
        view.printCell(4, "z");
        view.clearCell(6);
        view.printCell(6, ""); // no change
        // Gives any scheduled paint its chance, so that a count of 0 means none was scheduled and
        // not merely that it was still waiting.
        QCoreApplication::processEvents();
        QCOMPARE(counter.total(), 0);

        // The counts are read right after this call, with no events run between, so present(true)
        // has to paint before it returns.
        view.present(true);
        QCOMPARE(counter.paints(view.cell(2)), 1);
        QCOMPARE(counter.paints(view.cell(4)), 1);
        QCOMPARE(counter.paints(view.cell(30)), 0);
        // This grab counts as a paint of cell 4, so it follows the checks above and comes before
        // the reset.
        QVERIFY(!showsOnlyBackground(view.cell(4)));

        // A cell cleared and given back its character is not repainted.
        counter.reset();
        // The screen already shows "y", so the present has nothing to change even though the cell
        // was touched twice.
        view.clearCell(2);
        view.printCell(2, "y");
        view.present(true);
        QCOMPARE(counter.total(), 0);
        view.setDeferred(false);
    }

    // While deferred, the screen shows what the last present showed, unless
    // the window system repaints the strip on its own (a dialog passing over
    // it); a rendering elsewhere (a grab) changes nothing on the screen. The
    // next present shows the cell's text in every case.
    void presentKeepsTheScreenExact()
    {
        TapeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QColor background = view.cell(9)->palette().color(QPalette::Window);
        auto showsText = [&] { return !onlyColour(screenImageOf(view, 9), background); };
        // The clear comes first because only the first print after it is seen.
        auto show = [&](const char *t) {
            view.clearCell(9);
            view.printCell(9, t);
        };
        view.setDeferred(true);
        show("a");
        view.present(true);
        QVERIFY(showsText());

        show(" ");
        // Were this grab taken for a paint of the screen, the next present would find the blank
        // already shown and leave the "a" standing.
        QVERIFY(showsOnlyBackground(view.cell(9))); // a rendering, not the screen
        QVERIFY(showsText());
        view.present(true);
        QVERIFY(!showsText());

        show("b");
        view.cell(9)->repaint(); // a repaint the view did not ask for
        QVERIFY(showsText());
        // The last present showed a blank, but the repaint has since put "b" on the screen. The
        // present must compare with the "b"; compared with its own last blank, it would find no
        // change and the "b" would stay.
        show(" ");
        view.present(true);
        QVERIFY(!showsText());
        view.setDeferred(false);
    }

    void deferredPresentAtMostOnceAFrame()
    {
        TapeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintCounter counter(view);
        view.setDeferred(true);

        view.printCell(1, "a");
        view.present(false); // the first present of a run shows at once
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        QCOMPARE(counter.paints(view.cell(1)), 1);

        view.printCell(3, "b");
        view.present(false);
        QCoreApplication::processEvents();
        // On a slow machine the frame may be over by now and the second present may have painted,
        // so the count is checked only within 16 ms.
        if (sinceFirst.elapsed() < 16)
            QCOMPARE(counter.paints(view.cell(3)), 0);

        // Leaving deferred mode schedules what is still to be shown.
        view.setDeferred(false);
        QCoreApplication::processEvents();
        // One paint in either case: made by the second present if the frame was over, otherwise
        // scheduled on leaving deferred mode.
        QCOMPARE(counter.paints(view.cell(3)), 1);
        QVERIFY(!showsOnlyBackground(view.cell(3)));
    }

    void outsideDeferredModeAChangeSchedulesAPaint()
    {
        TapeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintCounter counter(view);
        view.printCell(8, "q");
        QCOMPARE(counter.total(), 0); // scheduled, not painted at once
        QCoreApplication::processEvents();
        QVERIFY(counter.paints(view.cell(8)) >= 1);
        // Cell 12 did not change, so the paint was for the changed cell and not for the whole
        // strip.
        QCOMPARE(counter.paints(view.cell(12)), 0);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TapeViewTest)
#include "tape_view_test.moc"
