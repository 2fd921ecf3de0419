// The editor through the accessibility interface, as a screen reader or a
// test tool reaches it (AT-SPI's set-text, insert-text, delete-text): every
// request keeps the editor's rules for text from outside, as typing and
// pasting do: what does not fit is cut (a line break counting two), a
// character of code 0 ends the text, a character outside the set is "?".

#include "window/program_editor.h"

#include "charset/qt_charset.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QSignalSpy>
#include <QTest>

using namespace zam;

// QTest::addColumn and QFETCH identify a column by its meta-type, so std::string has to be
// declared as one before it can hold cells.
Q_DECLARE_METATYPE(std::string)

namespace {

// Tells which accessibility call a data row makes. It travels through the table as an int and is
// cast back in the switch.
enum class Request { Insert, Replace, Delete, SetValue };

QString repeated(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

// What the editor's document holds for an editor text: its characters as
// they are, whether or not they belong to the character set.
QString documentOf(const Text &t)
{
    // toPlainText separates lines with a single "\n", while an editor text has CR LF, so the pairs
    // are folded before comparing: "1\r\n2" is expected as "1\n2".
    return toQString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// Each test gets a fresh, shown editor, sends its requests through the interface QAccessible finds
// for it, and then looks at the document and at the number of changed signals.
class ProgramEditorAccessibleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEditor> editor;

    // Asks Qt on each call. The interface belongs to Qt's accessibility code, so callers must not
    // delete it, and it is null when Qt finds none for the widget.
    QAccessibleInterface *accessible() const
    {
        return QAccessible::queryAccessibleInterface(editor.get());
    }

private slots:
    void init()
    {
        editor = std::make_unique<ProgramEditor>();
        editor->resize(300, 200);
        editor->show();
        // Character rectangles are given in screen coordinates, so the window has to be on the
        // screen before a test asks for one.
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    void cleanup() { editor.reset(); }

    // Insert uses only start, and SetValue neither start nor end; their rows still fill both,
    // because a row needs a value for each column.
    void requestsKeepTheEditorsRules_data()
    {
        QTest::addColumn<std::string>("before");
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::string>("after");
        const auto insert = int(Request::Insert);
        const auto replace = int(Request::Replace);
        const auto value = int(Request::SetValue);
        const auto remove = int(Request::Delete);

        QTest::newRow("insert within the limit")
            << std::string("ac") << insert << 1 << 1 << QStringLiteral("b") << std::string("abc");
        QTest::newRow("insert of 40000 characters")
            << std::string() << insert << 0 << 0 << repeated('a', 40000) << std::string(32000, 'a');
        // Two places are left of 32000, so "xy" goes in and "z" is dropped. The text already there
        // is not pushed out to make room.
        QTest::newRow("insert into a nearly full editor")
            << std::string(31998, 'a') << insert << 0 << 0 << QStringLiteral("xyz")
            << "xy" + std::string(31998, 'a');
        // After "x" one place is left and the break needs two. The insertion ends there: "y" would
        // fit alone but is not taken in the break's stead.
        QTest::newRow("insert of a line break without room for both characters")
            << std::string(31998, 'a') << insert << 31998 << 31998 << QStringLiteral("x\ny")
            << std::string(31998, 'a') + "x";
        // The explicit length 5 carries the NUL into the QString; without it, fromUtf8 would stop
        // there and the row would test nothing.
        QTest::newRow("insert cut at a NUL")
            << std::string("-") << insert << 1 << 1 << QString::fromUtf8("ab\0cd", 5)
            << std::string("-ab");
        QTest::newRow("insert of omega") << std::string() << insert << 0 << 0
                                         << QStringLiteral("a\u03A9b") << std::string("a?b");
        // The pair is two UTF-16 units but one character, so it gives one "?" and not two.
        QTest::newRow("insert of a surrogate pair")
            << std::string() << insert << 0 << 0 << QStringLiteral("a\U0001F600b")
            << std::string("a?b");
        QTest::newRow("insert of the euro sign, code 80")
            << std::string() << insert << 0 << 0 << QStringLiteral("\u20AC") << std::string("\x80");
        // The three forms of a break, CR LF, LF and CR, each become one CR LF; the first must not
        // count as two breaks.
        QTest::newRow("insert of line breaks")
            << std::string() << insert << 0 << 0 << QStringLiteral("1\r\n2\n3\r4")
            << std::string("1\r\n2\r\n3\r\n4");
        QTest::newRow("insert past the end goes at the end")
            << std::string("ab") << insert << 99 << 99 << QStringLiteral("c") << std::string("abc");
        QTest::newRow("insert before the start goes at the start")
            << std::string("ab") << insert << -4 << -4 << QStringLiteral("c") << std::string("cab");
        // The room is reckoned after the removal: 32000 - 3 leaves 31997 characters and three
        // places, so "xyz" of "xyzw" fits.
        QTest::newRow("replace frees the room of what it replaces")
            << std::string(32000, 'a') << replace << 0 << 3 << QStringLiteral("xyzw")
            << "xyz" + std::string(31997, 'a');
        QTest::newRow("replace by omega") << std::string("abc") << replace << 1 << 2
                                          << QStringLiteral("\u03A9") << std::string("a?c");
        QTest::newRow("replace by a text with a NUL")
            << std::string("abc") << replace << 0 << 3 << QString::fromUtf8("x\0y", 3)
            << std::string("x");
        // The old value goes first, so the whole 32000 is free for the new one.
        QTest::newRow("set the value to 40000 characters")
            << std::string("old") << value << 0 << 0 << repeated('b', 40000)
            << std::string(32000, 'b');
        QTest::newRow("set the value to omega") << std::string("old") << value << 0 << 0
                                                << QStringLiteral("\u03A9") << std::string("?");
        QTest::newRow("set the value cut at a NUL")
            << std::string("old") << value << 0 << 0 << QString::fromUtf8("new\0old", 7)
            << std::string("new");
        QTest::newRow("delete") << std::string("abc") << remove << 1 << 2 << QString()
                                << std::string("ac");
        // The end is brought back from 50 to 3, the length of the text, so only "c" goes.
        QTest::newRow("delete beyond the end")
            << std::string("abc") << remove << 2 << 50 << QString() << std::string("ab");
    }

    void requestsKeepTheEditorsRules()
    {
        QFETCH(std::string, before);
        QFETCH(int, request);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(std::string, after);
        editor->setText(before);
        QAccessibleInterface *iface = accessible();
        QVERIFY(iface != nullptr);
        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        QVERIFY(editable != nullptr);
        // Made after setText, which raises changed itself and would otherwise be counted.
        QSignalSpy changes(editor.get(), &ProgramEditor::changed);

        switch (Request(request)) {
        case Request::Insert:
            editable->insertText(start, text);
            break;
        case Request::Replace:
            editable->replaceText(start, end, text);
            break;
        case Request::Delete:
            editable->deleteText(start, end);
            break;
        case Request::SetValue:
            iface->setText(QAccessible::Value, text);
            break;
        }
        QVERIFY(editor->toPlainText() == documentOf(after));
        // One signal per request, even for a replacement, which both removes and inserts text.
        QCOMPARE(changes.count(), 1);
    }

    void aRequestThatChangesNothingRaisesNoChange()
    {
        // The editor is full, so the first request finds no room. The second starts with a NUL,
        // which leaves nothing to insert, full or not.
        editor->setText(Text(32000, 'a'));
        QSignalSpy changes(editor.get(), &ProgramEditor::changed);
        accessible()->editableTextInterface()->insertText(5, QStringLiteral("b"));
        accessible()->editableTextInterface()->insertText(5, QString::fromUtf8("\0b", 2));
        QVERIFY(editor->toPlainText() == repeated('a', 32000));
        QCOMPARE(changes.count(), 0);
    }

    void readsTheEditorsText()
    {
        editor->setText("001 1 002 0 R\r\n11");
        QAccessibleInterface *iface = accessible();
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().editable);
        QVERIFY(iface->state().multiLine);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("001 1 002 0 R\n11"));
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text != nullptr);
        // Offsets here count a break as one: 13 characters, the break and "11" make 16. Offset 10
        // is the "0" before "R", and 16, the end, is exclusive.
        QCOMPARE(text->characterCount(), 16);
        QCOMPARE(text->text(10, 16), QStringLiteral("0 R\n11"));
        int start = 0;
        int end = 0;
        QCOMPARE(text->textAtOffset(15, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("11"));
        text->setSelection(0, 4, 5);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(4, 5));
        // The selection must be the widget's own, not just a pair of numbers the interface
        // remembers.
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("1"));
        // Placing the caret also drops the selection made above, hence the count of 0 below.
        text->setCursorPosition(14);
        QCOMPARE(text->cursorPosition(), 14);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(editor->fGetSel(), 15); // the line break counts two there

        const QRect r = text->characterRect(0);
        QVERIFY(r.isValid());
        // characterRect answers in screen coordinates, so its centre is mapped back before it is
        // compared with the viewport.
        QVERIFY(editor->viewport()->rect().contains(editor->viewport()->mapFromGlobal(r.center())));
        // One pixel inside the corner keeps the point within the first character and off its edge.
        QCOMPARE(text->offsetAtPoint(r.topLeft() + QPoint(1, 1)), 0);
        // The last character has a rectangle; the offset just past it and
        // one before the start have none.
        QVERIFY(text->characterRect(15).isValid());
        QVERIFY(text->characterRect(16).isNull());
        QVERIFY(text->characterRect(-1).isNull());
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ProgramEditorAccessibleTest)
#include "program_editor_accessible_test.moc"
