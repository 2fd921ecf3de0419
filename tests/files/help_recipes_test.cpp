// Every recipe the help text gives, carried out on the machine and the
// encoders, against the result the help states. Each recipe's lines and its
// result are looked up in the help itself, so that the two stay together.

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_line.h"
#include "machine/run.h"
#include "resources/universal_facts.h"
#include "shipped_texts.h"
#include "support/fake_editor.h"
#include "support/idle_host.h"
#include "support/programs.h"
#include "support/universal_runs.h"

#include <gtest/gtest.h>

#include <charconv>
#include <regex>

namespace zam {
namespace {

using testing_support::exampleFiles;
using testing_support::FakeEditor;
using testing_support::fileBytes;
using testing_support::kResources;

const Text &helpText()
{
    static const Text help = fileBytes(kResources / "help.zam");
    return help;
}

// The help shows program lines and tables as lines of their own, indented by
// four blanks.
const std::string_view kListingIndent = "    ";

// The help's lines with the line ends and the wrapping taken out: its
// paragraphs as one text, so that a result wrapped over two lines is found.
const Text &helpAsOneLine()
{
    static const Text joined = [] {
        Text text;
        for (std::string_view line : splitEditorLines(helpText())) {
            const auto start = line.find_first_not_of(' ');
            if (start == std::string_view::npos)
                continue;
            text += ' ';
            text += line.substr(start);
        }
        return text;
    }();
    return joined;
}

// Whether the help shows these lines one after the other as a listing.
bool helpListsLines(const std::vector<Text> &lines)
{
    Text listing;
    for (const Text &line : lines)
        listing += Text(kListingIndent) + line + "\r\n";
    return helpText().find("\r\n" + listing) != Text::npos;
}

bool helpStates(std::string_view words)
{
    return helpAsOneLine().find(words) != Text::npos;
}

Text digits(std::int64_t n)
{
    char out[24];
    return Text(out, std::to_chars(out, out + sizeof out, n).ptr);
}

Text programText(const std::vector<Text> &lines, bool lineEndAtEnd)
{
    Text text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || lineEndAtEnd)
            text += "\r\n";
    }
    return text;
}

enum class Encoding { Unary, Binary };

Text encode(Encoding encoding, const Text &program)
{
    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    editor.setText(program);
    if (encoding == Encoding::Unary)
        convertiP(m, editor);
    else
        convertib(m, editor);
    return editor.text();
}

struct EncodingRecipe {
    const char *name;
    Encoding encoding;
    std::vector<Text> lines; // each followed by a line end
    bool listed;             // shown in the help as a listing, not inside a sentence
    Text result;
};

TEST(HelpRecipesTest, EveryEncodingExampleGivesWhatTheHelpSays)
{
    const EncodingRecipe recipes[] = {
        {"unary, three lines",
         Encoding::Unary,
         {"001 0 001 1 R", "001 1 001 0 R", "001 - 000 - H"},
         true,
         "BS0S11S1S01SNNNIT"},
        {"unary, fields that collide", Encoding::Unary, {"001 1 000 0 R"}, true, "BS100SIT"},
        {"binary, two lines",
         Encoding::Binary,
         {"001 0 002 1 R", "002 1 000 1 L"},
         true,
         "10010110001100000111"},
        {"binary, a symbol and a move passed through",
         Encoding::Binary,
         {"001 - 000 - H"},
         false,
         "-H111"},
        {"binary, a written digit without a move",
         Encoding::Binary,
         {"001 0 002 1 -"},
         false,
         "10010100-111"},
    };
    for (const EncodingRecipe &r : recipes) {
        SCOPED_TRACE(r.name);
        if (r.listed) {
            EXPECT_TRUE(helpListsLines(r.lines));
        } else {
            EXPECT_TRUE(helpStates(r.lines.front()));
        }
        EXPECT_TRUE(helpStates(r.result));
        EXPECT_EQ(encode(r.encoding, programText(r.lines, true)), r.result);
    }
}

