/*
 * Drives a ProgramEditor in a real window through direct calls, key events, pastes, drops and
 * input method events, then compares its text, caret and signals with expected values. QtTest runs
 * init, one test slot and cleanup for each data row, so no text or undo history passes from one
 * row to the next. Expected texts are byte strings in which a line break is CR LF and counts as
 * two characters, while QTextCursor positions count it as one. Several tests connect changed or
 * keyPressed to Machine functions to fix when the signal comes, not only that it comes.
 */
#include "window/program_editor.h"

#include "modified_keys.h"

#include "charset/qt_charset.h"
#include "machine/editor_line.h"
#include "machine/machine.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace zam;

// Lets std::string serve as a column type, so that rows can hold bytes such as NUL or A0 hex and
// QFETCH can read them back unchanged.
Q_DECLARE_METATYPE(std::string)

namespace QTest {
// Texts in failure messages: printable ASCII as it is, other codes in hex.
template <> char *toString(const std::string &t)
{
    // The full size goes first because at most 120 characters follow: two texts of 32000 and 31999
    // equal characters would otherwise print alike.
    QByteArray shown = "(" + QByteArray::number(qsizetype(t.size())) + ") ";
    for (std::size_t i = 0; i < t.size() && i < 120; ++i) {
        // Without the unsigned cast, codes from 80 hex up would be negative where char is signed.
        // E8 hex prints as \xe8, and CR, padded to two digits, as \x0d.
        const auto c = static_cast<unsigned char>(t[i]);
        shown += c >= 0x20 && c < 0x7F ? QByteArray(1, char(c))
                                       : "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    // QtTest frees the returned string with delete[], so it must be a heap copy; the byte array's
    // own buffer ends with this function.
    return qstrdup(shown.constData());
}
} // namespace QTest

namespace {

// Gives expected lines their padding through editorLine. Some rows below spell the padding out
// instead (one character, NUL, 78 spaces), so the layout is also checked without this helper.
Text lineOf(std::string_view characters)
{
    return editorLine(characters);
}

// Builds 253 characters: codes 1 to 255 less CR and LF. NUL is left out because the editor cuts
// its text there, and the two breaks because a lone one is turned into CR LF. The counter is an
// int, since a char could not count to 256 and end the loop.
Text allCodesButLineBreaks()
{
    Text all;
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n')
            all += static_cast<char>(c);
    return all;
}

void typeCharacters(QWidget *widget, const QString &text)
{
    // The whole string travels in one key event, so both halves of a surrogate pair arrive
    // together. Key_unknown leaves the text as the only thing the editor can act on.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

void commitFromInputMethod(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // sendEvent delivers at once, so the caller can compare the text on the next line without
    // running the event loop.
    QApplication::sendEvent(widget, &event);
}

void paste(ProgramEditor *editor, const QString &text)
{
    // Replaces whatever the clipboard held; a test that needs its earlier content must read it
    // before calling this.
    QGuiApplication::clipboard()->setText(text);
    editor->paste();
}

// Moves the caret to character index `index` (line breaks counting two).
void putCaret(ProgramEditor *editor, std::int32_t index)
{
    // An index between CR and LF puts the caret before the CR, and one past the end puts it at the
    // end, as the characterIndexes rows show.
    editor->fSetSel(index);
}

} // namespace

// Each test slot finds a fresh, empty editor in an active window. Slots whose names end in _data
// only fill the table for the slot of the same name without that ending.
class ProgramEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // A second widget that can take the focus away from the editor. Like the editor it is owned by
    // the window, so neither pointer may be used after cleanup.
    QLineEdit *other = nullptr;
    ProgramEditor *editor = nullptr;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        editor = new ProgramEditor(window.get());
        layout->addWidget(other);
        layout->addWidget(editor);
        window->resize(400, 300);
        window->show();
        window->activateWindow();
        // Widgets report hasFocus only in the active window, and activation can arrive later than
        // show, hence the wait. If it fails here, QtTest does not run the test slot.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Deleting the window deletes its layout, the line edit and the editor with it; the next init
    // sets both raw pointers again.
    void cleanup() { window.reset(); }

