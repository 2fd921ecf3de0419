#pragma once

// Character keys pressed with modifiers, as keyboards deliver them: which of
// them type their character into a text box. Alt, Ctrl and the Windows key
// make a shortcut, never a character; AltGr, which arrives as Ctrl+Alt or
// as the group switch, types what the layout puts on it (on an Italian
// keyboard AltGr+è is "[").

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTest>

#include <functional>
#include <vector>

namespace zam::testing_support {

struct ModifiedKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool types;
};

inline std::vector<ModifiedKey> modifiedKeys()
{
    return {
        {"plain", Qt::Key_F, Qt::NoModifier, QStringLiteral("f"), true},
        {"Shift", Qt::Key_F, Qt::ShiftModifier, QStringLiteral("F"), true},
        {"keypad digit", Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), true},
        {"Alt", Qt::Key_F, Qt::AltModifier, QStringLiteral("f"), false},
        {"Alt+Shift", Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("O"), false},
        {"Alt with an accented letter", Qt::Key_Egrave, Qt::AltModifier, QStringLiteral("è"),
         false},
        {"Alt with a keypad digit", Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier,
         QStringLiteral("1"), false},
        {"Ctrl with a keypad digit", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier,
         QStringLiteral("5"), false},
        {"Windows key", Qt::Key_F, Qt::MetaModifier, QStringLiteral("f"), false},
        {"AltGr as Ctrl+Alt", Qt::Key_BracketLeft, Qt::ControlModifier | Qt::AltModifier,
         QStringLiteral("["), true},
        {"AltGr+Shift as Ctrl+Alt+Shift", Qt::Key_BraceLeft,
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("{"), true},
        {"AltGr as the group switch", Qt::Key_BracketLeft, Qt::GroupSwitchModifier,
         QStringLiteral("["), true},
        {"AltGr on the euro sign", Qt::Key_E, Qt::GroupSwitchModifier, QStringLiteral("€"), true},
        {"AltGr as the group switch with Ctrl", Qt::Key_BracketLeft,
         Qt::GroupSwitchModifier | Qt::ControlModifier, QStringLiteral("["), true},
    };
}

// Rows of a QtTest data function: the key's fields, one column each.
inline void addModifiedKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("types");
    for (const ModifiedKey &k : modifiedKeys())
        QTest::newRow(k.name) << int(k.key) << k.modifiers << k.text << k.types;
}

// Presses and releases the key with its modifiers, delivering the text the
// keyboard layout gives it.
inline void pressModifiedKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers,
                             const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(key), text, modifiers);
}

// The Ctrl editing keys of a text box whose text (read by textOf) is start
// and which has the focus: select all and copy, paste at the end, undo,
// redo, and cut the last character. Refusing characters typed with Ctrl must
// not take these away.
inline void checkCtrlEditingKeys(QWidget *box, const QString &start,
                                 const std::function<QString()> &textOf)
{
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keySequence(box, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), start);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(textOf(), start + start);
    QTest::keySequence(box, QKeySequence::Undo);
    QCOMPARE(textOf(), start);
    QTest::keySequence(box, QKeySequence::Redo);
    QCOMPARE(textOf(), start + start);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keySequence(box, QKeySequence::Cut);
    QCOMPARE(textOf(), start + start.chopped(1));
    QCOMPARE(QGuiApplication::clipboard()->text(), start.right(1));
}

} // namespace zam::testing_support
