/*
 * Converts between single-byte codes and UTF-16 units, one for one, so a text keeps its length in
 * either direction. Codes 80-9F go through one table, indexed one way and searched the other;
 * every other code equals its Unicode number.
 */
#include "window/charset.h"

#include <array>

namespace zam {
namespace {

// Codes 80-9F hex; the unassigned ones keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// U+20AC sits at index 0 and gives 80 hex. U+0085 gives -1, because code 85 belongs to U+2026.
int codeOrMinusOne(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == u)
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

QChar charOfCode(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return QChar(kHighControls[c - 0x80]);
    return QChar(static_cast<char16_t>(c));
}

bool isInCharset(QChar ch) { return codeOrMinusOne(ch.unicode()) >= 0; }

unsigned char codeOfChar(QChar ch)
{
    // Held as an int so that -1 stays distinct from code FF.
    int code = codeOrMinusOne(ch.unicode());
    return static_cast<unsigned char>(code < 0 ? '?' : code);
}

QString toQString(std::string_view bytes)
{
    // Left unfilled because the loop writes every position; zero bytes are carried like others.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = charOfCode(static_cast<unsigned char>(bytes[i]));
    return text;
}

Text toBytes(const QString &text)
{
    Text bytes(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(codeOfChar(text[i]));
    return bytes;
}

QString keepInCharset(const QString &text)
{
    QString kept = text;
    for (QChar &ch : kept)
        if (!isInCharset(ch))
            ch = QLatin1Char('?');
    return kept;
}

} // namespace zam
