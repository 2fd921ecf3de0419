#include "window/coloured_button.h"

#include "window/design_units.h"
#include "window/typed_keys.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace zam {
namespace {

constexpr int kFocusInset = 4;

} // namespace

ColouredButton::ColouredButton(const QString &caption, const QColor &face, QWidget *parent)
    : QPushButton(caption, parent), face_(face)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Button, face);
    setPalette(colours);
}

void ColouredButton::keyPressEvent(QKeyEvent *event)
{
    if (!isEnterKey(*event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held Enter presses once, as a held Space does.
    if (!event->isAutoRepeat())
        click();
}

void ColouredButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The face in its own colour, within the desktop's two-pixel 3D border
    // in the desktop's colours: raised, or sunken while pressed.
    const bool pressed = isDown();
    drawThreeDBorder(painter, rect(), pressed);
    const int b = kThreeDBorderWidth;
    const QRect faceArea = rect().adjusted(b, b, -b, -b);
    painter.fillRect(faceArea, face_);

    // A pressed caption moves one pixel down and right, with the face.
    QRect captionArea = faceArea;
    if (pressed)
        captionArea.translate(1, 1);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(captionArea, Qt::AlignCenter | Qt::TextSingleLine, text());

    if (!hasFocus())
        return;
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    const int inset = std::min({kFocusInset, width() / 4, height() / 4});
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace zam
