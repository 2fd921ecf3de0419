/*
 * Shows the program editor to assistive technology through a factory registered with Qt. Nothing
 * is cached: each answer is read from the editor, its document or its text cursor at the time of
 * the call. Caret and selection requests go through the editor's text cursor, while every change
 * of the text ends in replaceFromOutside.
 */
#include "window/program_editor_accessible.h"

#include "window/program_editor.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace zam {
namespace {

QAccessibleInterface *programEditorFactory(const QString &key, QObject *object)
{
    // Qt tries the class names of an object from the most derived upwards, so a null for another
    // name lets it go on to the next class or factory.
    if (key != QLatin1String(ProgramEditor::staticMetaObject.className()))
        return nullptr;
    auto *editor = qobject_cast<ProgramEditor *>(object);
    return editor == nullptr ? nullptr : new AccessibleProgramEditor(editor);
}

} // namespace

AccessibleProgramEditor::AccessibleProgramEditor(ProgramEditor *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{}

void AccessibleProgramEditor::install()
{
    // The initialiser of a local static runs once, so repeated calls register the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(programEditorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ProgramEditor *AccessibleProgramEditor::editor() const
{
    // The cast holds because the constructor takes nothing but a ProgramEditor.
    return static_cast<ProgramEditor *>(widget());
}

int AccessibleProgramEditor::clamped(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

void *AccessibleProgramEditor::interface_cast(QAccessible::InterfaceType type)
{
    // With several base classes each interface lies at its own address in the object. The cast
    // must come before the conversion to void *, or Qt would call through the wrong base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleProgramEditor::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    if (editor()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QString AccessibleProgramEditor::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return editor()->toPlainText();
    return QAccessibleWidget::text(type);
}

void AccessibleProgramEditor::setText(QAccessible::Text type, const QString &text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // The whole text is replaced as one range, so the limits of a paste hold here too.
    replaceText(0, characterCount(), text);
}

void AccessibleProgramEditor::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only selection 0 can exist; another index, or no selection, leaves both offsets at 0.
    const QTextCursor cursor = editor()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int AccessibleProgramEditor::selectionCount() const
{
    return editor()->textCursor().hasSelection() ? 1 : 0;
}

void AccessibleProgramEditor::addSelection(int startOffset, int endOffset)
{
    // The editor holds one selection at most, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void AccessibleProgramEditor::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() gives a copy, so the change takes effect only through setTextCursor. The caret
    // stays where it was.
    QTextCursor cursor = editor()->textCursor();
    cursor.clearSelection();
    editor()->setTextCursor(cursor);
}

void AccessibleProgramEditor::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = editor()->textCursor();
    // The first call sets the anchor, the second moves the caret. With 5 and 2 the caret ends at
    // 2, and selection() reports 2 to 5.
    cursor.setPosition(clamped(startOffset));
    cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
}

int AccessibleProgramEditor::cursorPosition() const
{
    return editor()->textCursor().position();
}

void AccessibleProgramEditor::setCursorPosition(int position)
{
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(clamped(position));
    editor()->setTextCursor(cursor);
}

QString AccessibleProgramEditor::text(int startOffset, int endOffset) const
{
    // A cursor of its own on the document leaves the user's caret and selection alone.
    QTextCursor cursor(editor()->document());
    cursor.setPosition(clamped(startOffset));
    cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
    // selectedText() separates lines with U+2029; swapping one character for one keeps the offsets
    // valid.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

int AccessibleProgramEditor::characterCount() const
{
    // Qt counts the final paragraph separator as well: an empty document has 1, which gives 0
    // here.
    return editor()->document()->characterCount() - 1;
}

QRect AccessibleProgramEditor::characterRect(int offset) const
{
    // Refused rather than clamped: the position after the last character has no character to
    // measure.
    if (offset < 0 || offset >= characterCount())
        return {};
    QTextCursor cursor(editor()->document());
    cursor.setPosition(offset);
    QRect r = editor()->cursorRect(cursor);
    const QString line = cursor.block().text();
    const int inLine = cursor.positionInBlock();
    // At a line break the offset equals the line's length, as offset 2 does in "ab", so a blank's
    // width stands in.
    const QChar c = inLine < line.size() ? line[inLine] : QChar(u' ');
    r.setWidth(std::max(QFontMetrics(editor()->font()).horizontalAdvance(c), 1));
    // cursorRect() answers in viewport coordinates, but accessibility works in screen coordinates.
    r.moveTopLeft(editor()->viewport()->mapToGlobal(r.topLeft()));
    return r;
}

int AccessibleProgramEditor::offsetAtPoint(const QPoint &point) const
{
    const QPoint inViewport = editor()->viewport()->mapFromGlobal(point);
    if (!editor()->viewport()->rect().contains(inViewport))
        return -1;
    // Inside the viewport the nearest position is given, even when the point lies beyond the text.
    return editor()->cursorForPosition(inViewport).position();
}

void AccessibleProgramEditor::scrollToSubstring(int startIndex, int endIndex)
{
    // The editor scrolls only to follow its caret; a request to show a part
    // of the text moves nothing.
    Q_UNUSED(startIndex);
    Q_UNUSED(endIndex);
}

QString AccessibleProgramEditor::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One font and one colour for the whole text: a single run without
    // attributes of its own.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleProgramEditor::deleteText(int startOffset, int endOffset)
{
    editor()->replaceFromOutside(clamped(startOffset), clamped(endOffset), QString());
}

void AccessibleProgramEditor::insertText(int offset, const QString &text)
{
    // An empty range at the offset replaces nothing, which makes this an insertion.
    editor()->replaceFromOutside(clamped(offset), clamped(offset), text);
}

void AccessibleProgramEditor::replaceText(int startOffset, int endOffset, const QString &text)
{
    editor()->replaceFromOutside(clamped(startOffset), clamped(endOffset), text);
}

} // namespace zam
