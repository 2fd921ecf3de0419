#pragma once

#include <QLabel>

namespace zam {

// The transition counter's caption: plain text from the top left of the
// label, as a top-aligned label shows it, raised just enough that its letters
// stay whole when the font's height exceeds the label's.
class CounterLabel : public QLabel {
    Q_OBJECT
public:
    CounterLabel(const QString &caption, QWidget *parent);

    // Where the caption's baseline lies in the label.
    int baseline() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zam
