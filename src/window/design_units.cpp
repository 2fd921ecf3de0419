/*
 * Supplies the desktop's colours and draws its 3D border. drawThreeDBorder takes its four colours
 * from threeDBorderColours and lays two rings, one inside the other, with drawRing; the platform's
 * palette is read at each call, so a changed scheme shows at the next painting.
 */
#include "window/design_units.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace zam {

QColor systemColour(int number)
{
    const QPalette platform = QGuiApplication::palette();
    switch (number) {
    case kWindowFrameColour:
        return Qt::black;
    case kWindowTextColour:
        return platform.color(QPalette::Active, QPalette::WindowText);
    default:
        return Qt::black;
    }
}

QPalette threeDBorderColours()
{
    QPalette colours = QGuiApplication::palette();
    // All three groups get the fixed colours, so Shadow and Dark are the same whichever group is
    // current.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Shadow, Qt::black);
        colours.setColor(group, QPalette::Dark, QColor(128, 128, 128));
    }
    return colours;
}

namespace {

// One ring of lines one design pixel wide along the inside of r: the top and
// left lines in topLeft, the bottom and right ones, over the corners they
// share, in bottomRight.
void drawRing(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // One pixel short, as is the left line: in a 10 by 10 rectangle it covers columns 0 to 8,
    // leaving the top right corner to the right line.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

void drawThreeDBorder(QPainter &painter, const QRect &r, bool sunken)
{
    const QPalette colours = threeDBorderColours();
    const QColor light = colours.color(QPalette::Light);
    const QColor midlight = colours.color(QPalette::Midlight);
    const QColor dark = colours.color(QPalette::Dark);
    const QColor shadow = colours.color(QPalette::Shadow);
    if (sunken) {
        drawRing(painter, r, dark, light);
        // Shrinking by one pixel on each side, 10 by 10 to 8 by 8, sets this ring directly against
        // the outer one.
        drawRing(painter, r.adjusted(1, 1, -1, -1), shadow, midlight);
    } else {
        drawRing(painter, r, light, shadow);
        drawRing(painter, r.adjusted(1, 1, -1, -1), midlight, dark);
    }
}

} // namespace zam
