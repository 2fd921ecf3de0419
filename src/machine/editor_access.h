#pragma once

#include "machine/machine.h"

#include <cstdint>

namespace zam {

inline constexpr std::size_t kEditorCapacity = 32000;
// The KeyPress code of the Enter key, a carriage return.
inline constexpr int kEnterKey = 13;

// Which lines may differ from what the editor held when its changes were last
// taken: every line but the first unchangedFront and the last unchangedBack
// ones. previousLineCount is the line count at that time; 0 (with nothing
// unchanged) means the lines were never taken and all must be read.
struct LineChanges {
    std::int32_t unchangedFront = 0;
    std::int32_t unchangedBack = 0;
    std::int32_t previousLineCount = 0;
};

// The program editor as the rest of the system reaches it: the requests of a
// multi-line edit control. Line numbers are 0-based; a character index counts
// every line break (CR LF) as two. Each request gives the editor the input
// focus first.
class EditorAccess {
public:
    virtual ~EditorAccess() = default;

    // The 80-character editor line of line LineNumber (see editorLine); the
    // empty line's buffer for a number that is not a line.
    virtual Text fGetLine(std::int32_t LineNumber) = 0;
    // The number of lines; an empty editor has one.
    virtual std::int32_t fGetLineCount() = 0;
    // The start of the selection: the caret's index when nothing is selected.
    virtual std::int32_t fGetSel() = 0;
    // The line that holds character index CharPos.
    virtual std::int32_t fLineFromChar(std::int32_t CharPos) = 0;
    // The index of the first character of line LineNumber.
    virtual std::int32_t fLineIndex(std::int32_t LineNumber) = 0;
    // The length of the line that holds CharPos, its line break not counted.
    virtual std::int32_t fLineLength(std::int32_t CharPos) = 0;
    // Replaces the selection by buffer, without undo; returns buffer as it
    // came back from the editor's character set.
    virtual Text fReplaceSel(const Text &buffer) = 0;
    // Puts the caret at pos with nothing selected; returns pos.
    virtual std::int32_t fSetSel(std::int32_t pos) = 0;

    // The whole text, its line breaks as CR LF.
    virtual Text text() const = 0;
    // Sets the whole text, cut by editorTextOf; the editor's Change handler
    // has run before this returns.
    virtual void setText(const Text &t) = 0;

    // The lines changed since the last call, and starts counting afresh. An
    // editor that does not track its changes says that every line changed.
    virtual LineChanges takeLineChanges() { return {}; }
};

// What the editor keeps of a text the system puts into it: the characters
// before the first NUL, every line break written CR LF (a lone CR or LF
// counts as one), at most 32000 characters; a line break that would be cut
// in half is left out.
Text editorTextOf(std::string_view t);

// The editor bookkeeping that the Change handler and the Tool commands start
// with: the caret's index, then LineCount and CaretLine from the editor.
void noteEditorPosition(Machine &m, EditorAccess &editor);

// The Change handler's work: LineCount, CaretLine and the cached lines
// ProgLines 0..LineCount-1 (at most 10000) refreshed from the editor, as
// reading every line again would leave them. Only the lines that
// takeLineChanges reports as changed are read; the others are kept or moved
// to their new numbers. This holds only while nothing but this function
// writes ProgLines.
void refreshLineCache(Machine &m, EditorAccess &editor);

// The KeyPress handler's work: on Enter (kEnterKey), before the editor acts on the
// key, the caret's whole line (at most 80 characters) becomes TapeInput.
void captureTapeInput(Machine &m, EditorAccess &editor, int KeyAscii);

} // namespace zam
