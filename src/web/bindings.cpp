// The page's module: WebZam's handlers for the page's script, its texts
// crossing as the page's strings (characters outside the machine's set
// arrive as "?") and a file's bytes as bytes.

#include "charset/cp1252.h"
#include "frontend_rules/messages.h"
#include "machine/program_source.h"
#include "web/web_zam.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <fstream>
#include <iterator>

namespace zam {
namespace {

// Machine bytes as the page shows them: a line break is one LF there.
std::string pageText(std::string_view bytes)
{
    // Converts first and drops carriage returns afterwards, which works on UTF-8 because every
    // byte of a multi-byte character is above 127 and cannot be mistaken for CR or LF. The bytes
    // "a", CR, LF, "b" come out as "a", LF, "b"; a CR with no LF after it is kept.
    std::string shown = utf8FromBytes(bytes);
    std::string page;
    page.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
            continue;
        page.push_back(shown[i]);
    }
    return page;
}

emscripten::val byteArray(const Text &bytes)
{
    // The view points straight into the module's memory, so it holds only while bytes lives and
    // that memory does not grow. The cast to unsigned char makes the page see numbers from 0 to
    // 255.
    const emscripten::val view = emscripten::val(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const unsigned char *>(bytes.data())));
    return view.call<emscripten::val>("slice"); // a copy that outlives bytes
}

// The help text shipped in the page's module, as Help finds help.zam.
std::optional<Text> shippedHelpText()
{
    // Binary mode hands over the file's CR LF pairs and high codes unchanged.
    std::ifstream file("/help.zam", std::ios::binary);
    if (!file)
        return std::nullopt;
    // The buffer starts at the full limit and is cut to what was read. A 10-byte file leaves the
    // stream failed at its end with gcount() 10, so the text shrinks to 10 bytes; that is why only
    // bad(), and not fail(), counts as an error. A longer file is cut at kProgramReadLimit.
    Text bytes;
    bytes.resize(kProgramReadLimit);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// The object the page's script holds: one WebZam with its own machine, behind methods that convert
// texts and numbers and leave every decision to WebZam. A Page made by the script stays in the
// module's memory until the script calls delete() on it.
class Page {
public:
    // The caret is a page offset, where a line break is one character; WebZam turns it into an
    // index that counts two.
    void editorInput(const std::string &text, int caret)
    {
        zam_.editorInput(bytesFromUtf8(text), caret);
    }
    // Only computes what would be kept and changes nothing here; the editor's mirror follows
    // through editorInput.
    std::string fitIncoming(const std::string &text, int from, int to) const
    {
        return pageText(zam_.fitIncoming(bytesFromUtf8(text), from, to));
    }
    void editorKeyPress(int code, int caret) { zam_.editorKeyPress(code, caret); }
    std::string editorText() const { return pageText(zam_.editorText()); }
    int editorCaretOffset() { return zam_.editorCaretOffset(); }
    bool takeFocusRequest() { return zam_.takeFocusRequest(); }

    void fieldChanged(int field, const std::string &text)
    {
        // The number must be one of Field's values, 2 for Qinit, 3 for Qend or 4 for Blank, since
        // WebZam uses it as an index into its fields.
        zam_.fieldChanged(static_cast<WebZam::Field>(field), bytesFromUtf8(text));
    }
    void fieldEnter(int field) { zam_.fieldEnter(static_cast<WebZam::Field>(field)); }
    std::string fieldText(int field) const
    {
        return pageText(zam_.fieldText(static_cast<WebZam::Field>(field)));
    }

    // The numbers are those of the CommandN_Click handlers; any other number does nothing.
    void command(int number)
    {
        switch (number) {
        case 1:
            zam_.Command1_Click();
            break;
        case 2:
            zam_.Command2_Click();
            break;
        case 3:
            zam_.Command3_Click();
            break;
        case 4:
            zam_.Command4_Click();
            break;
        case 5:
            zam_.Command5_Click();
            break;
        case 6:
            zam_.Command6_Click();
            break;
        case 7:
            zam_.Command7_Click();
            break;
        case 8:
            zam_.Command8_Click();
            break;
        default:
            break;
        }
    }
    // Items are matched exactly, capitals included: "convertiP" and "convertib" differ only in
    // their last letter. An unknown item does nothing.
    void menu(const std::string &item)
    {
        if (item == "Lento")
            zam_.Lento_Click();
        else if (item == "Veloce")
            zam_.Veloce_Click();
        else if (item == "New")
            zam_.New_Click();
        else if (item == "End")
            zam_.End_Click();
        else if (item == "convertiP")
            zam_.convertiP_Click();
        else if (item == "convertib")
            zam_.convertib_Click();
    }

    // A file's bytes, as the page read them (no more than readLimit).
    void loadFile(const std::string &bytes, const std::string &name)
    {
        // The contents are machine bytes already and go through as they are; converting them as
        // UTF-8 would spoil codes above 127. Only the name is text from the page.
        zam_.loadFile(bytes, bytesFromUtf8(name));
    }
    // Returns false when the help text cannot be read, and then leaves the editor and the caption
    // as they were.
    bool help()
    {
        const std::optional<Text> bytes = shippedHelpText();
        if (!bytes)
            return false;
        // The name is kept as that of a loaded file, so saveName offers "help.zam" afterwards.
        zam_.loadFile(*bytes, "help.zam");
        return true;
    }
    // The temporary text lives until byteArray returns, by which time the bytes are copied.
    emscripten::val saveBytes() const { return byteArray(zam_.saveBytes()); }
    std::string saveName() const { return utf8FromBytes(zam_.saveName()); }
    emscripten::val printedLines()
    {
        emscripten::val lines = emscripten::val::array();
        for (const Text &line : zam_.printedLines())
            lines.call<void>("push", utf8FromBytes(line));
        return lines;
    }

    bool runInProgress() const { return zam_.runInProgress(); }
    // 0 at an event point, 1 at a shown step, 2 when the run has ended.
    int runSlice(double milliseconds, bool eventsWaiting)
    {
        // Fractions of a millisecond count, down to whole microseconds: 2.5 becomes 2500. A budget
        // of 0 still runs to the first event point or shown step.
        const auto budget = std::chrono::microseconds(static_cast<long long>(milliseconds * 1000));
        // The page receives the position of the value in SliceEnd, so reordering that enum changes
        // what the script sees.
        return static_cast<int>(zam_.runSlice(budget, eventsWaiting));
    }

    std::string caption() const { return utf8FromBytes(zam_.caption()); }
    std::string startStopCaption() const { return utf8FromBytes(zam_.startStopCaption()); }
    std::string counterCaption() const { return utf8FromBytes(zam_.counterCaption()); }
    // The array has kShownCells entries in any state; while the cells are cleared, WebZam gives an
    // empty text for each of them.
    emscripten::val cells() const
    {
        emscripten::val shown = emscripten::val::array();
        for (int i = 0; i < kShownCells; ++i)
            shown.call<void>("push", utf8FromBytes(zam_.cell(i)));
        return shown;
    }
    // Stays true once End was chosen, as WebZam does not take it back.
    bool ended() const { return zam_.ended(); }
    int stepCount() { return zam_.record().StepCount; }

private:
    WebZam zam_;
};

} // namespace
} // namespace zam

