#pragma once

#include "machine/editor_access.h"

#include <QPlainTextEdit>
#include <QString>

namespace zam {

// The program editor Text1: a multi-line text box that never wraps, holds at
// most 32000 characters (a line break counting two) and answers the
// edit-control requests of EditorAccess. Its text is in the machine's
// single-byte character set; anything typed or pasted outside it arrives as
// "?".
class ProgramEditor : public QPlainTextEdit, public EditorAccess {
    Q_OBJECT
public:
    explicit ProgramEditor(QWidget *parent = nullptr);

    Text fGetLine(std::int32_t LineNumber) override;
    std::int32_t fGetLineCount() override;
    std::int32_t fGetSel() override;
    std::int32_t fLineFromChar(std::int32_t CharPos) override;
    std::int32_t fLineIndex(std::int32_t LineNumber) override;
    std::int32_t fLineLength(std::int32_t CharPos) override;
    Text fReplaceSel(const Text &buffer) override;
    std::int32_t fSetSel(std::int32_t pos) override;

    Text text() const override;
    // Emits changed() once, before it returns. The replacement is one step
    // of the editor's undo history, so that Ctrl+Z brings the text before it
    // back; the replacements made while one event is handled (Convertib
    // writes a first form, then the encoding) are one step together.
    void setText(const Text &t) override;

    LineChanges takeLineChanges() override;

    // Replaces the document positions from start to end by text that comes
    // from outside the program (an accessibility request), under the rules
    // of a paste: what does not fit is cut, a NUL ends it, a character
    // outside the set is "?".
    void replaceFromOutside(int start, int end, const QString &text);

signals:
    // The Change event: after every change of the text, typed, pasted,
    // deleted or set; emitted synchronously.
    void changed();
    // The KeyPress event: for each character key, with its code (13 for
    // Enter), before the editor acts on the key. The key is not swallowed.
    void keyPressed(int KeyAscii);

protected:
    // Draws the editor's sunken 3D border over the frame, in design pixels.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    // Copies keep every character as it stands (QPlainTextEdit's own copy
    // turns the no-break space into a blank).
    QMimeData *createMimeDataFromSelection() const override;

private:
    void addScrollBarCorner();
    // A key pressed with Alt or Ctrl: the editor's shortcuts still see it,
    // but it types nothing and raises no KeyPress.
    void passShortcut(QKeyEvent *event);
    // How many characters the range can be replaced by without going past
    // the limit.
    int roomLeftReplacing(const QTextCursor &range) const;
    void onTextChanged();
    // Characters of the text, a line break counting two.
    int textLength() const;
    // How many characters the selection can be replaced by without going past
    // the limit.
    int roomLeft() const;
    // Character index of a document position, and back.
    int indexOfPosition(int position) const;
    int positionOfIndex(int index) const;
    // The line that holds character index `index` (the last one past the end).
    int lineOfIndex(int index) const;

    // Narrows the lines reported by takeLineChanges to those a change of
    // the document touched.
    void noteContentsChange(int position, int removed, int added);

    // Since the last takeLineChanges: whether anything changed, and the
    // count of lines at each end that no change touched.
    bool linesChanged_ = true;
    int unchangedFront_ = 0;
    int unchangedBack_ = 0;
    int lineCountAtTake_ = 0; // 0 until the first take

    // Keeps documentText_ equal to the document's raw text.
    void followContentsChange(int position, int removed, int added);

    // Replaces the whole document, undoably, joined to the replacement
    // before it when both come while one event is handled.
    void replaceWholeText(const QString &text);

    bool settingText_ = false;
    // Whether setText has replaced the text while the event now being
    // handled is; cleared once the event loop turns.
    bool replacedInThisEvent_ = false;
    // The document's raw text, kept up to date change by change so that no
    // keystroke copies the whole text.
    QString documentText_;
    // The document's text when changed() was last emitted, so that layout and
    // format updates that leave the text as it was raise no Change. Shares
    // documentText_'s storage until the next change.
    QString textAtLastChange_;
};

} // namespace zam
