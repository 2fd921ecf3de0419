#include "window/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace zam {

void registerFontSubstitutions()
{
    if (!QFont::substitutes(kSansSerif).isEmpty())
        return;
    QFont::insertSubstitutions(kSansSerif,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    QFont::insertSubstitutions(kBookman,
                               {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L"),
                                QStringLiteral("TeX Gyre Bonum"), QStringLiteral("Bookman"),
                                QStringLiteral("DejaVu Serif")});
}

QString installedFamily(const QString &family)
{
    // The database's names, without the foundry it adds where several have
    // a family.
    QStringList installed = QFontDatabase::families();
    for (QString &name : installed)
        name = name.section(QStringLiteral(" ["), 0, 0);
    const auto spelledAsInstalled = [&installed](const QString &name) -> QString {
        const auto found =
            std::find_if(installed.cbegin(), installed.cend(), [&name](const QString &entry) {
                return entry.compare(name, Qt::CaseInsensitive) == 0;
            });
        return found == installed.cend() ? QString() : *found;
    };
    QStringList candidates = QFont::substitutes(family);
    candidates.prepend(family);
    for (const QString &candidate : candidates)
        if (const QString name = spelledAsInstalled(candidate); !name.isEmpty())
            return name;
    return family;
}

QFont designFont(const QString &family, qreal points, int weight)
{
    QFont font(installedFamily(family));
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace zam