// The script reaches these by the quoted names, so renaming a method in C++ leaves the page
// working as long as its string stays the same.
EMSCRIPTEN_BINDINGS(zam_page)
{
    using zam::Page;
    // Both constants are worked out once, when the module registers its bindings, and need no
    // Page.
    emscripten::constant("readLimit", static_cast<int>(zam::kProgramReadLimit));
    emscripten::constant("fileErrorMessage", zam::utf8FromBytes(zam::kFileErrorMessage));
    emscripten::class_<Page>("Page")
        .constructor<>()
        .function("editorInput", &Page::editorInput)
        .function("fitIncoming", &Page::fitIncoming)
        .function("editorKeyPress", &Page::editorKeyPress)
        .function("editorText", &Page::editorText)
        .function("editorCaretOffset", &Page::editorCaretOffset)
        .function("takeFocusRequest", &Page::takeFocusRequest)
        .function("fieldChanged", &Page::fieldChanged)
        .function("fieldEnter", &Page::fieldEnter)
        .function("fieldText", &Page::fieldText)
        .function("command", &Page::command)
        .function("menu", &Page::menu)
        .function("loadFile", &Page::loadFile)
        .function("help", &Page::help)
        .function("saveBytes", &Page::saveBytes)
        .function("saveName", &Page::saveName)
        .function("printedLines", &Page::printedLines)
        .function("runInProgress", &Page::runInProgress)
        .function("runSlice", &Page::runSlice)
        .function("caption", &Page::caption)
        .function("startStopCaption", &Page::startStopCaption)
        .function("counterCaption", &Page::counterCaption)
        .function("cells", &Page::cells)
        .function("ended", &Page::ended)
        .function("stepCount", &Page::stepCount);
}
