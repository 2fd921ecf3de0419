#include "window/coloured_button.h"

#include <QKeyEvent>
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

bool isEnterKey(const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return enter && others == Qt::NoModifier;
}

} // namespace

ColouredButton::ColouredButton(const QString &caption, const QColor &face, QWidget *parent)
    : QPushButton(caption, parent), face_(face)
{
    setStyleSheet(faceStyleSheet(face));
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
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    const int inset = std::min({kFocusInset, width() / 4, height() / 4});
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace zam
