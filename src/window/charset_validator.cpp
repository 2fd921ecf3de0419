/*
 * Both methods rewrite the caller's string in place, and validate then accepts it whatever it
 * held.
 */
#include "window/charset_validator.h"

#include "charset/qt_charset.h"

namespace zam {

QValidator::State CharsetValidator::validate(QString &input, int &pos) const
{
    input = keepInCharset(input, &pos);
    return Acceptable;
}

void CharsetValidator::fixup(QString &input) const
{
    input = keepInCharset(input);
}

} // namespace zam