TEST(HelpRecipesTest, TheCollidingFieldsAreExplainedStepByStep)
{
    // The help takes 001 1 000 0 R through its blank-free form to its piece.
    EXPECT_TRUE(helpStates("001100001"));
    EXPECT_TRUE(helpStates("S100S"));
    EXPECT_EQ(unaryPiece(editorLine("001 1 000 0 R")), "S100S");
    EXPECT_TRUE(helpStates("non BS101IT"));
}

TEST(HelpRecipesTest, TheBinaryCodesOfSymbolAndMoveAreTheHelpsTable)
{
    struct Code {
        const char *pair;
        const char *code;
    };
    for (const Code &c :
         {Code{"0R", "1100"}, Code{"1R", "11000"}, Code{"0L", "110000"}, Code{"1L", "1100000"}}) {
        SCOPED_TRACE(c.pair);
        EXPECT_TRUE(helpListsLines({Text(c.pair) + " = " + c.code}));
        // A next state 000 writes no digits, so the line's share is the code.
        const Text line = Text("001 0 000 ") + c.pair[0] + ' ' + c.pair[1];
        EXPECT_EQ(encode(Encoding::Binary, line + "\r\n"), Text(c.code) + "111");
    }
}

TEST(HelpRecipesTest, TheUnaryStepsHoldForTheirSpecialCases)
{
    // A state written with a blank is not found: its digits stay.
    EXPECT_TRUE(helpStates("1 0 al posto di 010"));
    EXPECT_EQ(unaryPiece(editorLine("1 0 1 002 1 R")), "101SS11");
    // An empty line inside the program cuts the encoding there.
    EXPECT_TRUE(helpStates("Una riga vuota in mezzo al programma tronca la codifica"));
    EXPECT_EQ(encode(Encoding::Unary, "001 0 002 1 R\r\n\r\n002 1 000 1 L\r\n"), "BS0SS11IT");
    // Without a final line end no IT closes it.
    EXPECT_EQ(encode(Encoding::Unary, "001 0 002 1 R"), "BS0SS11");
}

// The lines of an example file that are not notes and not its tape input.
Text transitionsOnly(const Text &file, std::string_view tapeInput)
{
    Text kept;
    for (std::string_view line : splitEditorLines(file))
        if (!line.empty() && !line.starts_with("999 #") && line != tapeInput)
            kept += Text(line) + "\r\n";
    return kept;
}

TEST(HelpRecipesTest, EncodersTakeEveryLineAndTheHelpsWayLeavesOnlyTheProgram)
{
    EXPECT_TRUE(helpStates("Le codifiche trasformano OGNI riga dell'editor"));
    const Text adderFile = fileBytes(kResources / "examples" / "somma_unaria.zam");
    const Text program = transitionsOnly(adderFile, "11+1");
    ASSERT_EQ(program, testing_support::unaryAdderProgram());

    for (Encoding encoding : {Encoding::Unary, Encoding::Binary}) {
        const Text whole = encode(encoding, adderFile);
        const Text bare = encode(encoding, program);
        EXPECT_NE(whole, bare);
        EXPECT_GT(whole.size(), bare.size());
    }
    // A note's state 999 becomes a run of 999 "S".
    EXPECT_NE(encode(Encoding::Unary, adderFile).find(Text(999, 'S')), Text::npos);
    EXPECT_EQ(encode(Encoding::Unary, program).find("SSSS"), Text::npos);
}

TEST(HelpRecipesTest, TheUnaryAdderRunsAsTheHelpTellsIt)
{
    std::vector<Text> listing(testing_support::kUnaryAdderLines.begin(),
                              testing_support::kUnaryAdderLines.end());
    listing.emplace_back(testing_support::kUnaryAdderInput);
    ASSERT_TRUE(helpListsLines(listing));
    EXPECT_TRUE(helpStates("\"Default T\" (Qinit 001, Qend 000, Blank -)"));
    EXPECT_TRUE(helpStates("Dopo 6 transizioni il nastro contiene 111"));
    EXPECT_TRUE(helpStates("\"N\xB0 Transizioni: 6\""));

    // Typed line by line, Enter at the end of 11+1, then "Load Prog",
    // "Load Type" and "Start Prog" with the fields of "Default T".
    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    Text typed;
    for (const Text &line : listing) {
        typed += line;
        editor.type(typed, static_cast<std::int32_t>(typed.size()));
        editor.pressEnter();
        typed = editor.text();
    }
    EXPECT_EQ(m.TapeInput, "11+1");
    LEGGIPROG(m);
    loadTape(m, "-", "000");
    m.Running = true;
    testing_support::IdleHost host;
    EXPECT_EQ(runMachine(m, "001", "000", host), 6);
    Text shown;
    for (std::size_t p = 4980; p <= 5020; ++p)
        shown += m.Tape.charAt(p);
    EXPECT_EQ(shown, Text(17, '-') + "111" + Text(21, '-'));
}

