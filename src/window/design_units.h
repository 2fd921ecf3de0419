#pragma once

// The units of the window's design: positions and sizes in twips, colours as
// &H00BBGGRR& values or the numbers of the desktop's own colours.

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;

#include <cstdint>

namespace zam {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// A rectangle given in twips: left, top, width, height.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect pixels(TwipsRect r)
{
    return {px(r.left), px(r.top), px(r.width), px(r.height)};
}

// A colour written &H00BBGGRR&: the low byte is red, then green, then blue.
inline QColor designColour(std::uint32_t bbggrr)
{
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

// The boxes the user types into, the program editor and the parameter
// fields: green text on blue.
inline constexpr std::uint32_t kTypingBoxBase = 0x00FF0000;
inline constexpr std::uint32_t kTypingBoxText = 0x0000FF00;

inline constexpr int kWindowFrameColour = 6;
inline constexpr int kWindowTextColour = 8;

// The colour for the number of one of the desktop's own colours: 6 the
// window frame, black as in the desktop's standard scheme; 8 the platform's
// window text; black for any other number.
QColor systemColour(int number);

// The colours the desktop's two-pixel 3D borders are drawn in: the
// platform's light colours and button face, with the desktop's black outer
// shadow (Shadow) and its dark grey inside it (Dark).
QPalette threeDBorderColours();

// The width of that border in design pixels.
inline constexpr int kThreeDBorderWidth = 2;

// Draws the two-pixel 3D border along the inside of r, raised or sunken, in
// threeDBorderColours(). Each of its lines is one design pixel wide in the
// painter's own units, so that at any display scale the border is the 100 %
// border enlarged, as the rest of the window is (qDrawWinPanel draws lines
// one device pixel wide).
void drawThreeDBorder(QPainter &painter, const QRect &r, bool sunken);

} // namespace zam
