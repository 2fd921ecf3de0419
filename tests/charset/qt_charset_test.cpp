/*
 * Checks the same character set on QString: conversion to and from bytes, and keepInCharset(),
 * which replaces what has no code and can carry a text position along with the change.
 */
#include "charset/qt_charset.h"

#include <QTest>

using namespace zam;

class CharsetTest : public QObject {
    Q_OBJECT
private slots:
    void everyCodeRoundTrips()
    {
        Text all;
        for (int c = 0; c < 256; ++c)
            all += static_cast<char>(c);
        QString text = toQString(all);
        // One UTF-16 unit per code, so positions in the text and in the bytes agree.
        QCOMPARE(text.size(), 256);
        QCOMPARE(toBytes(text), all);
        QCOMPARE(keepInCharset(text), text);
    }
    void knownCharacters()
    {
        QCOMPARE(charOfCode(0x80), QChar(0x20AC));
        QCOMPARE(charOfCode(0x81), QChar(0x0081));
        QCOMPARE(charOfCode(0x9D), QChar(0x009D));
        QCOMPARE(charOfCode(0xE8), QChar(0x00E8));
        QCOMPARE(charOfCode(0xB0), QChar(0x00B0));
        QCOMPARE(toBytes(QString(QChar(0x0178))), Text("\x9F"));
    }
    void charactersOutsideTheSetBecomeQuestionMarks()
    {
        QString text = QString::fromUtf8("a\u03b1\u20ac\u2028b");
        QCOMPARE(toBytes(text), Text("a?\x80?b"));
        QCOMPARE(keepInCharset(text), QString::fromUtf8("a?\u20ac?b"));
        // Code 0x80 belongs to the euro sign, so the control character of that number has no code,
        // unlike U+0081 above.
        QCOMPARE(toBytes(QString(QChar(0x0080))), Text("?"));
    }
    void aCharacterBeyondUtf16sFirstPlaneIsOneQuestionMark()
    {
        const QString text = QString::fromUtf8("a\U0001F600b");
        QCOMPARE(toBytes(text), Text("a?b"));
        QCOMPARE(keepInCharset(text), QStringLiteral("a?b"));
        // The position counts UTF-16 units: "a" is one and the emoji two, so 3 stands before "b".
        // The emoji shrinks to one unit, and the position must follow to 2.
        int pos = 3; // behind the emoji's two UTF-16 units
        QCOMPARE(keepInCharset(text, &pos), QStringLiteral("a?b"));
        QCOMPARE(pos, 2);
    }
};

QTEST_APPLESS_MAIN(CharsetTest)
#include "qt_charset_test.moc"
