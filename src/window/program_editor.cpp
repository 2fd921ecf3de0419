#include "window/program_editor.h"

#include "charset/qt_charset.h"
#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "window/design_units.h"
#include "window/program_editor_accessible.h"
#include "window/typed_keys.h"

#include <QColor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace zam {
namespace {

constexpr int kCapacity = static_cast<int>(kEditorCapacity);

// The codes of characters that come from outside (keys, the clipboard, an
// input method): line and paragraph separators are line breaks, and a
// character outside the set, a surrogate pair included, is one "?".
Text codesOfIncoming(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return toBytes(text);
}

// What the editor keeps of t when `room` characters are free: t as
// editorTextOf keeps it, cut to `room` characters without halving a line
// break.
Text fitted(std::string_view t, int room)
{
    Text kept = editorTextOf(t);
    const auto limit = static_cast<std::size_t>(std::max(room, 0));
    if (kept.size() > limit) {
        kept.resize(limit);
        if (!kept.empty() && kept.back() == '\r')
            kept.pop_back();
    }
    return kept;
}

// The document form of an editor text: CR LF becomes the document's line
// break.
QString documentTextOf(std::string_view bytes)
{
    QString text = toQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// True when the editor takes the key's text as typed characters: the test
// QPlainTextEdit itself applies, with Alt and Ctrl making shortcuts as on the
// original window system.
bool insertsText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    if (makesAShortcut(event.modifiers()))
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()) ||
           first == u'\t';
}

// The KeyPress codes of a key: Enter 13, Backspace 8, Escape 27, and the
// code of each character a character key types. Shortcuts and keys that
// type nothing have none.
Text keyAsciiOf(const QKeyEvent &event)
{
    const bool withCtrlOrAlt = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (isEnterKey(event))
        return Text(1, static_cast<char>(kEnterKey));
    if (event.key() == Qt::Key_Backspace && !withCtrlOrAlt)
        return Text(1, '\b');
    if (event.key() == Qt::Key_Escape && !withCtrlOrAlt)
        return Text(1, '\x1b');
    if (insertsText(event))
        return codesOfIncoming(event.text());
    return {};
}

} // namespace

ProgramEditor::ProgramEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in the window's tab order.
    setTabChangesFocus(true);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, designColour(kTypingBoxBase));
    colours.setColor(QPalette::Text, designColour(kTypingBoxText));
    // The sunken 3D border in the window system's colours.
    const QPalette borders = threeDBorderColours();
    colours.setColor(QPalette::Shadow, borders.color(QPalette::Shadow));
    colours.setColor(QPalette::Dark, borders.color(QPalette::Dark));
    setPalette(colours);
    addScrollBarCorner();

    documentText_ = document()->toRawText();
    textAtLastChange_ = documentText_;
    connect(document(), &QTextDocument::contentsChange, this, &ProgramEditor::followContentsChange);
    connect(document(), &QTextDocument::contentsChange, this, &ProgramEditor::noteContentsChange);
    connect(this, &QPlainTextEdit::textChanged, this, &ProgramEditor::onTextChanged);
    AccessibleProgramEditor::install();
}

void ProgramEditor::addScrollBarCorner()
{
    // The square where the two scroll bars meet, in the button face colour.
    auto *corner = new QWidget(this);
    corner->setObjectName(QStringLiteral("scrollBarCorner"));
    QPalette colours = corner->palette();
    colours.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
    corner->setPalette(colours);
    corner->setAutoFillBackground(true);
    setCornerWidget(corner);
}

Text ProgramEditor::fGetLine(std::int32_t LineNumber)
{
    setFocus();
    const QTextBlock block = document()->findBlockByNumber(LineNumber);
    if (LineNumber < 0 || !block.isValid())
        return emptyEditorLine();
    // Only what the buffer can hold is converted: a line may be 32000
    // characters long.
    return editorLine(toBytes(block.text().left(static_cast<qsizetype>(kEditorLineLength))));
}