TEST(HelpRecipesTest, TheUnaryUniversalMachineRunsTheAdderAsTheHelpTellsIt)
{
    const std::vector<Text> pieces = {"B", "S1S11", "S+SS11", "SS1SS11", "SSNSSSN0", "SSS1NNIT"};
    ASSERT_TRUE(helpListsLines(pieces));
    Text encoding;
    for (const Text &piece : pieces)
        encoding += piece;
    EXPECT_TRUE(helpStates("\"Default U\" (Qinit 000, Qend 028, Blank -)"));
    EXPECT_TRUE(
        helpStates("dopo " + digits(universal_facts::kUnaryExampleTransitions) + " transizioni"));
    EXPECT_TRUE(helpStates("le celle dopo la IT mostrano 111"));

    // The adder without notes or tape input, a line end after its last line,
    // then ConvertiP.
    std::vector<Text> adder(testing_support::kUnaryAdderLines.begin(),
                            testing_support::kUnaryAdderLines.end());
    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    editor.setText(programText(adder, true));
    convertiP(m, editor);
    EXPECT_EQ(editor.text(), encoding);

    // The universal machine's file, the encoding and the input on a line
    // below its last one with Enter at its end, "Default U", then the three
    // buttons.
    const Text machine = fileBytes(kResources / "examples" / "universale_unaria.zam");
    const Text input = encoding + Text(testing_support::kUnaryAdderInput);
    Text typed = machine + input;
    editor.type(typed, static_cast<std::int32_t>(typed.size()));
    editor.pressEnter();
    EXPECT_EQ(m.TapeInput, input);
    LEGGIPROG(m);
    loadTape(m, "-", "028");
    m.Running = true;
    testing_support::IdleHost host;
    EXPECT_EQ(runMachine(m, "000", "028", host), universal_facts::kUnaryExampleTransitions);
    EXPECT_EQ(m.CurState, "028");
    const Text tape = m.Tape.str();
    const auto start = tape.find(encoding);
    ASSERT_NE(start, Text::npos);
    EXPECT_EQ(tape.substr(start, encoding.size() + 4), encoding + "111-");
    EXPECT_EQ(tape.find_first_not_of('-'), start);
    EXPECT_EQ(tape.find_last_not_of('-'), start + encoding.size() + 2);
}

// The number the pattern's first group finds in the help's paragraphs.
int numberInHelp(const std::string &pattern)
{
    std::smatch match;
    const Text &help = helpAsOneLine();
    EXPECT_TRUE(std::regex_search(help, match, std::regex(pattern))) << pattern;
    return match.empty() ? -1 : std::stoi(match[1]);
}

