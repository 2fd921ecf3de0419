// The two Tool rewrites, each beside reading the lines it works on.
//
// Reading is fGetLine of every line through an editor double that hands out
// a copy of each 80-character line, as the editor does. The rewrites alone
// run over all 10001 lines of a program, as a whole, without the editor's
// limit. The commands stop once the editor can keep no more of what they
// build; they run on an editor of 10001 stored lines and on one of 32000
// characters, their Change handlers included.

#include "common/ratio_report.h"
#include "encoders/binary_encoding.h"
#include "encoders/editor_rewrite.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_line.h"
#include "machine/machine.h"
#include "machine/readings.h"
#include "support/fake_editor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>

namespace {

using namespace zam;

constexpr int kLines = 10001;

// An editor that starts with stored 80-character lines, as many as wanted;
// a text set into it is cut as the editor cuts it, and the machine's Change
// handler work runs.
class LinesEditor : public EditorAccess {
public:
    LinesEditor(std::vector<Text> lines, Machine &m) : lines_(std::move(lines)), machine_(m) {}

    // Puts the program back, and lets go of the texts set since.
    void reset(const std::vector<Text> &lines)
    {
        lines_ = lines;
        dropped_.clear();
    }

    Text fGetLine(std::int32_t n) override
    {
        return n >= 0 && static_cast<std::size_t>(n) < lines_.size() ? lines_[n]
                                                                     : emptyEditorLine();
    }
    std::int32_t fGetLineCount() override { return static_cast<std::int32_t>(lines_.size()); }
    std::int32_t fGetSel() override { return 0; }
    std::int32_t fLineFromChar(std::int32_t) override { return 0; }
    std::int32_t fLineIndex(std::int32_t) override { return 0; }
    std::int32_t fLineLength(std::int32_t) override { return 0; }
    Text fReplaceSel(const Text &buffer) override { return buffer; }
    std::int32_t fSetSel(std::int32_t pos) override { return pos; }
    Text text() const override { return {}; }
    void setText(const Text &t) override
    {
        const Text kept = editorTextOf(t);
        dropped_.push_back(std::move(lines_)); // let go of in reset, untimed
        lines_.clear();
        for (std::string_view line : splitEditorLines(kept))
            lines_.push_back(editorLine(line));
        refreshLineCache(machine_, *this);
    }

private:
    std::vector<Text> lines_;
    std::vector<std::vector<Text>> dropped_;
    Machine &machine_;
};

// Program lines over the symbols 0, 1 and -, the moves R, L and H, and span
// states from firstState on.
std::vector<Text> programLines(int firstState, int span)
{
    static constexpr char kSymbols[] = "01-";
    static constexpr char kMoves[] = "RLH";
    std::vector<Text> lines;
    for (int i = 0; i < kLines; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%03d %c %03d %c %c", firstState + i % span,
                      kSymbols[i % 3], firstState + (i + 1) % span, kSymbols[(i + 1) % 3],
                      kMoves[i % 3]);
        lines.push_back(editorLine(line));
    }
    return lines;
}

struct Program {
    std::vector<Text> lines;
    std::vector<Text> intermediateLines;     // the first pass's lines, all of them
    std::vector<Text> heldIntermediateLines; // those the editor keeps of them
};

Program programOf(int firstState, int span)
{
    Program p{programLines(firstState, span), {}, {}};
    Text intermediate;
    for (const Text &line : p.lines) {
        const Text q = binaryIntermediateLine(line);
        p.intermediateLines.push_back(editorLine(q));
        (intermediate += q) += "\r\n";
    }
    const Text held = editorTextOf(intermediate);
    for (std::string_view line : splitEditorLines(held))
        p.heldIntermediateLines.push_back(editorLine(line));
    return p;
}

