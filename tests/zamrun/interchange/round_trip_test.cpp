// Zam programs out to each format and back: the shipped examples, and
// seeded random programs, run identically once imported again.

#include "interchange_support.h"

#include "machine/fields.h"
#include "zamrun/inspect/program_lines.h"
#include "zamrun/interchange/import_notes.h"
#include "zamrun/interchange/zam_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace zam::interchange::testing {
namespace {

// Both parameterised suites below draw on this list, so a format added here is tested with the
// examples and the random programs alike.
constexpr Format kFormats[] = {Format::Jff, Format::Lines, Format::Yaml};

std::string fileBytes(const std::filesystem::path &path)
{
    // Binary mode keeps the bytes exactly as stored, line ends included, on platforms that would
    // otherwise translate them. A path that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Example {
    std::string name;
    Format format;
};

void PrintTo(const Example &e, std::ostream *out)
{
    *out << e.name << "_" << nameOf(e.format);
}

// Every example is paired with every format: six names and three formats make 18 cases.
std::vector<Example> examples()
{
    std::vector<Example> out;
    for (const char *name : {"incremento_binario", "parita", "raddoppio_unario", "somma_unaria",
                             "universale_binaria", "universale_unaria"})
        for (Format f : kFormats)
            out.push_back({name, f});
    return out;
}

class ShippedExamples : public ::testing::TestWithParam<Example> {};

// Exported, imported and exported again, an example gives the same file;
// the program imported runs its tape input as the example does.
TEST_P(ShippedExamples, ExportToEachFormatAndComeBackEqual)
{
    // ZAM_EXAMPLES is a macro naming the examples' folder, so it has to be defined when the tests
    // are compiled.
    const std::string bytes =
        fileBytes(std::filesystem::path(ZAM_EXAMPLES) / (GetParam().name + ".zam"));
    const RoundTrip there = exportAndImport(bytes, GetParam().format);
    ASSERT_FALSE(there.exportDiagnostics.hasErrors())
        << ::testing::PrintToString(listed(there.exportDiagnostics));
    ASSERT_FALSE(there.back.diagnostics.hasErrors())
        << ::testing::PrintToString(listed(there.back.diagnostics));
    // The second trip starts from the imported program and not from the example, so equal exports
    // show that import keeps all that export writes.
    const RoundTrip again =
        exportAndImport(programFileBytes(there.back.program), GetParam().format);
    EXPECT_EQ(again.exported, there.exported);
    EXPECT_EQ(again.back.program.lines, there.back.program.lines);

    // The example is read once more for what running it needs: its notes, which give its start
    // state, end state and blank, and its tape input. The notes are kept as views, so the text
    // they come from must live until readNotes is done.
    std::vector<std::string_view> notes;
    Text tapeInput;
    const cli::ProgramText program = cli::readProgramText(bytes, {});
    for (const cli::ProgramLine &l : program.lines) {
        if (l.kind == cli::LineKind::Note)
            notes.push_back(l.text);
        if (l.kind == cli::LineKind::TapeInput)
            tapeInput = l.text;
    }
    // Without a tape input the runs below would compare little, so each example must have one.
    ASSERT_FALSE(tapeInput.empty());
    EXPECT_EQ(there.back.program.tapeInput, tapeInput);
    const ImportNotes fields = readNotes(notes);
    const Outcome original =
        zamRunOf(bytes, fields.qinit, fields.qend, fields.blank, tapeInput, 1'000'000);
    // Makes sure a finished run is compared, not two runs that were both cut off after a million
    // transitions.
    EXPECT_TRUE(original.halted);
    // The imported program runs from the default start state to the default end state but with its
    // own blank, whatever codes the example used.
    EXPECT_EQ(zamRunOf(programFileBytes(there.back.program), kDefaultT.qinit, kDefaultT.qend,
                       there.back.program.blank, there.back.program.tapeInput, 1'000'000),
              original);
}

// Each example occurs once per format, so the format is added to keep the test names unique.
INSTANTIATE_TEST_SUITE_P(Each, ShippedExamples, ::testing::ValuesIn(examples()),
                         [](const auto &info) {
                             return info.param.name + "_" + nameOf(info.param.format);
                         });

// The file JFLAP opens: its states on a grid, the blank an empty element.
TEST(JffExport, WritesWhatJflapReads)
{
    Diagnostics d;
    // With the fields left at their defaults, "-" is the blank, 001 the start and 000 the end. The
    // first line therefore writes a blank and the second reads one, which come out as <write/> and
    // <read/>.
    const ForeignMachine m = machineOfProgram("001 1 001 - R\r\n001 - 000 1 L\r\n", {}, d);
    // The whole text is compared, so any change to indentation, ids or coordinates shows up here.
    // Ids follow the order in which the states appear: 001 gets 0 and 000 gets 1.
    EXPECT_EQ(writeFormat(Format::Jff, m, d),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><!--Exported from "
              "Zam by zam-run export.-->\n<structure>\n\t<type>turing</type>\n\t<automaton>\n"
              "\t\t<state id=\"0\" name=\"001\">\n\t\t\t<x>100.0</x>\n\t\t\t<y>100.0</y>\n"
              "\t\t\t<initial/>\n\t\t</state>\n"
              "\t\t<state id=\"1\" name=\"000\">\n\t\t\t<x>250.0</x>\n\t\t\t<y>100.0</y>\n"
              "\t\t\t<final/>\n\t\t</state>\n"
              "\t\t<transition>\n\t\t\t<from>0</from>\n\t\t\t<to>0</to>\n\t\t\t<read>1</read>\n"
              "\t\t\t<write/>\n\t\t\t<move>R</move>\n\t\t</transition>\n"
              "\t\t<transition>\n\t\t\t<from>0</from>\n\t\t\t<to>1</to>\n\t\t\t<read/>\n"
              "\t\t\t<write>1</write>\n\t\t\t<move>L</move>\n\t\t</transition>\n"
              "\t</automaton>\n</structure>\n");
    // Both steps report into the same d, so this rules out warnings as well as errors from either.
    EXPECT_TRUE(d.all().empty());
}

// The tape input rides in a comment, where XML allows no "--" nor a "-"
// at the end and reads no references: it comes back whole from a file that
// stays XML, and one written with bare references reads as meant.
TEST(JffExport, KeepsAnyTapeInputInAWellFormedComment)
{
    Diagnostics d;
    ExportFields fields;
    // Moves the blank away from "-", so that hyphens can be real symbols in the tape input.
    fields.blank = "_";
    // The tape input &<--&- follows the empty line. It holds every trouble at once: markup
    // characters, a double hyphen and a hyphen at the end.
    const ForeignMachine m = machineOfProgram(
        "001 & 001 & R\r\n001 < 001 < R\r\n001 - 001 - R\r\n001 _ 000 _ L\r\n\r\n&<--&-\r\n",
        fields, d);
    const std::string jff = writeFormat(Format::Jff, m, d);
    const std::size_t open = jff.find("<!--input:");
    ASSERT_NE(open, std::string::npos) << jff;
    const std::size_t close = jff.find("-->", open + 4);
    // 4 is the length of "<!--", so inside is the comment's content without either delimiter, the
    // part the XML rules apply to.
    const std::string inside = jff.substr(open + 4, close - open - 4);
    EXPECT_EQ(inside.find("--"), std::string::npos) << inside;
    EXPECT_NE(inside.back(), '-') << inside;
    EXPECT_EQ(importText(Format::Jff, jff).program.tapeInput, "&<--&-");

    std::string earlier = jff;
    // Replaces everything up to, but not including, the closing "-->", so the comment stays
    // closed. &amp;&lt;1 must then read as &<1.
    earlier.replace(open, close - open, "<!--input: &amp;&lt;1");
    EXPECT_EQ(importText(Format::Jff, earlier).program.tapeInput, "&<1");
}

// A state's name XML 1.0 cannot hold is an error, not a file no reader
// opens.
TEST(JffExport, RefusesAControlCharacterInAStatesName)
{
    Diagnostics d;
    ExportFields fields;
    fields.qinit = "\x01\x01\x01";
    const ForeignMachine m = machineOfProgram("\x01\x01\x01 1 000 1 R\r\n", fields, d);
    // The machine itself must build without errors, so that the error expected below can come only
    // from writing it as JFF.
    ASSERT_FALSE(d.hasErrors()) << ::testing::PrintToString(listed(d));
    writeFormat(Format::Jff, m, d);
    EXPECT_TRUE(d.hasErrors());
}

// A random program over 0 1 X Y + and the blank, states 001 to 00k, each
// with a line or more, every move, some lines going to 000.
std::string randomProgram(std::mt19937 &random)
{
    const std::string symbols = "01XY+-";
    // At most five states, so that a code is "00" and one digit; '0' + s would leave the digits
    // beyond nine.
    const int states = std::uniform_int_distribution<int>(1, 5)(random);
    std::string out = "999 # a random program\r\n";
    for (int s = 1; s <= states; ++s) {
        bool any = false;
        for (char read : symbols) {
            // The first symbol is never skipped because any is still false, so each state has at
            // least its line for 0. Each other symbol is left out three times in ten, which gives
            // runs that stop for lack of a rule.
            if (any && std::bernoulli_distribution(0.3)(random))
                continue;
            any = true;
            // Drawn from 0 to states, so a line leads either to 000 or to a state that has lines
            // of its own.
            const int next = std::uniform_int_distribution<int>(0, states)(random);
            const char write =
                symbols[std::uniform_int_distribution<std::size_t>(0, symbols.size() - 1)(random)];
            const char move = "RLN"[std::uniform_int_distribution<int>(0, 2)(random)];
            // Gives lines such as "001 X 000 - L". The std::string around the first digit makes
            // the + signs join text; "00" plus a char would only move a pointer.
            out += "00" + std::string(1, static_cast<char>('0' + s)) + " " + read + " 00" +
                   static_cast<char>('0' + next) + " " + write + " " + move + "\r\n";
        }
    }
    return out;
}

// Up to six symbols and never a blank. Length 0 is allowed, so some runs start on an empty tape.
std::string randomInput(std::mt19937 &random)
{
    std::string input;
    const int length = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < length; ++i)
        input += "01XY+"[std::uniform_int_distribution<int>(0, 4)(random)];
    return input;
}

