#pragma once

// The machine's character set at the edge of Qt: QString (UTF-16) to machine
// bytes and back, through the rule of charset/cp1252.h. A character outside
// the set, a surrogate pair included, becomes one "?".

#include "machine/text.h"

#include <QChar>
#include <QString>

namespace zam {

// The character of code c.
QChar charOfCode(unsigned char c);

QString toQString(std::string_view bytes);
// One code per character; each character outside the set becomes '?'.
Text toBytes(const QString &text);
// text with each character outside the set replaced by one "?". When pos is
// given, it is a position in text and moves with the characters before it.
QString keepInCharset(const QString &text, int *pos = nullptr);

} // namespace zam
