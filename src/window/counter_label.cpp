/*
 * Paints the caption as a single line: paintEvent asks firstLine for the words that fit and
 * baseline for the height to draw them at, both worked out afresh from the current font, text and
 * size.
 */
#include "window/counter_label.h"

#include <QPainter>

#include <algorithm>

namespace zam {

CounterLabel::CounterLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int CounterLabel::baseline() const
{
    const QFontMetrics metrics(font());
    // Below the baseline only what the letters themselves reach, not the
    // font's whole descent: the caption has no descenders.
    const int inkBelow = std::max(0, metrics.tightBoundingRect(text()).bottom());
    const int top = contentsRect().top();
    // With an ascent of 12, top 0, bottom 9 and no ink below, the baseline is 9, three pixels
    // higher than usual.
    return std::min(top + metrics.ascent(), contentsRect().bottom() - inkBelow);
}

QString CounterLabel::firstLine() const
{
    const QString caption = text();
    const QFontMetrics metrics(font());
    const int room = contentsRect().width();
    qsizetype fits = 0;
    for (qsizetype from = 0; from <= caption.size();) {
        qsizetype end = caption.indexOf(QLatin1Char(' '), from);
        if (end < 0)
            end = caption.size();
        // Measures the whole text up to each blank, not single words. If even the first word is
        // too wide, fits stays 0 and nothing is drawn.
        if (metrics.horizontalAdvance(caption.left(end)) > room)
            break;
        fits = end;
        from = end + 1;
    }
    return caption.left(fits);
}

void CounterLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(contentsRect().left(), baseline()), firstLine());
}

} // namespace zam
