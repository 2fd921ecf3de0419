/*
 * Derives the window's colours from the application's palette, fixing some to black or grey.
 */
#include "window/design_units.h"

#include <QGuiApplication>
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
    // Set in all three groups, so these edges look the same when a widget is inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Shadow, Qt::black);
        colours.setColor(group, QPalette::Dark, QColor(128, 128, 128));
    }
    return colours;
}

} // namespace zam