std::int32_t ProgramEditor::fGetLineCount()
{
    setFocus();
    return document()->blockCount();
}

std::int32_t ProgramEditor::fGetSel()
{
    setFocus();
    return indexOfPosition(textCursor().selectionStart());
}

std::int32_t ProgramEditor::fLineFromChar(std::int32_t CharPos)
{
    setFocus();
    return lineOfIndex(CharPos);
}

std::int32_t ProgramEditor::fLineIndex(std::int32_t LineNumber)
{
    setFocus();
    if (LineNumber < 0 || LineNumber >= document()->blockCount())
        return -1;
    return document()->findBlockByNumber(LineNumber).position() + LineNumber;
}

std::int32_t ProgramEditor::fLineLength(std::int32_t CharPos)
{
    setFocus();
    return document()->findBlockByNumber(lineOfIndex(CharPos)).length() - 1;
}

Text ProgramEditor::fReplaceSel(const Text &buffer)
{
    setFocus();
    const Text kept = fitted(buffer, roomLeft());
    QTextCursor cursor = textCursor();
    if (kept.empty() && !cursor.hasSelection())
        return buffer;
    // Turning undo off clears the undo history, so that no earlier step can
    // be undone over text it does not know.
    document()->setUndoRedoEnabled(false);
    cursor.insertText(documentTextOf(kept));
    document()->setUndoRedoEnabled(true);
    setTextCursor(cursor);
    // Every code of the buffer comes back from the character set unchanged.
    return buffer;
}

std::int32_t ProgramEditor::fSetSel(std::int32_t pos)
{
    setFocus();
    QTextCursor cursor = textCursor();
    cursor.setPosition(positionOfIndex(pos));
    setTextCursor(cursor);
    return pos;
}

Text ProgramEditor::text() const
{
    Text t;
    t.reserve(static_cast<std::size_t>(textLength()));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockNumber() > 0)
            t += "\r\n";
        t += toBytes(block.text());
    }
    return t;
}

void ProgramEditor::setText(const Text &t)
{
    {
        const QScopedValueRollback<bool> quiet(settingText_, true);
        setPlainText(documentTextOf(editorTextOf(t)));
    }
    textAtLastChange_ = documentText_;
    emit changed();
}

LineChanges ProgramEditor::takeLineChanges()
{
    const int count = document()->blockCount();
    LineChanges changes{unchangedFront_, unchangedBack_, lineCountAtTake_};
    if (!linesChanged_)
        changes = {count, 0, count};
    linesChanged_ = false;
    lineCountAtTake_ = count;
    return changes;
}

void ProgramEditor::noteContentsChange(int position, int /*removed*/, int added)
{
    // The text after the end of what was added is the text that followed
    // what was removed, so every line after the one holding that end is as
    // it was, only renumbered.
    const QTextDocument *doc = document();
    const int end = std::clamp(position + added, 0, doc->characterCount() - 1);
    const QTextBlock first = doc->findBlock(std::clamp(position, 0, end));
    const QTextBlock last = doc->findBlock(end);
    const int front = first.isValid() ? first.blockNumber() : 0;
    const int back = last.isValid() ? doc->blockCount() - 1 - last.blockNumber() : 0;
    if (!linesChanged_) {
        linesChanged_ = true;
        unchangedFront_ = front;
        unchangedBack_ = back;
        return;
    }
    unchangedFront_ = std::min(unchangedFront_, front);
    unchangedBack_ = std::min(unchangedBack_, back);
}

