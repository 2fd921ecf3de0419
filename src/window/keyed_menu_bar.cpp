#include "window/keyed_menu_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace zam {
namespace {

// The application's style, but for the menu bar's keyboard navigation with
// Alt, which it turns on whatever the platform's style says, and for the item
// the keys select, drawn highlighted as an opened one is.
class AltKeyNavigation : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
            widget->hasFocus() && (item->state & State_Selected)) {
            QStyleOptionMenuItem selected(*item);
            selected.state |= State_Sunken;
            QProxyStyle::drawControl(element, &selected, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

KeyedMenuBar::KeyedMenuBar(QWidget *parent) : QMenuBar(parent)
{
    auto *style = new AltKeyNavigation;
    style->setParent(this);
    setStyle(style);

    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), parent);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &KeyedMenuBar::toggleSelection);
}

void KeyedMenuBar::toggleSelection()
{
    // A lone Alt, pressed and released where the keys go, as the bar's own
    // handling of the window's keys sees one.
    QWidget *focus =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window();
    auto send = [focus](QEvent::Type type, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, Qt::Key_Alt, modifiers);
        if (type == QEvent::ShortcutOverride)
            event.ignore();
        QApplication::sendEvent(focus, &event);
    };
    send(QEvent::ShortcutOverride, Qt::AltModifier);
    send(QEvent::KeyPress, Qt::AltModifier);
    send(QEvent::KeyRelease, Qt::NoModifier);
}

} // namespace zam