void ReadLines(benchmark::State &state, const std::vector<Text> *lines)
{
    auto m = std::make_unique<Machine>();
    LinesEditor editor(*lines, *m);
    const auto count = static_cast<std::int32_t>(lines->size());
    for (auto _ : state)
        for (std::int32_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(editor.fGetLine(i));
}

// The rewrites as the commands build them, stopping once the editor can keep
// no more (Bounded), or over every line (not Bounded).
template <bool Bounded> void UnaryRewrite(benchmark::State &state, const std::vector<Text> *lines)
{
    for (auto _ : state) {
        Text encoding = "B";
        for (const Text &line : *lines) {
            Text piece = unaryPiece(line);
            piece = replaceAll(piece, "P", "IT");
            encoding += piece;
            if (Bounded && editorKeepsNoMore(encoding, piece))
                break;
        }
        benchmark::DoNotOptimize(encoding);
    }
}

template <bool Bounded>
void BinaryFirstPass(benchmark::State &state, const std::vector<Text> *lines)
{
    for (auto _ : state) {
        Text intermediate;
        for (const Text &line : *lines) {
            Text q = binaryIntermediateLine(line);
            q += "\r\n";
            intermediate += q;
            if (Bounded && editorKeepsNoMore(intermediate, q))
                break;
        }
        benchmark::DoNotOptimize(intermediate);
    }
}

template <bool Bounded = true> Text secondPassOf(const std::vector<Text> &intermediateLines)
{
    Text encoding;
    for (const Text &line : intermediateLines) {
        Text share = binaryRewrittenLine(line);
        share = replaceAll(share, "P", "111");
        encoding += share;
        if (Bounded && editorKeepsNoMore(encoding, share))
            break;
    }
    return encoding;
}

template <bool Bounded>
void BinarySecondPass(benchmark::State &state, const std::vector<Text> *intermediateLines)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(secondPassOf<Bounded>(*intermediateLines));
}

// The floor of the second pass: the same replacements, in the same order,
// made in place in each line with std::string, and the lines joined up to
// where the editor can keep no more.
void SecondPassReplacements(benchmark::State &state, const std::vector<Text> *intermediateLines)
{
    static constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
        {"0R", "xx"},    {"1R", "yy"},     {"0L", "uu"},      {"1L", "vv"},
        {"0", "#"},      {"1", "100"},     {"#", "10"},       {"xx", "1100"},
        {"yy", "11000"}, {"uu", "110000"}, {"vv", "1100000"}, {"P", "111"}};
    Text encoding;
    for (auto _ : state) {
        encoding.clear();
        for (const Text &line : *intermediateLines) {
            const std::size_t first = line.find_first_not_of(' ');
            Text share = first == Text::npos
                             ? Text()
                             : line.substr(first, line.find_last_not_of(' ') - first + 1);
            for (const auto &[from, to] : kReplacements)
                for (std::size_t at = share.find(from); at != Text::npos;
                     at = share.find(from, at + to.size()))
                    share.replace(at, from.size(), to);
            encoding += share;
            if (editorKeepsNoMore(encoding, share))
                break;
        }
        benchmark::DoNotOptimize(encoding);
    }
    if (encoding != secondPassOf(*intermediateLines))
        state.SkipWithError("not the second pass's encoding");
}

// The whole command on the stored program, put back untimed before each run.
void Command(benchmark::State &state, void (*command)(Machine &, EditorAccess &),
             const std::vector<Text> *lines)
{
    auto m = std::make_unique<Machine>();
    LinesEditor editor(*lines, *m);
    for (auto _ : state) {
        state.PauseTiming();
        editor.reset(*lines);
        state.ResumeTiming();
        command(*m, editor);
    }
}

void registerOver(const std::string &name, const Program &p)
{
    const std::string s = "_" + name;
    auto add = [&](const std::string &what, auto function, auto... arguments) {
        benchmark::RegisterBenchmark((what + s).c_str(), function, arguments...);
    };
    add("ReadLines", ReadLines, &p.lines);
    add("ReadHeldIntermediateLines", ReadLines, &p.heldIntermediateLines);
    add("ReadIntermediateLines", ReadLines, &p.intermediateLines);
    add("UnaryRewrite", UnaryRewrite<true>, &p.lines);
    add("BinaryFirstPass", BinaryFirstPass<true>, &p.lines);
    add("BinarySecondPass", BinarySecondPass<true>, &p.heldIntermediateLines);
    add("SecondPassReplacements", SecondPassReplacements, &p.heldIntermediateLines);
    add("UnaryRewriteWhole", UnaryRewrite<false>, &p.lines);
    add("BinaryFirstPassWhole", BinaryFirstPass<false>, &p.lines);
    add("BinarySecondPassWhole", BinarySecondPass<false>, &p.intermediateLines);
    add("ConvertiP", Command, convertiP, &p.lines);
    add("Convertib", Command, convertib, &p.lines);
}