    void editorLines_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<std::string>("expected");
        QTest::addColumn<int>("lineCount");

        // 40 + 40 + 5 = 85 characters. The row that uses it expects exactly the first 80, with no
        // NUL, as a full line has no room for one.
        const Text line85 = Text(40, 'a') + Text(40, 'b') + "cdefg";
        QTest::newRow("empty editor") << Text() << 0 << emptyEditorLine() << 1;
        QTest::newRow("one character") << Text("1") << 0 << Text("1") + '\0' + Text(78, ' ') << 1;
        // 13 characters and 67 spaces make 80. The count is 2 because a final break opens another,
        // empty line.
        QTest::newRow("program line")
            << Text("001 1 002 0 R\r\n") << 0 << Text("001 1 002 0 R") + Text(67, ' ') << 2;
        QTest::newRow("empty line after a final break")
            << Text("001 1 002 0 R\r\n") << 1 << emptyEditorLine() << 2;
        QTest::newRow("80 characters") << Text(80, 'x') << 0 << Text(80, 'x') << 1;
        QTest::newRow("85 characters") << line85 << 0 << line85.substr(0, 80) << 1;
        // Line numbers start at 0, so with two lines the number 2 is already outside. It gives an
        // empty line, not an error, as does -1 below.
        QTest::newRow("line number equal to the count")
            << Text("a\r\nb") << 2 << emptyEditorLine() << 2;
        QTest::newRow("negative line number") << Text("a") << -1 << emptyEditorLine() << 1;
        QTest::newRow("middle line") << Text("a\r\nbc\r\nd") << 1 << lineOf("bc") << 3;
        // The length 9 is passed because a plain literal would end at its NUL. The break after the
        // NUL is dropped with the rest, so only one line is counted.
        QTest::newRow("cut at NUL") << Text("ab\0cd\r\nef", 9) << 0 << lineOf("ab") << 1;
        QTest::newRow("line of breaks only") << Text("\r\n\r\n") << 1 << emptyEditorLine() << 3;
    }
    void editorLines()
    {
        QFETCH(std::string, text);
        QFETCH(int, line);
        QFETCH(std::string, expected);
        QFETCH(int, lineCount);

        editor->setText(text);
        const Text got = editor->fGetLine(line);
        // The result has the fixed line length even for an empty line or a line number out of
        // range.
        QCOMPARE(got.size(), kEditorLineLength);
        QCOMPARE(got, expected);
        QCOMPARE(editor->fGetLineCount(), lineCount);
    }

    void setTextKeepsWhatTheEditorCanHold_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("kept");

