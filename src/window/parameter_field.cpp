/*
 * Passes shortcut keys to the line edit stripped of their text, so they type nothing, and paints
 * the border over the finished field.
 */
#include "window/parameter_field.h"

#include "window/charset_validator.h"
#include "window/design_units.h"
#include "window/typed_keys.h"

#include <QKeyEvent>
#include <QPainter>

namespace zam {

ParameterField::ParameterField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    setValidator(new CharsetValidator(this));
    // The field draws the desktop's border itself, within its size;
    // the text keeps clear of it.
    setFrame(false);
    setTextMargins(kThreeDBorderWidth, 0, kThreeDBorderWidth, 0);
}

void ParameterField::paintEvent(QPaintEvent *event)
{
    // The base paints first, since its background could cover a border drawn earlier.
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    drawThreeDBorder(painter, rect(), true);
}

void ParameterField::keyPressEvent(QKeyEvent *event)
{
    if (event->text().isEmpty() || !makesAShortcut(event->modifiers())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent shortcut = withoutText(*event);
    QLineEdit::keyPressEvent(&shortcut);
    // The base judged only the copy; without this, a key it ignored would not reach the parent.
    event->setAccepted(shortcut.isAccepted());
}

} // namespace zam
