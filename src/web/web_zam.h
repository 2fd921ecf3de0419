#pragma once

// The main window as the web page runs it: the machine record, the editor's
// mirror, the three fields, the captions and the cells, with every handler
// of the desktop window. The page draws what this holds and forwards its
// events here; all texts are machine bytes.

#include "machine/fields.h"
#include "machine/machine.h"
#include "machine/memory_editor.h"
#include "machine/run.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zam {

// The page's editor as the system reaches it: the text the page shows, its
// line breaks CR LF here, and its caret. Every request gives the editor the
// focus, which the page is told of.
class PageEditor : public MemoryEditor {
public:
    explicit PageEditor(Machine *machine) : MemoryEditor(machine) {}

    Text fGetLine(std::int32_t LineNumber) override;
    std::int32_t fGetLineCount() override;
    std::int32_t fGetSel() override;
    std::int32_t fLineFromChar(std::int32_t CharPos) override;
    std::int32_t fLineIndex(std::int32_t LineNumber) override;
    std::int32_t fLineLength(std::int32_t CharPos) override;
    Text fReplaceSel(const Text &buffer) override;
    std::int32_t fSetSel(std::int32_t pos) override;

    // True once a request gave the editor the focus since the last call.
    bool takeFocusRequest();

private:
    void focus() { focusRequested_ = true; }
    bool focusRequested_ = false;
};

// The character index, a line break counting two, of an offset into a text
// as the page holds it, where a line break (CR LF, or a lone CR or LF) is one
// character; the text's length past its end.
std::int32_t indexOfPageOffset(std::string_view text, std::int32_t offset);
// The other way: the page offset of character index `index` of a text whose
// line breaks are CR LF.
std::int32_t pageOffsetOfIndex(std::string_view text, std::int32_t index);

class WebZam : private RunHost {
public:
    enum Field { Qinit = 2, Qend = 3, Blank = 4 };

    WebZam();

    // The editor. editorInput: the page's text after the user changed it,
    // with the caret at caretOffset (Change); what came in past the room
    // left is cut there, the rest of the text kept, the caret after what was
    // kept (editorCaretOffset). fitIncoming: what the editor
    // keeps of a text about to replace the page offsets from..to (typed,
    // pasted, dropped); its line breaks CR LF. editorKeyPress: a character
    // key, before the editor acts on it, with the caret at caretOffset.
    void editorInput(const Text &pageText, std::int32_t caretOffset);
    Text fitIncoming(const Text &incoming, std::int32_t from, std::int32_t to) const;
    void editorKeyPress(int KeyAscii, std::int32_t caretOffset);
    Text editorText() const { return editor_.text(); }
    std::int32_t editorCaretOffset();
    bool takeFocusRequest() { return editor_.takeFocusRequest(); }

    // The fields: a change of the page's field, and Enter in it.
    void fieldChanged(Field field, const Text &text);
    void fieldEnter(Field field);
    const Text &fieldText(Field field) const;

    void Command1_Click(); // "Load Prog"
    void Command2_Click(); // Start/Stop
    void Command3_Click(); // "<"
    void Command4_Click(); // "Clear Type"
    void Command5_Click(); // "Load Type"
    void Command6_Click(); // ">"
    void Command7_Click(); // "Default T"
    void Command8_Click(); // "Default U"
    void Lento_Click();
    void Veloce_Click();
    void New_Click();
    void End_Click();
    void convertiP_Click();
    void convertib_Click();

    // Load and Help: a file's bytes (no more than the page read of it) made
    // the editor's text, the caption naming the file.
    void loadFile(const Text &fileBytes, const Text &name);
    // Save: the bytes of the file, and the name the page offers for it.
    Text saveBytes() const;
    Text saveName() const;
    // PrintP: the lines of the listing.
    std::vector<Text> printedLines();

    // A run: true while one is in progress. runSlice takes it on, handling
    // no events, to the first event point after `budget` has passed (the
    // first event point at all with eventsWaiting), or at the slow speed to
    // the end of a shown step, when the page is to paint it; there the page
    // paints and handles its events, holding back those that arrive at a
    // Shown stop for the next event point.
    enum class SliceEnd { EventPoint, Shown, Ended };
    bool runInProgress() const { return run_ != nullptr; }
    SliceEnd runSlice(std::chrono::microseconds budget, bool eventsWaiting);

    const Text &caption() const { return caption_; }
    const Text &startStopCaption() const { return command2Caption_; }
    const Text &counterCaption() const { return counter_; }
    // What cell i shows: one character, or nothing.
    std::string_view cell(int i) const;
    bool ended() const { return ending_; }
    Machine &record() { return *machine_; }

private:
    void handlePendingEvents() override {}
    void showTape() override;
    bool programEnding() const override { return ending_; }

    void redrawCells() { cellsShowTape_ = true; }
    void setFields(const Fields &fields);
    void finishRun();

    std::unique_ptr<Machine> machine_;
    PageEditor editor_;
    std::array<Text, 5> fields_; // indexed by Field
    Text caption_;
    Text command2Caption_;
    Text counter_;
    Text lastLoadedName_;
    bool cellsShowTape_ = false;
    bool ending_ = false;
    std::unique_ptr<ResumableRun> run_;
};

} // namespace zam
