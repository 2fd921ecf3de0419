#pragma once

#include <QColor>
#include <QPushButton>

namespace zam {

// A push button in the graphical style: its face is exactly its background
// colour, within the desktop's raised 3D border (sunken while
// pressed); a dotted frame inside the border shows the focus.
class ColouredButton : public QPushButton {
    Q_OBJECT
public:
    ColouredButton(const QString &caption, const QColor &face, QWidget *parent);

    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor face_;
};

} // namespace zam
