/*
 * Keeps the main window's state in memory and changes it as the page reports its events, while the
 * page reads texts, captions and cells back to draw them. Positions are translated on the way,
 * since a line break is one character in the page and CR LF in the editor's mirror. Command2_Click
 * only creates a run; repeated runSlice calls carry it on and give control back to the page in
 * between, and finishRun drops it at its end. WebZam is also the run's host, which the run asks to
 * show the tape and whether the program is ending.
 */
#include "web/web_zam.h"

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "frontend_rules/printed_listing.h"
#include "frontend_rules/program_file.h"
#include "frontend_rules/run_controls.h"
#include "frontend_rules/typing_room.h"
#include "machine/tape.h"

#include <algorithm>

namespace zam {
namespace {

// The page paints between the slices of a run, a frame now and then: the
// run's delays keep their time line across gaps up to a few frames, so that
// Lento and Veloce keep their two and 20000 steps a second in the page.
constexpr std::chrono::milliseconds kDelayCatchUp{100};

} // namespace

// This override and the seven after it note a focus request before passing the call on. Code that
// only wants to read the caret names MemoryEditor's version, as editorCaretOffset does.
Text PageEditor::fGetLine(std::int32_t LineNumber)
{
    focus();
    return MemoryEditor::fGetLine(LineNumber);
}

std::int32_t PageEditor::fGetLineCount()
{
    focus();
    return MemoryEditor::fGetLineCount();
}

std::int32_t PageEditor::fGetSel()
{
    focus();
    return MemoryEditor::fGetSel();
}

std::int32_t PageEditor::fLineFromChar(std::int32_t CharPos)
{
    focus();
    return MemoryEditor::fLineFromChar(CharPos);
}

std::int32_t PageEditor::fLineIndex(std::int32_t LineNumber)
{
    focus();
    return MemoryEditor::fLineIndex(LineNumber);
}

std::int32_t PageEditor::fLineLength(std::int32_t CharPos)
{
    focus();
    return MemoryEditor::fLineLength(CharPos);
}

Text PageEditor::fReplaceSel(const Text &buffer)
{
    focus();
    return MemoryEditor::fReplaceSel(buffer);
}

std::int32_t PageEditor::fSetSel(std::int32_t pos)
{
    focus();
    return MemoryEditor::fSetSel(pos);
}

// Reading clears the flag, so several requests between two calls are reported as one.
bool PageEditor::takeFocusRequest()
{
    const bool requested = focusRequested_;
    focusRequested_ = false;
    return requested;
}

// Walks the text one page character at a time. In "a", CR, LF, "b" offset 2 gives index 3; with a
// lone LF in place of the pair it gives 3 as well, because the mirror holds CR LF there. An offset
// of 0 or less gives 0.
std::int32_t indexOfPageOffset(std::string_view text, std::int32_t offset)
{
    std::int32_t index = 0;
    std::size_t at = 0;
    for (std::int32_t left = offset; left > 0 && at < text.size(); --left) {
        const bool crLf = text.compare(at, 2, "\r\n") == 0;
        const bool lineBreak = crLf || text[at] == '\r' || text[at] == '\n';
        at += crLf ? 2 : 1;
        index += lineBreak ? 2 : 1;
    }
    return index;
}

// Counts every character but a CR that has its LF after it. In "a", CR, LF, "b" index 3 gives
// offset 2, and index 2, between CR and LF, gives 1, the place before the break.
std::int32_t pageOffsetOfIndex(std::string_view text, std::int32_t index)
{
    const auto end = static_cast<std::size_t>(
        std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(text.size())));
    std::int32_t offset = 0;
    for (std::size_t at = 0; at < end; ++at)
        offset += text.compare(at, 2, "\r\n") == 0 ? 0 : 1;
    return offset;
}

// The machine is declared before the editor and so exists when the editor takes its pointer. The
// fields are filled directly, without fieldChanged.
WebZam::WebZam()
    : machine_(std::make_unique<Machine>()), editor_(machine_.get()), caption_(kStartCaption),
      command2Caption_("Start Prog"), counter_(kCounterAtStart)
{
    fields_[Qinit] = kDefaultT.qinit;
    fields_[Qend] = kDefaultT.qend;
    fields_[Blank] = kDefaultT.blank;
    startUp(*machine_); // Form_Load
}

void WebZam::editorInput(const Text &pageText, std::int32_t caretOffset)
{
    const FittedChange kept = fittedChange(editor_.text(), pageText);
    // An uncut text takes the page's caret, counted in the page's own text; after a cut that
    // offset may no longer fit, so the caret comes from fittedChange.
    editor_.setTextWithCaret(kept.text,
                             kept.cut ? kept.caret : indexOfPageOffset(pageText, caretOffset));
}

std::int32_t WebZam::editorCaretOffset()
{
    // Calls the base version by name, so that asking for the caret is not itself a focus request.
    return pageOffsetOfIndex(editor_.text(), editor_.MemoryEditor::fGetSel());
}

Text WebZam::fitIncoming(const Text &incoming, std::int32_t from, std::int32_t to) const
{
    const Text text = editor_.text();
    const std::int32_t start = indexOfPageOffset(text, from);
    const std::int32_t end = indexOfPageOffset(text, to);
    const int length = static_cast<int>(text.size());
    // The replaced part is measured in mirror characters: in "ab", CR, LF, "cd" the offsets 1 to 4
    // are the indexes 1 to 5, four characters.
    return fittedText(incoming, editorRoomLeft(length, end - start));
}