TEST(HelpRecipesTest, TheBinaryUniversalMachineKeepsToTheRulesTheHelpGives)
{
    using testing_support::runBinaryUniversal;
    const Text machine = fileBytes(kResources / "examples" / "universale_binaria.zam");
    constexpr std::uint64_t kLimit = 5'000'000;

    // The adder over 0 and 1 that the help lists, on its input.
    const std::vector<Text> adder = {"001 0 002 1 R", "001 1 001 1 R", "002 0 003 0 L",
                                     "002 1 002 1 R", "003 0 000 0 R", "003 1 000 0 L"};
    ASSERT_TRUE(helpListsLines(adder));
    const int steps = numberInHelp("con l'input 11011 si ferma dopo (\\d+) transizioni");
    EXPECT_TRUE(helpStates("dopo il 111 le celle mostrano 1111, la somma, seguita da 00:"));
    const auto sum = runBinaryUniversal(machine, programText(adder, true), "11011", kLimit);
    EXPECT_TRUE(sum.end.final);
    EXPECT_EQ(sum.end.transitions, static_cast<std::uint64_t>(steps));
    EXPECT_EQ(steps, universal_facts::kBinaryExampleTransitions);
    const auto start = sum.end.tape.find(sum.encoding);
    ASSERT_NE(start, Text::npos);
    EXPECT_EQ(sum.end.tape.substr(start + sum.encoding.size(), 7), "111100-");

    // As many states as the help allows run; one more, or a missing line,
    // leave the machine in the states the help names.
    const int most = numberInHelp("stati da 001 a (\\d{3}); P parte da 001");
    EXPECT_EQ(most, numberInHelp("Con pi\xF9 di (\\d+) stati la macchina"));
    EXPECT_EQ(most, universal_facts::kBinaryMostStatesInControl);
    EXPECT_TRUE(
        runBinaryUniversal(machine, testing_support::stateChain(most), "", kLimit).end.final);
    const auto over =
        runBinaryUniversal(machine, testing_support::stateChain(most + 1), "", kLimit);
    EXPECT_FALSE(over.end.final);
    EXPECT_EQ(over.end.state, universal_facts::kBinaryTooManyStatesState);
    EXPECT_EQ(std::stoi(over.end.state),
              numberInHelp("stati la macchina resta nello stato (\\d{3})"));
    const auto missing = runBinaryUniversal(
        machine, programText({"001 0 002 1 R", "001 1 002 1 R"}, true), "", 100'000);
    EXPECT_FALSE(missing.end.final);
    EXPECT_EQ(missing.end.state, universal_facts::kBinaryMissingLineState);
    EXPECT_EQ(std::stoi(missing.end.state),
              numberInHelp("se manca una riga, nello stato (\\d{3})"));
}

// The window's steps on a universal machine's file: its text, then the
// tape input on a line below with Enter at its end, "Default U", "Load Prog",
// "Load Type", "Start Prog". The run's count.
std::int16_t runUniversalInTheWindow(Machine &m, const char *machineFile, const Text &input)
{
    startUp(m);
    FakeEditor editor(&m);
    const Text typed = fileBytes(kResources / "examples" / machineFile) + input;
    editor.type(typed, static_cast<std::int32_t>(typed.size()));
    editor.pressEnter();
    EXPECT_EQ(m.TapeInput, input);
    LEGGIPROG(m);
    loadTape(m, "-", "028");
    m.Running = true;
    testing_support::IdleHost host;
    return runMachine(m, "000", "028", host);
}

// The colliding line of the help cannot be renumbered, its states being 001
// and 000; with the other move the help names it encodes cleanly and runs.
TEST(HelpRecipesTest, TheCollidingLineIsMendedAsTheHelpSays)
{
    EXPECT_TRUE(helpStates("Per questa riga non c'\xE8, perch\xE9 001 e 000 non si rinumerano: "
                           "con L al posto di R la riga 001 1 000 0 L d\xE0 S100, che la "
                           "macchina sa leggere."));
    const Text program = "001 1 000 0 L\r\n";
    const Text encoding = encode(Encoding::Unary, program);
    EXPECT_EQ(encoding, "BS100IT");
    Machine m;
    runUniversalInTheWindow(m, "universale_unaria.zam", encoding + "1");
    EXPECT_EQ(m.CurState, "028");
    EXPECT_EQ(testing_support::trimmed(m.Tape.str(), '-'), encoding + "0");
}

// The reasons a window run of a universal machine ends at its most steps
// name the machines' trap states as their generator writes them.
TEST(HelpRecipesTest, TheWindowRunsEndsAtTheMostStepsForTheReasonsTheHelpGives)
{
    EXPECT_TRUE(helpStates("finisce dopo " + digits(kMaxSteps) + " transizioni senza arrivare"));
    EXPECT_TRUE(helpStates("resta nello stato " + Text(universal_facts::kUnaryStuckState) + ", " +
                           Text(universal_facts::kBinaryMissingLineState) + " o " +
                           Text(universal_facts::kBinaryTooManyStatesState) + ", come detto"));
    EXPECT_TRUE(helpStates("un P binario vuole Blank 0"));
    EXPECT_TRUE(helpStates("restano nella tabella fino a New"));
    EXPECT_TRUE(helpStates("share/zam/examples"));
}

// P without a line for a state and symbol it meets: each machine stays in the
// state the help names, and the window's run ends after its most steps.
TEST(HelpRecipesTest, AUniversalRunStuckOnAMissingLineEndsAsTheHelpSays)
{
    const std::string afterTheMostSteps =
        ": nella finestra la corsa finisce dopo " + digits(kMaxSteps) + " transizioni.";
    EXPECT_TRUE(helpStates("resta nello stato " + Text(universal_facts::kUnaryStuckState) +
                           " col nastro com'era" + afterTheMostSteps));
    EXPECT_TRUE(helpStates("resta nello stato " + Text(universal_facts::kBinaryTooManyStatesState) +
                           "; se manca una riga, nello stato " +
                           Text(universal_facts::kBinaryMissingLineState) + afterTheMostSteps));
    ASSERT_EQ(kMaxSteps, 32767);
    struct Stuck {
        const char *machine;
        Encoding encoding;
        Text program, input, state;
    };
    const Stuck cases[] = {
        {"universale_unaria.zam", Encoding::Unary, "001 1 001 1 R\r\n", "11",
         Text(universal_facts::kUnaryStuckState)},
        {"universale_binaria.zam", Encoding::Binary, "001 0 002 1 R\r\n001 1 002 1 R\r\n", "",
         Text(universal_facts::kBinaryMissingLineState)},
    };
    for (const Stuck &c : cases) {
        SCOPED_TRACE(c.machine);
        const Text input = encode(c.encoding, c.program) + c.input;
        Machine m;
        EXPECT_EQ(runUniversalInTheWindow(m, c.machine, input), kMaxSteps);
        EXPECT_EQ(m.CurState, c.state);
        if (c.encoding == Encoding::Unary) {
            EXPECT_EQ(testing_support::trimmed(m.Tape.str(), '-'), input);
        }
    }
}

// What fits the window's input line of 80 characters: the adder over 0 and 1
// of the help, not a complete program of four states.
TEST(HelpRecipesTest, OnlySmallProgramsFitTheWindowsInputForTheBinaryMachine)
{
    EXPECT_TRUE(helpStates("ci stanno solo programmi di due o tre stati, come la somma qui sotto"));
    const Text adder =
        encode(Encoding::Binary, programText({"001 0 002 1 R", "001 1 001 1 R", "002 0 003 0 L",
                                              "002 1 002 1 R", "003 0 000 0 R", "003 1 000 0 L"},
                                             true));
    EXPECT_LE(adder.size() + 5, 80u);
    const Text fourStates =
        encode(Encoding::Binary,
               programText({"001 0 002 1 R", "001 1 002 1 L", "002 0 001 1 L", "002 1 003 0 L",
                            "003 0 000 1 R", "003 1 004 1 L", "004 0 004 1 R", "004 1 001 0 R"},
                           true));
    EXPECT_GT(fourStates.size(), 80u);
}

TEST(HelpRecipesTest, NoteLinesAreAsTheHelpDescribesThem)
{
    EXPECT_TRUE(helpListsLines({"999 # Nastro=11+1"}));
    EXPECT_TRUE(helpStates("righe che iniziano con 999, uno spazio e #"));
    const std::regex note("999 #( .*)?");
    for (const auto &file : exampleFiles()) {
        SCOPED_TRACE(file.filename().string());
        const Text bytes = fileBytes(file);
        int notes = 0;
        for (std::string_view line : splitEditorLines(bytes)) {
            if (line.starts_with("999")) {
                EXPECT_TRUE(std::regex_match(Text(line), note)) << line;
                ++notes;
            }
            // No transition leads to state 999, so a run never meets a note.
            EXPECT_NE(mid(line, 6, 5), " 999 ") << line;
        }
        EXPECT_GT(notes, 0);
        EXPECT_NE(bytes.find("999 # Nastro="), Text::npos);
    }
}

} // namespace
} // namespace zam
