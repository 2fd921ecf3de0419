#pragma once

#include "machine/text.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>

namespace zam {

// One picture cell of the tape view: a background colour, a font, and a print
// position. Clearing puts the print position at the top; printing draws the
// text there and moves one line lower, so only the first text printed since
// the last clear is seen. What a cell shows survives any repaint.
class TapeCell : public QWidget {
    Q_OBJECT
public:
    TapeCell(int index, QWidget *parent);

    int index() const { return index_; }
    // The character the cell shows now, empty when it shows nothing.
    QString shownText() const { return shown_; }
    int printLine() const { return printLine_; }

    void clearCell();
    void printText(std::string_view t);
    // clearCell() then printText(t), leaving the cell as they leave it, but
    // changing nothing on the screen when the cell already shows t.
    void clearAndPrint(std::string_view t)
    {
        // The clear puts the print position at the first line, the print
        // one line lower, whatever t is.
        printLine_ = 1;
        if (!shows(t))
            show(t);
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changeEvent(QEvent *event) override;
    // Makes the cell show t and tells the screen.
    void show(std::string_view t);
    // True when the cell shows exactly the characters of t.
    bool shows(std::string_view t) const
    {
        if (t.empty())
            return shownCode_ == kShowsNothing;
        if (t.size() == 1)
            return shownCode_ == static_cast<unsigned char>(t[0]);
        return showsLonger(t);
    }
    bool showsLonger(std::string_view t) const;
    // Called after every change of shown_: schedules a repaint, or only
    // marks the cell while the view is deferred.
    void shownChanged();
    // True unless the screen is known to show shown_ already.
    bool needsPaint() const { return !presentedValid_ || presented_ != shown_; }
    // Schedules the repaint of a cell marked while deferred, when what it
    // shows differs from the screen; true when it did.
    bool scheduleChange();

    int index_;
    QString shown_;
    // The code of shown_'s one character; kShowsNothing or kShowsMore
    // otherwise. Spares a run the conversion of unchanged characters.
    static constexpr int kShowsNothing = -1;
    static constexpr int kShowsMore = -2;
    int shownCode_ = kShowsNothing;
    int printLine_ = 0;
    bool dirty_ = false;    // changed while deferred, not yet presented
    bool deferred_ = false; // the view's deferred mode
    QString presented_;     // the text last handed to the screen
    bool presentedValid_ = false;
    bool nameChanged_ = false; // assistive technology not told yet
    friend class TapeView;
};

// The strip of 41 cells; cell 20 is the head's, red, with the tool tip "T".
// Placed by the main window at the left of the first cell.
class TapeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 41;
    static constexpr int kHeadCell = 20;

    explicit TapeView(QWidget *parent = nullptr);

    TapeCell *cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }
    void clearCell(int i) { cell(i)->clearCell(); }
    void printCell(int i, std::string_view t) { cell(i)->printText(t); }
    void clearAndPrintCell(int i, std::string_view t) { cell(i)->clearAndPrint(t); }
    QString shownText(int i) const { return cell(i)->shownText(); }

    // While deferred (during a run), changes of the cells do not schedule a
    // repaint by themselves: present() brings the screen up to date, at once
    // when everyStep is true, otherwise at most once a display frame.
    void setDeferred(bool deferred);
    void present(bool everyStep);

private:
    std::array<TapeCell *, kCells> cells_{};
    bool deferred_ = false;
    QElapsedTimer lastPresent_;
};

} // namespace zam