void WebZam::editorKeyPress(int KeyAscii, std::int32_t caretOffset)
{
    // The mirror's caret must match the page's before captureTapeInput gets the editor. This call
    // also raises a focus request.
    editor_.fSetSel(indexOfPageOffset(editor_.text(), caretOffset));
    captureTapeInput(*machine_, editor_, KeyAscii);
}

// Qend and Blank reach the machine at once; Qinit is only stored, and is read when Command2_Click
// starts a run.
void WebZam::fieldChanged(Field field, const Text &text)
{
    fields_[field] = text;
    if (field == Qend)
        machine_->Qend = text; // Text3_Change
    else if (field == Blank)
        machine_->Blank = text; // Text4_Change
}

void WebZam::fieldEnter(Field field)
{
    // The field is assigned its own text, so the effect is to hand Qend or Blank to the machine
    // again.
    fieldChanged(field, fields_[field]); // Text3_KeyPress, Text4_KeyPress with 13
}

const Text &WebZam::fieldText(Field field) const
{
    return fields_[field];
}

void WebZam::setFields(const Fields &fields)
{
    // Each field is set even to the text it shows, and its Change runs.
    fieldChanged(Qinit, fields.qinit);
    fieldChanged(Qend, fields.qend);
    fieldChanged(Blank, fields.blank);
}

void WebZam::Command1_Click()
{
    LEGGIPROG(*machine_);
}

void WebZam::Command2_Click()
{
    // A press that starts nothing leaves run_ in place: a run under way is dropped only by
    // finishRun, after runSlice has seen it end.
    const bool starts = pressStartStop(*machine_, runInProgress());
    command2Caption_ = zam::startStopCaption(*machine_);
    if (starts)
        run_ =
            std::make_unique<ResumableRun>(*machine_, fields_[Qinit], fields_[Qend], kDelayCatchUp);
}

void WebZam::Command3_Click()
{
    ROLLASINISTRA(*machine_);
    // Only marks the cells as showing the tape; cell() reads the tape afresh at each call.
    redrawCells();
}

void WebZam::Command4_Click()
{
    cellsShowTape_ = false; // PULISCICELLE
    clearType(*machine_);
    counter_ = kCounterAfterClear;
}

void WebZam::Command5_Click()
{
    loadTape(*machine_, fields_[Blank], fields_[Qend]);
    command2Caption_ = "Start";
    redrawCells();
}

void WebZam::Command6_Click()
{
    ROLLADESTRA(*machine_);
    redrawCells();
}

void WebZam::Command7_Click()
{
    setFields(kDefaultT);
}

void WebZam::Command8_Click()
{
    setFields(kDefaultU);
}

void WebZam::Lento_Click()
{
    machine_->StepDelay = kSlowDelay;
}

void WebZam::Veloce_Click()
{
    machine_->StepDelay = kFastDelay;
}

void WebZam::New_Click()
{
    clearForNew(*machine_);
    editor_.setText(Text());
}

void WebZam::End_Click()
{
    // A run in progress sees this at its next event point and stops there.
    ending_ = true;
}

void WebZam::convertiP_Click()
{
    // The qualifier is needed, as the member of the same name hides the function.
    zam::convertiP(*machine_, editor_);
}

void WebZam::convertib_Click()
{
    zam::convertib(*machine_, editor_);
}

void WebZam::loadFile(const Text &fileBytes, const Text &name)
{
    editor_.setText(fileBytes);
    caption_ = programCaption(name);
    lastLoadedName_ = name;
}

Text WebZam::saveBytes() const
{
    return programFileBytes(editor_.text());
}

Text WebZam::saveName() const
{
    return lastLoadedName_.empty() ? Text("programma.zam") : lastLoadedName_;
}

std::vector<Text> WebZam::printedLines()
{
    std::vector<Text> lines;
    // Asking for the line count counts as a focus request.
    printListing(*machine_, editor_, editor_.fGetLineCount(), [&lines](const Text &line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

WebZam::SliceEnd WebZam::runSlice(std::chrono::microseconds budget, bool eventsWaiting)
{
    // Calling again after the end does no harm and reports Ended once more.
    if (!run_)
        return SliceEnd::Ended;
    using Clock = std::chrono::steady_clock;
    using Stop = ResumableRun::Stop;
    const Clock::time_point start = Clock::now();
    for (;;) {
        switch (run_->next(*this)) {
        case Stop::Ended:
            finishRun();
            return SliceEnd::Ended;
        case Stop::Shown:
            // Slow steps are painted one by one, as the desktop does.
            if (machine_->StepDelay >= kSlowDelay)
                return SliceEnd::Shown;
            break;
        case Stop::EventPoint:
            // Time is checked only here, so a slice can overrun its budget up to the next event
            // point.
            if (eventsWaiting || Clock::now() - start >= budget)
                return SliceEnd::EventPoint;
            break;
        }
    }
}

void WebZam::finishRun()
{
    // Dropped first, so runInProgress() is false even when the program is ending and the counter
    // keeps its text.
    run_.reset();
    if (ending_)
        return;
    counter_ = counterAfterRun(counter_, machine_->StepCount);
}

void WebZam::showTape()
{
    redrawCells();
}

std::string_view WebZam::cell(int i) const
{
    if (!cellsShowTape_ || i < 0 || i >= kShownCells)
        return {};
    // PULISCICELLE then MOSTRA: the 41 positions around the head.
    const int first = machine_->HeadPos - kShownHeadCell;
    // Cell kShownHeadCell is the one under the head: there first + i equals HeadPos.
    return machine_->Tape.charAt(static_cast<std::size_t>(first + i));
}

} // namespace zam
