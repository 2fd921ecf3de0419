/*
 * Applies the single-byte set to QString, reading UTF-16 one character at a time so that a
 * surrogate pair is looked up once. Both conversions from QString share that walk; the opposite
 * direction maps each byte to exactly one QChar.
 */
#include "charset/qt_charset.h"

#include "charset/cp1252.h"

namespace zam {
namespace {

// Calls visit(codePoint, utf16Length) for each character of text; a lone
// surrogate is a character of its own that no set has.
template <typename Visit> void forEachCharacter(const QString &text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(ch, text[i + 1]), 2);
            ++i;
        } else {
            visit(static_cast<char32_t>(ch.unicode()), 1);
        }
    }
}

} // namespace

QChar charOfCode(unsigned char c)
{
    // One UTF-16 unit is enough, as no code maps above U+FFFF.
    return QChar(static_cast<char16_t>(codePointOfCode(c)));
}

QString toQString(std::string_view bytes)
{
    // Left uninitialized because the loop writes every position.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = charOfCode(codeOf(bytes[i]));
    return text;
}

Text toBytes(const QString &text)
{
    Text bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    forEachCharacter(text,
                     [&](char32_t u, int) { bytes += static_cast<char>(codeOrQuestionMark(u)); });
    return bytes;
}

QString keepInCharset(const QString &text, int *pos)
{
    QString kept;
    kept.reserve(text.size());
    int seen = 0;
    int keptPos = pos ? *pos : 0;
    forEachCharacter(text, [&](char32_t u, int length) {
        if (codeOfCodePoint(u)) {
            kept += QChar(static_cast<char16_t>(u));
        } else {
            kept += QLatin1Char('?');
            // Only a pair lying wholly before the position shortens the text before it. With "a",
            // a pair and "b", position 3 becomes 2; position 2, inside the pair, stays 2, just
            // after the "?".
            if (pos && length == 2 && seen + length <= *pos)
                --keptPos;
        }
        seen += length;
    });
    if (pos)
        *pos = keptPos;
    return kept;
}

} // namespace zam
