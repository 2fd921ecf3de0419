#pragma once

#include "machine/tape.h"
#include "machine/text.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zam {

class TapeView;

// One picture cell of the tape view: a background colour, a font, and a print
// position. Clearing puts the print position at the top; printing draws the
// text there and moves one line lower, so only the first text printed since
// the last clear is seen. What a cell shows survives any repaint.
//
// The view keeps what every cell shows, side by side, so that a run compares
// the tape with it without visiting 41 widgets; the cell paints it.
class TapeCell : public QWidget {
    Q_OBJECT
public:
    int index() const { return index_; }
    // The character the cell shows now, empty when it shows nothing.
    QString shownText() const;
    int printLine() const;

    void clearCell();
    void printText(std::string_view t);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TapeCell(int index, TapeView &view);
    void changeEvent(QEvent *event) override;
    // Schedules a repaint when the screen may show another text than text.
    bool schedulePaint(const QString &text);
    void drawFocusMark(QPainter &painter);

    int index_;
    TapeView &view_;
    QString presented_; // the text last handed to the screen
    bool presentedValid_ = false;
    QString announced_; // the name assistive technology was last told
    friend class TapeView;
};

// The strip of 41 cells; cell 20 is the head's, red, with the tool tip "T".
// Placed by the main window at the left of the first cell.
class TapeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = kShownCells;
    static constexpr int kHeadCell = kShownHeadCell;

    explicit TapeView(QWidget *parent = nullptr);

    TapeCell *cell(int i) const { return cells_[at(i)]; }
    void clearCell(int i);
    void printCell(int i, std::string_view t);
    // clearCell(i) then printCell(i, textOf(i)) for every cell, leaving each
    // cell as they leave it. A run calls it at every step: the texts are read
    // and compared with what the cells show in two tight passes, and only a
    // cell whose character changes is touched.
    template <class TextOf> void clearAndPrintEach(TextOf textOf)
    {
        std::array<std::int16_t, kCells> codes;
        for (int i = 0; i < kCells; ++i)
            codes[at(i)] = codeOfText(textOf(i));
        printLines_.fill(1);
        for (int i = 0; i < kCells; ++i)
            if (codes[at(i)] != codes_[at(i)] || codes[at(i)] == kShowsMore)
                setShown(i, textOf(i), codes[at(i)]);
    }
    QString shownText(int i) const;
    int printLine(int i) const { return printLines_[at(i)]; }

    // While deferred (during a run), changes of the cells neither schedule a
    // repaint nor tell assistive technology: present() brings both up to
    // date, at once when everyStep is true, otherwise at most once a display
    // frame. Leaving deferred mode brings both up to date.
    void setDeferred(bool deferred);
    void present(bool everyStep);

private:
    // What a cell shows, as a code: its one character's, or one of these.
    static constexpr std::int16_t kShowsNothing = -1;
    static constexpr std::int16_t kShowsMore = -2; // the text is in longer_
    static std::int16_t codeOfText(std::string_view t)
    {
        if (t.size() == 1)
            return codeOf(t[0]);
        return t.empty() ? kShowsNothing : kShowsMore;
    }
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    static std::uint64_t bitOf(int i) { return std::uint64_t{1} << i; }

    // Makes cell i show t, whose code is code, when it shows something else.
    void setShown(int i, std::string_view t, std::int16_t code);
    // Schedules the repaint of each cell changed while deferred whose text
    // differs from the screen's; true when it scheduled one.
    bool presentChanged();
    // Tells assistive technology the new name of each cell changed since it
    // was last told, when the name differs from what it was told.
    void announceChanged();
    void announceLater();

    std::array<TapeCell *, kCells> cells_{};
    std::array<std::int16_t, kCells> codes_{};
    std::array<std::string, kCells> longer_;
    std::array<int, kCells> printLines_{};
    std::uint64_t unpresented_ = 0; // cells changed while deferred
    std::uint64_t unannounced_ = 0; // cells changed since the last announcement
    bool deferred_ = false;
    bool announcementQueued_ = false;
    QElapsedTimer lastPresent_;
    friend class TapeCell;
};

} // namespace zam
