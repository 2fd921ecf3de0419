#include "window/parameter_field.h"

#include "window/charset_validator.h"
#include "window/typed_keys.h"

#include <QKeyEvent>

namespace zam {

ParameterField::ParameterField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    setValidator(new CharsetValidator(this));
}

void ParameterField::keyPressEvent(QKeyEvent *event)
{
    if (event->text().isEmpty() || !makesAShortcut(event->modifiers())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent shortcut = withoutText(*event);
    QLineEdit::keyPressEvent(&shortcut);
    event->setAccepted(shortcut.isAccepted());
}

} // namespace zam
