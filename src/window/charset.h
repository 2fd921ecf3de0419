#pragma once

// The single-byte character set of the machine's texts: Windows-1252, with
// its five unassigned codes (81, 8D, 8F, 90, 9D hex) taken as the control
// characters of the same number, so that all 256 codes round-trip. The
// conversion happens at the window's edge: editor, fields, cells, files.

#include "machine/text.h"

#include <QChar>
#include <QString>

namespace zam {

// The character of code c.
QChar charOfCode(unsigned char c);
// True when ch has a code in the set.
bool isInCharset(QChar ch);
// The code of ch; '?' for a character outside the set.
unsigned char codeOfChar(QChar ch);

QString toQString(std::string_view bytes);
// Every character outside the set becomes '?'.
Text toBytes(const QString &text);
// text with every character outside the set replaced by '?'.
QString keepInCharset(const QString &text);

} // namespace zam