class RandomPrograms : public ::testing::TestWithParam<Format> {};

TEST_P(RandomPrograms, ExportedAndImportedBackRunIdentically)
{
    // A fixed seed repeats the same programs and inputs on each run with the same standard
    // library, and for each format, so a failure can be reproduced.
    std::mt19937 random(20270102);
    for (int n = 0; n < 300; ++n) {
        const std::string program = randomProgram(random);
        const RoundTrip t = exportAndImport(program, GetParam());
        ASSERT_FALSE(t.exportDiagnostics.hasErrors() || t.back.diagnostics.hasErrors())
            << program << t.exported << ::testing::PrintToString(listed(t.back.diagnostics));
        for (int k = 0; k < 5; ++k) {
            const std::string input = randomInput(random);
            // Random programs may loop, so both runs stop after 300 transitions at the latest and
            // are compared even when neither has halted.
            const Outcome original = zamRunOf(program, "001", "000", "-", input, 300);
            // The state codes are the same as for the original, but the blank comes from the
            // imported program, which need not use "-".
            const Outcome back = zamRunOf(programFileBytes(t.back.program), "001", "000",
                                          t.back.program.blank, input, 300);
            ASSERT_EQ(back, original) << program << "input " << input << "\n" << t.exported;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, RandomPrograms, ::testing::ValuesIn(kFormats),
                         [](const auto &info) { return nameOf(info.param); });

} // namespace
} // namespace zam::interchange::testing
