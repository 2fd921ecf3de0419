#include "window/fonts.h"

#include <QStringList>

namespace zam {

void registerFontSubstitutions()
{
    // An existing list for kSansSerif ends the call, so kBookman's list is not added either.
    if (!QFont::substitutes(kSansSerif).isEmpty())
        return;
    // Order is preference: Liberation Sans wins over Arial where both are installed.
    QFont::insertSubstitutions(kSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    QFont::insertSubstitutions(kBookman,
                               {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L"),
                                QStringLiteral("TeX Gyre Bonum"), QStringLiteral("Bookman"),
                                QStringLiteral("DejaVu Serif")});
}

QFont designFont(const QString &family, qreal points, int weight)
{
    QFont font(family);
    // The floating-point setter keeps fractional sizes; points must be above zero.
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace zam
