#pragma once

#include <QFont>
#include <QString>

namespace zam {

// The window's font families, by their design names; installed look-alikes
// stand in for them.
inline const QString kSansSerif = QStringLiteral("MS Sans Serif");
inline const QString kBookman = QStringLiteral("Bookman Old Style");

// Registers the look-alikes of the design families with Qt's font matching.
// Calling it again changes nothing.
void registerFontSubstitutions();

// The family a font of the design family is drawn in: the family itself when
// it is installed, else the first of its look-alikes that is. Asked of the
// font database, so that Qt's matching does not first search the system's
// fallbacks for a family that is not there.
QString installedFamily(const QString &family);

// The font of a control: the family at a size in points and a weight
// (700 bold, 600 semi-bold), never italic, underlined or struck out.
QFont designFont(const QString &family, qreal points, int weight);

} // namespace zam