// The program that fills a 32000-character editor, with states 990 to 999:
// 2133 lines of 15 characters.
Text fullEditorProgram()
{
    Text text;
    for (int i = 0; text.size() + 15 <= kEditorCapacity; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%03d 1 %03d 0 R\r\n", 990 + i % 10, 990 + (i + 1) % 10);
        text += line;
    }
    return text;
}

// A change of the editor's text: the cut, the lines and the Change handler.
void TextChange(benchmark::State &state)
{
    auto m = std::make_unique<Machine>();
    testing_support::FakeEditor editor(m.get());
    const Text program = fullEditorProgram();
    for (auto _ : state)
        editor.setText(program);
}
BENCHMARK(TextChange)->Name("TextChange_EditorFull");

// The whole command in an editor of 32000 characters; the program is put
// back, untimed, before each run.
void CommandInEditor(benchmark::State &state, void (*command)(Machine &, EditorAccess &))
{
    auto m = std::make_unique<Machine>();
    testing_support::FakeEditor editor(m.get());
    const Text program = fullEditorProgram();
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText(program);
        state.ResumeTiming();
        command(*m, editor);
    }
}
BENCHMARK_CAPTURE(CommandInEditor, convertiP, convertiP)->Name("ConvertiP_EditorFull");
BENCHMARK_CAPTURE(CommandInEditor, convertib, convertib)->Name("Convertib_EditorFull");

} // namespace

int main(int argc, char **argv)
{
    // Ordinary lines, states 0 to 99; and lines of states 990 to 999, whose
    // runs of "S" fill the editor within 16 lines.
    static const Program ordinary = programOf(0, 100);
    static const Program filling = programOf(990, 10);
    registerOver("ordinary", ordinary);
    registerOver("filling", filling);

    std::vector<bench::Ratio> judged;
    std::vector<bench::Ratio> whole;
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    for (const std::string name : {"ordinary", "filling"}) {
        const std::string s = "_" + name;
        // The rewrites as the commands build them, against reading the lines
        // they work on: the program's, and the intermediate text's that the
        // editor keeps.
        judged.push_back({"UnaryRewrite" + s, "ReadLines" + s, 20});
        judged.push_back({"BinaryFirstPass" + s, "ReadLines" + s, 20});
        // The second pass makes a dozen replacements in every line it reads:
        // against the same replacements made by hand, and, for comparison,
        // against reading the lines.
        judged.push_back({"BinarySecondPass" + s, "SecondPassReplacements" + s, 2});
        whole.push_back({"BinarySecondPass" + s, "ReadHeldIntermediateLines" + s, kNoLimit});
        // The commands; convertib's first text change reads the lines once more.
        judged.push_back({"ConvertiP" + s, "ReadLines" + s, 20});
        judged.push_back({"Convertib" + s, "ReadLines" + s, 21});
        // What a line costs when every line is rewritten.
        whole.push_back({"UnaryRewriteWhole" + s, "ReadLines" + s, kNoLimit});
        whole.push_back({"BinaryFirstPassWhole" + s, "ReadLines" + s, kNoLimit});
        whole.push_back({"BinarySecondPassWhole" + s, "ReadIntermediateLines" + s, kNoLimit});
    }
    judged.push_back({"ConvertiP_EditorFull", "TextChange_EditorFull", 21});
    judged.push_back({"Convertib_EditorFull", "TextChange_EditorFull", 21});

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool within = reporter.printRatios(judged);
    std::printf("\nEvery line rewritten, without the editor's limit (for comparison):");
    reporter.printRatios(whole);
    return within ? 0 : 1;
}
