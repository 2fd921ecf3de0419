#pragma once

#include <QMenuBar>

namespace zam {

// A menu bar with the keys of the original window system's: F10 or a lone
// Alt press selects its first item without opening it, the arrow keys move
// along it and into the menus, Enter chooses, Esc leaves. Alt held with a
// letter still selects nothing.
class KeyedMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit KeyedMenuBar(QWidget *parent);

    // What F10 does, as a lone Alt does: the first item selected, or, with
    // the bar selected, the keys back where they were.
    void toggleSelection();
};

} // namespace zam
