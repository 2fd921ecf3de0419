/*
 * Puts a proxy over the current style that answers two icon requests with deferred icons and
 * passes other standard icons on to its base style.
 */
#include "app/application_style.h"

#include "app/deferred_icon.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace zam {
namespace {

class DeferredExtensionIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        // A caller's option may be gone by the time the icon is read, so a request that carries
        // one is answered at once.
        if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton ||
                                  which == SP_ToolBarVerticalExtensionButton))
            return deferredIcon([style = QPointer<QStyle>(baseStyle()), which,
                                 widget = QPointer<QWidget>(const_cast<QWidget *>(widget))] {
                // QPointer watches only what it may change; the widget is
                // only read.
                return style != nullptr ? style->standardIcon(which, nullptr, widget) : QIcon();
            });
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void useApplicationStyle()
{
    // Building from the name gives the proxy a base style of its own, not the object that setStyle
    // may delete.
    QApplication::setStyle(new DeferredExtensionIcons(QApplication::style()->name()));
}

} // namespace zam
