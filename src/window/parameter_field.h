#pragma once

#include <QLineEdit>

namespace zam {

// A single-line text box of the window (the Qinit, Qend and Blank fields):
// its text stays in the machine's character set, and a character key
// pressed with Alt or Ctrl held types nothing, while the Ctrl editing keys
// work as usual. It lies in the desktop's sunken 3D border, drawn in the
// desktop's colours within the field's size.
class ParameterField : public QLineEdit {
    Q_OBJECT
public:
    ParameterField(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zam
