// The Change handler reads only the lines a change touched. After every edit,
// of every kind a user or the system makes, the record must hold exactly what
// reading every line again gives: LineCount, CaretLine, and all 10001 entries
// of ProgLines, those past the line count included.

#include "window/program_editor.h"

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <random>

using namespace zam;

namespace {

// The editor's requests with no change tracking: refreshLineCache through it
// reads every line, as the Change handler did before it tracked changes.
class EveryLine : public EditorAccess {
public:
    explicit EveryLine(ProgramEditor &editor) : editor_(editor) {}
    Text fGetLine(std::int32_t n) override { return editor_.fGetLine(n); }
    std::int32_t fGetLineCount() override { return editor_.fGetLineCount(); }
    std::int32_t fGetSel() override { return editor_.fGetSel(); }
    std::int32_t fLineFromChar(std::int32_t i) override { return editor_.fLineFromChar(i); }
    std::int32_t fLineIndex(std::int32_t n) override { return editor_.fLineIndex(n); }
    std::int32_t fLineLength(std::int32_t i) override { return editor_.fLineLength(i); }
    Text fReplaceSel(const Text &b) override { return editor_.fReplaceSel(b); }
    std::int32_t fSetSel(std::int32_t p) override { return editor_.fSetSel(p); }
    Text text() const override { return editor_.text(); }
    void setText(const Text &t) override { editor_.setText(t); }

private:
    ProgramEditor &editor_;
};

// Random edits of the editor, each one as a user or the system makes it.
class Editing {
public:
    Editing(ProgramEditor &editor, unsigned seed) : editor_(editor), random_(seed) {}

    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A text of up to `lines` lines of up to `width` characters, now and then
    // a line longer than the editor line.
    Text someText(int lines, int width)
    {
        Text t;
        const int count = 1 + below(lines);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                t += below(8) == 0 ? "\n" : "\r\n";
            const int length = below(12) == 0 ? 81 + below(20) : below(width + 1);
            for (int c = 0; c < length; ++c)
                t += "01-+RLN \xe8"[below(9)];
        }
        return t;
    }

    void moveCaret(bool select)
    {
        QTextCursor cursor = editor_.textCursor();
        const int end = editor_.document()->characterCount() - 1;
        cursor.setPosition(below(end + 1),
                           select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        editor_.setTextCursor(cursor);
    }

    void key(Qt::Key key, const QString &text = {})
    {
        QTest::sendKeyEvent(QTest::Click, &editor_, key, text, Qt::NoModifier);
    }

    void paste(const Text &t)
    {
        QApplication::clipboard()->setText(QString::fromLatin1(t.data(), qsizetype(t.size())));
        editor_.paste();
    }

    void typeOverItself()
    {
        moveCaret(false);
        QTextCursor cursor = editor_.textCursor();
        if (!cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor))
            return;
        const QString same = cursor.selectedText();
        editor_.setTextCursor(cursor);
        if (same.size() == 1 && same[0].isPrint())
            key(Qt::Key_unknown, same);
    }

    ProgramEditor &editor() { return editor_; }

    // One edit of a kind chosen at random.
    void once()
    {
        switch (below(13)) {
        case 0:
            moveCaret(below(4) == 0);
            key(Qt::Key_1, QStringLiteral("1"));
            break;
        case 1:
            moveCaret(false);
            key(Qt::Key_Return, QStringLiteral("\r"));
            break;
        case 2:
            moveCaret(below(3) == 0);
            key(Qt::Key_Backspace);
            break;
        case 3:
            moveCaret(below(3) == 0);
            key(Qt::Key_Delete);
            break;
        case 4:
            moveCaret(true);
            paste(someText(6, 20));
            break;
        case 5:
            moveCaret(false);
            paste(someText(200, 3));
            break;
        case 6:
        case 7:
            editor_.undo();
            break;
        case 8:
            editor_.redo();
            break;
        case 9:
            moveCaret(true);
            editor_.fReplaceSel(someText(3, 10));
            break;
        case 11: {
            // Two changes before one Change: the first one raised none.
            {
                const QSignalBlocker quiet(&editor_);
                moveCaret(true);
                editor_.fReplaceSel(someText(3, 10));
            }
            moveCaret(false);
            key(Qt::Key_Return, QStringLiteral("\r"));
            break;
        }
        case 10:
            // The same character typed over itself: the text stays, no Change
            // is raised, and the touched lines wait for the next one.
            typeOverItself();
            break;
        default:
            editor_.setText(someText(40, 15));
            break;
        }
    }

private:
    ProgramEditor &editor_;
    std::mt19937 random_;
};

} // namespace

