#pragma once

#include <QLabel>

namespace zam {

// The transition counter's caption: plain text from the top left of the
// label, as a top-aligned label shows it, raised just enough that its letters
// stay whole when the font's height exceeds the label's. As a fixed-size
// label that wraps its words, it breaks the caption at blanks onto lines
// below, which its height hides: the counts that do not fit on the first
// line are hidden whole, never cut mid-glyph.
class CounterLabel : public QLabel {
    Q_OBJECT
public:
    CounterLabel(const QString &caption, QWidget *parent);

    // Where the caption's baseline lies in the label.
    int baseline() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of the caption on its first line: the longest run of its
    // words, up to a blank or its end, that fits the label's width.
    QString firstLine() const;
};

} // namespace zam
