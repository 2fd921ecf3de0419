#pragma once

#include <QAccessibleWidget>

namespace zam {

class ProgramEditor;

// The editor as screen readers and test tools see it: its text, caret and
// selection to read, and requests to change the text, which the editor
// takes under its own rules for text from outside (cut to what fits, cut
// at a NUL, "?" for a character outside the set), as it takes a paste.
// Offsets are positions in the editor's document, a line break counting one.
class AccessibleProgramEditor : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit AccessibleProgramEditor(ProgramEditor *editor);

    // Makes every ProgramEditor answer with this interface.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    ProgramEditor *editor() const;
    // A document position within the document.
    int clamped(int offset) const;
};

} // namespace zam
