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
    return std::min(top + metrics.ascent(), contentsRect().bottom() - inkBelow);
}

void CounterLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(contentsRect().left(), baseline()), text());
}

} // namespace zam
