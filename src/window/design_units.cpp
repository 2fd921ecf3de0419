#include "window/design_units.h"

#include <QGuiApplication>
#include <QPalette>

namespace zam {

QColor systemColour(int number)
{
    const QPalette platform = QGuiApplication::palette();
    switch (number) {
    case kWindowFrameColour:
        // The darkest line the style draws frames with.
        return platform.color(QPalette::Active, QPalette::Shadow);
    case kWindowTextColour:
        return platform.color(QPalette::Active, QPalette::WindowText);
    default:
        return Qt::black;
    }
}

} // namespace zam
