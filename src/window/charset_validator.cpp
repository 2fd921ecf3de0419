#include "window/charset_validator.h"

#include "window/charset.h"

namespace zam {
namespace {

// text with each character outside the set replaced by "?"; position `pos`
// follows the characters it stood behind.
QString inCharset(const QString &text, int &pos)
{
    QString kept;
    kept.reserve(text.size());
    int keptPos = pos;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += QLatin1Char('?');
            if (i + 1 < pos)
                --keptPos;
            ++i;
        } else {
            kept += isInCharset(ch) ? ch : QLatin1Char('?');
        }
    }
    pos = keptPos;
    return kept;
}

} // namespace

QValidator::State CharsetValidator::validate(QString &input, int &pos) const
{
    input = inCharset(input, pos);
    return Acceptable;
}

void CharsetValidator::fixup(QString &input) const
{
    int pos = 0;
    input = inCharset(input, pos);
}

} // namespace zam