class LineCacheTest : public QObject {
    Q_OBJECT

private:
    ProgramEditor *editor_ = nullptr;
    std::unique_ptr<Machine> tracked_;
    std::unique_ptr<Machine> reread_;
    std::unique_ptr<EveryLine> everyLine_;
    int changes_ = 0;
    Text textAtChange_;
    bool sameTextChanged_ = false;

    // Refreshes both records.
    void onChange()
    {
        ++changes_;
        const Text now = editor_->text();
        sameTextChanged_ = sameTextChanged_ || now == textAtChange_;
        textAtChange_ = now;
        refreshLineCache(*tracked_, *editor_);
        refreshLineCache(*reread_, *everyLine_);
    }

    // True when both records agree; the first difference is reported.
    bool recordsAgree(int edit)
    {
        const auto where = [&] { return qPrintable(QStringLiteral("after edit %1").arg(edit)); };
        if (editor_->text() != textAtChange_ || sameTextChanged_) {
            qWarning("%s: a change raised no Change, or a Change came without a change", where());
            return false;
        }
        if (tracked_->LineCount != reread_->LineCount ||
            tracked_->CaretLine != reread_->CaretLine) {
            qWarning("%s: LineCount %d/%d, CaretLine %d/%d", where(), tracked_->LineCount,
                     reread_->LineCount, tracked_->CaretLine, reread_->CaretLine);
            return false;
        }
        for (int i = 0; i < Machine::kProgLines; ++i)
            if (tracked_->ProgLines[std::size_t(i)] != reread_->ProgLines[std::size_t(i)]) {
                qWarning("%s: ProgLines(%d) differs (line count %d)", where(), i,
                         tracked_->LineCount);
                return false;
            }
        return true;
    }

    // Runs `edits` random edits from `start`, comparing after each.
    void editAtRandom(unsigned seed, const Text &start, int edits,
                      const std::function<void(Editing &)> &edit)
    {
        editor_->setText(start);
        Editing editing(*editor_, seed);
        for (int i = 0; i < edits; ++i) {
            edit(editing);
            if (!recordsAgree(i)) {
                QFAIL(qPrintable(QStringLiteral("seed %1").arg(seed)));
            }
        }
    }

private slots:
    void init()
    {
        editor_ = new ProgramEditor;
        tracked_ = std::make_unique<Machine>();
        reread_ = std::make_unique<Machine>();
        everyLine_ = std::make_unique<EveryLine>(*editor_);
        changes_ = 0;
        textAtChange_.clear();
        sameTextChanged_ = false;
        connect(editor_, &ProgramEditor::changed, editor_, [this] { onChange(); });
    }
    void cleanup()
    {
        delete editor_;
        editor_ = nullptr;
    }

    void everyKindOfEditOnShortPrograms()
    {
        for (unsigned seed = 1; seed <= 8; ++seed)
            editAtRandom(seed, "001 1 002 0 R\r\n002 - 000 - N", 400, [](Editing &e) { e.once(); });
        QVERIFY(changes_ > 2000);
    }

    // Lines removed and added across the 10001 cached lines: the kept lines
    // at the end move in and out of the cache.
    void editsAroundTheCachedLineLimit()
    {
        Text lines;
        for (int i = 0; i < 10100; ++i)
            lines += (i % 7 == 0 ? "x" : "") + std::to_string(i % 10) + "\r\n";
        editAtRandom(21, lines, 300, [](Editing &e) {
            switch (e.below(4)) {
            case 0:
                e.moveCaret(false);
                e.key(Qt::Key_Return, QStringLiteral("\r"));
                break;
            case 1:
                e.moveCaret(true);
                e.key(Qt::Key_Delete);
                break;
            case 2:
                e.moveCaret(false);
                e.paste(e.someText(300, 2));
                break;
            default:
                e.below(2) == 0 ? e.editor().undo() : e.editor().redo();
                break;
            }
        });
    }

    // A full editor: typing and pasting stop at 32000 characters, and
    // undoing brings the longer texts back.
    void editsAtTheCharacterLimit()
    {
        Text full;
        while (full.size() + 3 <= kEditorCapacity)
            full += "1\r\n";
        editAtRandom(33, full, 300, [](Editing &e) {
            switch (e.below(6)) {
            case 0:
                e.moveCaret(false);
                e.key(Qt::Key_1, QStringLiteral("1"));
                break;
            case 1:
                e.moveCaret(false);
                e.key(Qt::Key_Return, QStringLiteral("\r"));
                break;
            case 2:
                e.moveCaret(true);
                e.paste(e.someText(50, 4));
                break;
            case 3:
                e.moveCaret(e.below(2) == 0);
                e.key(Qt::Key_Backspace);
                break;
            case 4:
                e.editor().undo();
                break;
            default:
                // Cut to what the editor holds.
                e.editor().setText(e.someText(20000, 3));
                break;
            }
        });
    }
};

QTEST_MAIN(LineCacheTest)
#include "line_cache_test.moc"