void ProgramEditor::keyPressEvent(QKeyEvent *event)
{
    if (!event->text().isEmpty() && makesAShortcut(event->modifiers())) {
        passShortcut(event);
        return;
    }
    const QPointer<ProgramEditor> alive(this);
    for (char code : keyAsciiOf(*event)) {
        emit keyPressed(static_cast<unsigned char>(code));
        if (!alive)
            return;
    }

    if (isEnterKey(*event)) {
        if (roomLeft() < 2) {
            event->accept();
            return;
        }
        // Shift+Enter would put a line separator inside the line; it breaks
        // the line like Enter.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }

    if (insertsText(*event)) {
        const Text typed = codesOfIncoming(event->text());
        if (static_cast<int>(typed.size()) > roomLeft()) {
            event->accept();
            return;
        }
        const QString shown = toQString(typed);
        if (shown != event->text()) {
            QKeyEvent kept(event->type(), event->key(), event->modifiers(), shown,
                           event->isAutoRepeat(), event->count());
            QPlainTextEdit::keyPressEvent(&kept);
            event->setAccepted(kept.isAccepted());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ProgramEditor::replaceFromOutside(int start, int end, const QString &text)
{
    const int last = document()->characterCount() - 1;
    QTextCursor range(document());
    range.setPosition(std::clamp(start, 0, last));
    range.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    const Text kept = fitted(codesOfIncoming(text), roomLeftReplacing(range));
    if (kept.empty() && !range.hasSelection())
        return;
    range.insertText(documentTextOf(kept));
}

int ProgramEditor::roomLeftReplacing(const QTextCursor &range) const
{
    const int replaced =
        indexOfPosition(range.selectionEnd()) - indexOfPosition(range.selectionStart());
    return std::max(kCapacity - (textLength() - replaced), 0);
}

void ProgramEditor::passShortcut(QKeyEvent *event)
{
    QKeyEvent shortcut = withoutText(*event);
    QPlainTextEdit::keyPressEvent(&shortcut);
    event->setAccepted(shortcut.isAccepted());
}

void ProgramEditor::insertFromMimeData(const QMimeData *source)
{
    if (source == nullptr || !source->hasText())
        return;
    const Text kept = fitted(codesOfIncoming(source->text()), roomLeft());
    if (kept.empty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(documentTextOf(kept));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ProgramEditor::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString kept =
        commit.isEmpty() ? commit : documentTextOf(fitted(codesOfIncoming(commit), roomLeft()));
    if (kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent fitting(event->preeditString(), event->attributes());
    fitting.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fitting);
    event->setAccepted(fitting.isAccepted());
}

QMimeData *ProgramEditor::createMimeDataFromSelection() const
{
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n');
    auto *data = new QMimeData;
    data->setText(selected);
    return data;
}

void ProgramEditor::onTextChanged()
{
    if (settingText_)
        return;
    if (documentText_ == textAtLastChange_)
        return;
    textAtLastChange_ = documentText_;
    emit changed();
}

void ProgramEditor::followContentsChange(int position, int removed, int added)
{
    const QTextDocument *doc = document();
    const int length = doc->characterCount() - 1; // without the last block's end
    const auto known = static_cast<int>(documentText_.size());
    // Qt reports a whole new text with the final block end counted in.
    const int from = std::clamp(position, 0, std::min(known, length));
    const int oldEnd = std::clamp(position + removed, from, known);
    const int newEnd = std::clamp(position + added, from, length);
    QTextCursor range(const_cast<QTextDocument *>(doc));
    range.setPosition(from);
    range.setPosition(newEnd, QTextCursor::KeepAnchor);
    documentText_.replace(from, oldEnd - from, range.selectedText());
    if (documentText_.size() != length)
        documentText_ = doc->toRawText();
}

int ProgramEditor::textLength() const
{
    const QTextDocument *doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int ProgramEditor::roomLeft() const
{
    return roomLeftReplacing(textCursor());
}

int ProgramEditor::indexOfPosition(int position) const
{
    return position + document()->findBlock(position).blockNumber();
}

int ProgramEditor::lineOfIndex(int index) const
{
    // The last line whose first character's index is not past `index`.
    const QTextDocument *doc = document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= index)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int ProgramEditor::positionOfIndex(int index) const
{
    const QTextBlock block = document()->findBlockByNumber(lineOfIndex(index));
    const int first = block.position() + block.blockNumber();
    return block.position() + std::clamp(index - first, 0, block.length() - 1);
}

} // namespace zam
