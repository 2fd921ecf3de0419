#include "window/coloured_button.h"

#include <QPainter>

#include <algorithm>

namespace zam {
namespace {

// Styles draw a face in their own shades of the palette's button colour; a
// style sheet draws it as given.
QString faceStyleSheet(const QColor &face)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 2px outset %1; }"
                          "QPushButton:pressed { border-style: inset; }")
        .arg(face.name());
}

constexpr int kFocusInset = 4;

} // namespace

ColouredButton::ColouredButton(const QString &caption, const QColor &face, QWidget *parent)
    : QPushButton(caption, parent), face_(face)
{
    setStyleSheet(faceStyleSheet(face));
    QPalette colours = palette();
    colours.setColor(QPalette::Button, face);
    setPalette(colours);
}

void ColouredButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    const int inset = std::min({kFocusInset, width() / 4, height() / 4});
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace zam
