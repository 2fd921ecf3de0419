#include "window/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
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

namespace {

// The database's family names by their case-folded form, without the foundry
// it adds where several have a family: read once, and again only once the
// installed fonts have changed, as the window asks for them for every
// control.
class InstalledFamilies {
public:
    QString spelledAsInstalled(const QString &name)
    {
        if (watched_ != qGuiApp) {
            // A new application has a database of its own.
            watched_ = qGuiApp;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                             [this] { read_ = false; });
            read_ = false;
        }
        if (!read_)
            read();
        return byFoldedName_.value(name.toCaseFolded());
    }

private:
    void read()
    {
        byFoldedName_.clear();
        for (const QString &entry : QFontDatabase::families()) {
            const QString name = entry.section(QStringLiteral(" ["), 0, 0);
            // The first of the names that differ only in case, as a search
            // through the list finds it.
            const QString folded = name.toCaseFolded();
            if (!byFoldedName_.contains(folded))
                byFoldedName_.insert(folded, name);
        }
        read_ = true;
    }

    QHash<QString, QString> byFoldedName_;
    QPointer<QGuiApplication> watched_;
    bool read_ = false;
};

} // namespace

QString installedFamily(const QString &family)
{
    static InstalledFamilies installed;
    QStringList candidates = QFont::substitutes(family);
    candidates.prepend(family);
    for (const QString &candidate : candidates)
        if (const QString name = installed.spelledAsInstalled(candidate); !name.isEmpty())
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