        QTest::newRow("plain") << Text("001 1 002 0 R\r\n11") << Text("001 1 002 0 R\r\n11");
        QTest::newRow("text from the first NUL dropped") << Text("abc\0def", 7) << Text("abc");
        QTest::newRow("NUL first") << Text("\0abc", 4) << Text();
        // LF alone, CR alone and the pair each become one CR LF, so the kept text can be longer
        // than the one given.
        QTest::newRow("lone breaks") << Text("a\nb\rc\r\n") << Text("a\r\nb\r\nc\r\n");
        QTest::newRow("40000 characters") << Text(40000, 'x') << Text(32000, 'x');
        // With 31999 characters in place, CR would be number 32000 and LF number 32001. The pair
        // is dropped whole, and the text ends there: the "y" that would still fit is not pulled
        // forward.
        QTest::newRow("break cut in half is left out")
            << Text(31999, 'x') + "\r\nyy" << Text(31999, 'x');
        // The limit applies after breaks are made into pairs: of 40000 lone LFs, 16000 stay, since
        // 16000 times 2 is 32000.
        QTest::newRow("16000 line breaks") << Text(40000, '\n') << [] {
            Text t;
            for (int i = 0; i < 16000; ++i)
                t += "\r\n";
            return t;
        }();
    }
    void setTextKeepsWhatTheEditorCanHold()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, kept);

        editor->setText(text);
        QCOMPARE(editor->text(), kept);
    }

    void characterIndexes_data()
    {
        // "ab" CR LF "cde" CR LF CR LF "f": lines start at 0, 4, 9 and 11.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("line");
        // fLineLength takes a character index, not a line number, and gives the length of the line
        // holding it, without its break.
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<int>("caretAfterSetSel");

        QTest::newRow("first character") << 0 << 0 << 2 << 0;
        QTest::newRow("end of the first line (CR)") << 2 << 0 << 2 << 2;
        QTest::newRow("between CR and LF") << 3 << 0 << 2 << 2;
        QTest::newRow("start of the second line") << 4 << 1 << 3 << 4;
        QTest::newRow("inside the second line") << 6 << 1 << 3 << 6;
        QTest::newRow("LF of the second line") << 8 << 1 << 3 << 7;
        QTest::newRow("empty line") << 9 << 2 << 0 << 9;
        QTest::newRow("last line") << 11 << 3 << 1 << 11;
        QTest::newRow("end of the text") << 12 << 3 << 1 << 12;
        // The text has 2 + 2 + 3 + 2 + 2 + 1 = 12 characters, so 500 is brought down to 12, and
        // lookups answer for the last line.
        QTest::newRow("past the end") << 500 << 3 << 1 << 12;
        QTest::newRow("negative") << -5 << 0 << 2 << 0;
    }
    void characterIndexes()
    {
        QFETCH(int, index);
        QFETCH(int, line);
        QFETCH(int, lineLength);
        QFETCH(int, caretAfterSetSel);

        editor->setText("ab\r\ncde\r\n\r\nf");
        QCOMPARE(editor->fLineFromChar(index), line);
        QCOMPARE(editor->fLineLength(index), lineLength);
        // fSetSel returns the index it was asked for, not where the caret went: for 500 it returns
        // 500, while fGetSel then gives 12.
        QCOMPARE(editor->fSetSel(index), index);
        QCOMPARE(editor->fGetSel(), caretAfterSetSel);
        QVERIFY(!editor->textCursor().hasSelection());
    }

    void lineIndexes()
    {
        editor->setText("ab\r\ncde\r\n\r\nf");
        const int expected[] = {0, 4, 9, 11};
        for (int line = 0; line < 4; ++line)
            QCOMPARE(editor->fLineIndex(line), expected[line]);
        // Unlike fGetLine, which gives an empty line, fLineIndex answers -1 for a line that does
        // not exist.
        QCOMPARE(editor->fLineIndex(4), -1);
        QCOMPARE(editor->fLineIndex(-1), -1);

        // An empty text still has one line, number 0, starting at index 0.
        editor->setText("");
        QCOMPARE(editor->fLineIndex(0), 0);
        QCOMPARE(editor->fLineLength(0), 0);
        QCOMPARE(editor->fLineFromChar(0), 0);
    }

    void getSelIsTheStartOfTheSelection()
    {
        editor->setText("ab\r\ncde");
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(5); // "d" of the second line: index 6
        // The selection is made backwards, with the anchor at 5 and the caret at 1. On the first
        // line positions and indexes agree, so 1 is expected.
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        QCOMPARE(editor->fGetSel(), 1);
    }

    // Setting the text is one undoable step, apart from the typing before
    // and after it; the texts set while one event is handled make one step.
    void setTextIsOneUndoStepOfItsOwn()
    {
        QTest::keyClicks(editor, "ab");
        editor->setText("cd\r\nef");
        // Returning to the event loop closes the undo step; without this the typing of "g" would
        // not be tested as a separate one.
        QCoreApplication::processEvents();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, "g");
        editor->undo();
        QCOMPARE(editor->text(), Text("cd\r\nef"));
        editor->undo();
        QCOMPARE(editor->text(), Text("ab"));

        // No events are processed between these two calls, so they share one step: undoing goes
        // from "third" to "second" and then straight to "ab", never showing "first".
        editor->setText("first");
        editor->setText("second");
        QCoreApplication::processEvents();
        editor->setText("third");
        QCoreApplication::processEvents();
        editor->undo();
        QCOMPARE(editor->text(), Text("second"));
        editor->undo();
        QCOMPARE(editor->text(), Text("ab"));
    }

    void replaceSelInsertsWithoutUndo()
    {
        editor->setText("ab\r\ncd");
        editor->moveCursor(QTextCursor::End);
        // Makes the text "ab", break, "cdx" and leaves an undo entry, so that the check for an
        // empty undo history below means something.
        QTest::keyClick(editor, 'x'); // something the user could undo
        QSignalSpy changes(editor, &ProgramEditor::changed);

        editor->fSetSel(4);
        QCOMPARE(editor->fReplaceSel("X\r\nY"), Text("X\r\nY"));
        QCOMPARE(editor->text(), Text("ab\r\nX\r\nYcdx"));
        // The caret ends behind the inserted text: 4 + 1 for X + 2 for the break + 1 for Y = 8.
        QCOMPARE(editor->fGetSel(), 8);
        QCOMPARE(changes.count(), 1);

        // The insertion also drops the older history, so the typed "x" can no longer be undone and
        // undo leaves the text as it is.
        QVERIFY(!editor->document()->isUndoAvailable());
        editor->undo();
        QCOMPARE(editor->text(), Text("ab\r\nX\r\nYcdx"));

        // Typing after it can be undone again.
        QTest::keyClick(editor, 'z');
        editor->undo();
        QCOMPARE(editor->text(), Text("ab\r\nX\r\nYcdx"));
    }

    void replaceSelReplacesTheSelection()
    {
        editor->setText("hello world");
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        editor->fReplaceSel("bye");
        QCOMPARE(editor->text(), Text("bye world"));

        cursor = editor->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        // An empty replacement deletes the selection, here positions 3 to 9, the text " world".
        editor->fReplaceSel("");
        QCOMPARE(editor->text(), Text("bye"));
    }

    void replaceSelStopsAtTheLimit()
    {
        editor->setText(Text(31998, 'a'));
        editor->fSetSel(31998);
        // The return value is the whole argument even when it is not all inserted: 31998 + 2
        // reaches 32000, so "d" is left out of the text only.
        QCOMPARE(editor->fReplaceSel("bcd"), Text("bcd"));
        QCOMPARE(editor->text(), Text(31998, 'a') + "bc");
    }

    void changedOncePerSetTextAndBeforeItReturns()
    {
        Machine m;
        // The cache is filled inside the signal handler. The checks right after setText run
        // without processing events, so they hold only if changed was emitted before setText
        // returned.
        connect(editor, &ProgramEditor::changed, this, [&] { refreshLineCache(m, *editor); });
        QSignalSpy changes(editor, &ProgramEditor::changed);

        editor->setText("001 1 002 0 R\r\n");
        QCOMPARE(changes.count(), 1);
        QCOMPARE(m.LineCount, 2);
        QCOMPARE(m.ProgLines[0], lineOf("001 1 002 0 R"));
        QCOMPARE(m.ProgLines[1], emptyEditorLine());

        // Setting the same text again still signals, and so does emptying an already empty editor
        // below; a listener must not take the signal as proof of a difference.
        editor->setText("001 1 002 0 R\r\n");
        QCOMPARE(changes.count(), 2);

        editor->setText("");
        QCOMPARE(changes.count(), 3);
        QCOMPARE(m.LineCount, 1);
        QCOMPARE(m.ProgLines[0], emptyEditorLine());

        editor->setText("");
        QCOMPARE(changes.count(), 4);
    }

    void changedOncePerChangeOfTheText()
    {
        // The steps share one editor and run in order, each starting from the text and caret the
        // one before left. Inserting or moving a step can alter the counts of later ones.
        struct Step {
            const char *what;
            std::function<void()> act;
            int changes;
        };
        // Enter in a fresh editor is the first step on purpose: Qt formats
        // the empty block before it inserts the new one.
        const std::vector<Step> steps = {
            {"Enter in a fresh editor", [&] { QTest::keyClick(editor, Qt::Key_Return); }, 1},
            {"typed character", [&] { QTest::keyClick(editor, 'a'); }, 1},
            {"Backspace", [&] { QTest::keyClick(editor, Qt::Key_Backspace); }, 1},
            {"caret moves",
             [&] {
                 QTest::keyClick(editor, Qt::Key_Up);
                 QTest::keyClick(editor, Qt::Key_End);
             },
             0},
            {"Backspace at the start",
             [&] {
                 QTest::keyClick(editor, Qt::Key_Home);
                 QTest::keyClick(editor, Qt::Key_Backspace);
             },
             0},
            {"multi-line paste", [&] { paste(editor, "1\n2\n3"); }, 1},
            {"undo", [&] { editor->undo(); }, 1},
            {"redo", [&] { editor->redo(); }, 1},
            {"select all", [&] { editor->selectAll(); }, 0},
            {"typing over the selection", [&] { QTest::keyClick(editor, 'q'); }, 1},
            {"font and colours",
             [&] {
                 editor->setFont(QFont("DejaVu Sans", 14, QFont::Bold));
                 editor->setPalette(QPalette(Qt::red));
             },
             0},
            {"input method preedit",
             [&] {
                 // Preedit text is shown while composing but is not part of the document until
                 // committed, so it must not signal.
                 QInputMethodEvent e("xy", {});
                 QApplication::sendEvent(editor, &e);
             },
             0},
            {"input method commit", [&] { commitFromInputMethod(editor, "z"); }, 1},
            {"fSetSel", [&] { editor->fSetSel(0); }, 0},
            {"cut",
             [&] {
                 editor->selectAll();
                 editor->cut();
             },
             1},
        };
        for (const Step &step : steps) {
            // A new spy for each step counts from zero, so a wrong count is blamed on the step
            // that caused it.
            QSignalSpy changes(editor, &ProgramEditor::changed);
            step.act();
            QVERIFY2(changes.count() == step.changes, step.what);
        }
        QCOMPARE(editor->text(), Text());
    }

    void enterIsSeenBeforeTheLineBreak_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<std::string>("tapeInput");
        QTest::addColumn<std::string>("after");

        // The text's lines start at 0, 5 and 7, so index 11 is the end of "1101", 9 lies in its
        // middle and 5 is the empty line. The captured input is the caret's whole line, even when
        // Enter then splits it.
        QTest::newRow("end of the line") << 11 << Text("1101") << Text("001\r\n\r\n1101\r\n");
        QTest::newRow("inside the line") << 9 << Text("1101") << Text("001\r\n\r\n11\r\n01");
        QTest::newRow("empty line") << 5 << Text() << Text("001\r\n\r\n\r\n1101");
    }
    void enterIsSeenBeforeTheLineBreak()
    {
        QFETCH(int, caret);
        QFETCH(std::string, tapeInput);
        QFETCH(std::string, after);

        Machine m;
        editor->setText("001\r\n\r\n1101");
        putCaret(editor, caret);
        std::vector<int> codes;
        Text textAtKey;
        connect(editor, &ProgramEditor::keyPressed, this, [&](int KeyAscii) {
            codes.push_back(KeyAscii);
            // Copies the text while the signal is being handled. It must still be the text without
            // the new break, as captureTapeInput reads the line the caret is on at that moment.
            textAtKey = editor->text();
            captureTapeInput(m, *editor, KeyAscii);
        });

        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(codes, std::vector<int>{13});
        QCOMPARE(textAtKey, Text("001\r\n\r\n1101"));
        // 3 is the line count before Enter; counted after the break it would be 4.
        QCOMPARE(m.LineCount, 3);
        QCOMPARE(m.TapeInput, tapeInput);
        QCOMPARE(editor->text(), after);
    }

    void keyPressCodes()
    {
        std::vector<int> codes;
        connect(editor, &ProgramEditor::keyPressed, this,
                [&](int KeyAscii) { codes.push_back(KeyAscii); });

        QTest::keyClick(editor, 'a');
        QTest::keyClick(editor, 'A', Qt::ShiftModifier);
        typeCharacters(editor, QString(QChar(0xE8)));   // è
        typeCharacters(editor, QString(QChar(0x20AC))); // € is code 80 hex
        typeCharacters(editor, QString(QChar(0x03B1))); // α is outside the set
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Eleven keys give eight codes: Left, Delete and Ctrl+A report none, while Backspace,
        // Escape and keypad Enter report 8, 27 and 13.
        QCOMPARE(codes, (std::vector<int>{'a', 'A', 0xE8, 0x80, '?', 8, 27, 13}));
    }

    void keysWithAltOrCtrlTypeNothing_data() { testing_support::addModifiedKeyRows(); }

    void keysWithAltOrCtrlTypeNothing()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, types);
        std::vector<int> codes;
        connect(editor, &ProgramEditor::keyPressed, this,
                [&](int KeyAscii) { codes.push_back(KeyAscii); });
        QSignalSpy changes(editor, &ProgramEditor::changed);

        testing_support::pressModifiedKey(editor, key, modifiers, text);
        // A key that types must leave its character converted to the editor's codes, such as 80
        // hex for the euro sign; a refused key leaves no text, no changed signal and no key code.
        const Text typed = types ? toBytes(text) : Text();
        QCOMPARE(editor->text(), typed);
        QCOMPARE(changes.count(), types ? 1 : 0);
        std::vector<int> typedCodes;
        for (char c : typed)
            typedCodes.push_back(static_cast<unsigned char>(c));
        QCOMPARE(codes, typedCodes);
    }

    void ctrlEditingKeysKeepWorking()
    {
        editor->setText("abc");
        // The helper's QCOMPARE returns only from the helper on failure, so nothing may follow
        // that relies on its success. For "abc" the last text is "abcab", with "c" on the
        // clipboard.
        testing_support::checkCtrlEditingKeys(editor, QStringLiteral("abc"), [this] {
            return QString::fromStdString(editor->text());
        });
    }

    void shiftEnterBreaksTheLine()
    {
        std::vector<int> codes;
        connect(editor, &ProgramEditor::keyPressed, this,
                [&](int KeyAscii) { codes.push_back(KeyAscii); });
        QTest::keyClicks(editor, "ab");
        // A plain QPlainTextEdit puts a line separator inside the same block here. The editor must
        // start a real line instead, or line counts and indexes would disagree with the text.
        QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(editor, 'c');
        QCOMPARE(editor->text(), Text("ab\r\nc"));
        QCOMPARE(editor->fGetLineCount(), 2);
        QCOMPARE(codes, (std::vector<int>{'a', 'b', 13, 'c'}));
    }

    void typingStopsAtTheLimit()
    {
        editor->setText(Text(31999, 'a'));
        putCaret(editor, 31999);
        QTest::keyClick(editor, 'b');
        QCOMPARE(editor->text(), Text(31999, 'a') + "b");

        // The spies start when the text is full at 32000 characters, so they count only the two
        // refused keys.
        QSignalSpy changes(editor, &ProgramEditor::changed);
        QSignalSpy keys(editor, &ProgramEditor::keyPressed);
        QTest::keyClick(editor, 'c');
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->text(), Text(31999, 'a') + "b");
        QCOMPARE(changes.count(), 0);
        QCOMPARE(keys.count(), 2); // the KeyPress event still comes

        // Typing over a selection replaces it.
        QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(editor, 'c');
        QCOMPARE(editor->text(), Text(31999, 'a') + "c");
    }

    void enterNeedsRoomForBothCharacters()
    {
        // 31999 + 2 would be 32001, so Enter does nothing, not even half a break; from 31998 the
        // pair ends exactly at 32000.
        editor->setText(Text(31999, 'a'));
        putCaret(editor, 31999);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->fGetLineCount(), 1);

        editor->setText(Text(31998, 'a'));
        putCaret(editor, 31998);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editor->text(), Text(31998, 'a') + "\r\n");
    }

    void pasteInsertsOnlyWhatFits_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<std::string>("inserted");

        QTest::newRow("fits") << 10 << QString("0123") << Text("0123");
        QTest::newRow("past the limit")
            << 31990 << QString("0123456789ABCDEF") << Text("0123456789");
        QTest::newRow("break fits exactly") << 31996 << QString("12\n34") << Text("12\r\n");
        // 31997 + 2 leaves one free place, too little for a break. Insertion stops there, so the
        // "3" that would fit is left out too.
        QTest::newRow("half a break is left out") << 31997 << QString("12\n34") << Text("12");
        QTest::newRow("full editor") << 32000 << QString("x") << Text();
    }
    void pasteInsertsOnlyWhatFits()
    {
        QFETCH(int, filled);
        QFETCH(QString, clipboard);
        QFETCH(std::string, inserted);

        editor->setText(Text(filled, 'a'));
        putCaret(editor, filled);
        QSignalSpy changes(editor, &ProgramEditor::changed);
        paste(editor, clipboard);
        QCOMPARE(editor->text(), Text(filled, 'a') + inserted);
        // A paste that inserts nothing must not signal, as in the full editor.
        QCOMPARE(changes.count(), inserted.empty() ? 0 : 1);
    }

    void pasteOverASelectionAtTheLimit()
    {
        editor->setText(Text(32000, 'a'));
        // The selected characters count as free room, since the paste removes them; otherwise a
        // full editor would refuse the text.
        editor->selectAll();
        paste(editor, "xyz");
        QCOMPARE(editor->text(), Text("xyz"));
    }

    void dropInsertsOnlyWhatFits()
    {
        editor->setText(Text(31998, 'a'));
        QMimeData data;
        data.setText(QString::fromUtf8("\u03b1bcd"));
        // Qt expects a drag to enter before it drops, and a scroll area takes both events through
        // its viewport. The point (1, 1) lies at the top left, so the text goes in before the
        // first character.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &drop);
        // Two places are free: the alpha becomes "?" and takes one, "b" takes the other, and "cd"
        // is left out.
        QCOMPARE(editor->text(), "?b" + Text(31998, 'a'));
    }

    void pastedTextGoesThroughTheCharacterSet_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<std::string>("kept");

        QTest::newRow("outside the set") << QString::fromUtf8("a\u03b1b") << Text("a?b");
        // The emoji is two UTF-16 units, but it must give one question mark, not two.
        QTest::newRow("surrogate pair is one character")
            << QString::fromUtf8("a\U0001F600b") << Text("a?b");
        QTest::newRow("line and paragraph separators")
            << QString::fromUtf8("a\u2028b\u2029c") << Text("a\r\nb\r\nc");
        QTest::newRow("CR LF and lone CR") << QString("a\r\nb\rc") << Text("a\r\nb\r\nc");
        QTest::newRow("cut at NUL") << QString::fromLatin1("ab\0cd", 5) << Text("ab");
        QTest::newRow("set characters kept")
            << QString::fromUtf8("\u20ac\u00a0\u00e8\u0081") << Text("\x80\xa0\xe8\x81");
    }
    void pastedTextGoesThroughTheCharacterSet()
    {
        QFETCH(QString, clipboard);
        QFETCH(std::string, kept);

        paste(editor, clipboard);
        QCOMPARE(editor->text(), kept);
    }

    void typedAndComposedCharactersOutsideTheSetArriveAsQuestionMarks()
    {
        typeCharacters(editor, QString(QChar(0x03B1)));
        typeCharacters(editor, QString::fromUtf8("\U0001F600"));
        typeCharacters(editor, QString(QChar(0xE8)));
        commitFromInputMethod(editor, QString::fromUtf8("\u03c9\u00e9"));
        QCOMPARE(editor->text(), Text("??\xe8?\xe9"));
        // The question marks are in the document itself, so the user sees what text() returns.
        QCOMPARE(editor->toPlainText(), QString::fromUtf8("??\u00e8?\u00e9"));
    }

    void everyCodeButTheLineBreaksRoundTrips()
    {
        const Text all = allCodesButLineBreaks();
        editor->setText(all);
        QCOMPARE(editor->text(), all);
        QCOMPARE(editor->fGetLine(0), all.substr(0, 80));
        QCOMPARE(editor->fLineLength(0), static_cast<int>(all.size()));

        // The no-break space (code A0) survives a copy and paste too.
        editor->selectAll();
        editor->copy();
        // Emptying the editor first makes sure that what is compared came from the clipboard. Qt's
        // usual plain text of a selection turns A0 into an ordinary space, which would fail here.
        editor->setText("");
        editor->paste();
        QCOMPARE(editor->text(), all);
    }

    void noBreakSpaceInALine()
    {
        // The literal is split because "b" is a hex digit and would otherwise be read as part of
        // the escape.
        editor->setText("a\xa0"
                        "b\r\n\xa0");
        QCOMPARE(editor->fGetLine(0), lineOf("a\xa0"
                                             "b"));
        // One character, the NUL and 78 spaces make 80; the no-break space counts as text and is
        // not taken for padding.
        QCOMPARE(editor->fGetLine(1), Text("\xa0") + '\0' + Text(78, ' '));
    }

    void focusIsInTheEditorAfterEachAccessFunction()
    {
        editor->setText("ab\r\ncd");
        struct Request {
            const char *name;
            std::function<void()> make;
        };
        const std::vector<Request> requests = {
            {"fGetLine", [&] { editor->fGetLine(0); }},
            {"fGetLineCount", [&] { editor->fGetLineCount(); }},
            {"fGetSel", [&] { editor->fGetSel(); }},
            {"fLineFromChar", [&] { editor->fLineFromChar(1); }},
            {"fLineIndex", [&] { editor->fLineIndex(1); }},
            {"fLineLength", [&] { editor->fLineLength(1); }},
            {"fReplaceSel", [&] { editor->fReplaceSel("x"); }},
            {"fSetSel", [&] { editor->fSetSel(2); }},
        };
        for (const Request &r : requests) {
            // The focus is moved away before each call, and the check after it confirms this, so
            // an earlier call cannot make a later one pass.
            other->setFocus();
            QVERIFY(other->hasFocus());
            r.make();
            QVERIFY2(editor->hasFocus(), r.name);
        }
    }

    void appearance()
    {
        QCOMPARE(editor->objectName(), QString("Text1"));
        QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(editor->palette().color(QPalette::Base), QColor(0, 0, 255));
        QCOMPARE(editor->palette().color(QPalette::Text), QColor(0, 255, 0));

        // A long line stays one line.
        editor->setText(Text(2000, 'x'));
        QCOMPARE(editor->fGetLineCount(), 1);
        // A maximum above 0 means the 2000 characters reach beyond the view, so the single line is
        // scrolled and not wrapped.
        QVERIFY(editor->horizontalScrollBar()->maximum() > 0);
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProgramEditorTest)
#include "program_editor_test.moc"
