// What import and export refuse, and what they warn about, each at its line.

#include "interchange_support.h"

#include "zamrun/common/decimal.h"
#include "zamrun/interchange/zam_export.h"

#include <gtest/gtest.h>

namespace zam::interchange::testing {
namespace {

// One text to import and the diagnostic it must give. The severity inside expected does double
// duty: it also decides whether the import as a whole has to fail.
struct DiagnosticCase {
    const char *name;
    Format format;
    std::string text;
    // "LINE: error: " or "LINE: warning: " and the start of the message.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and so prints a failing case by its name, not
// as the raw bytes of the struct.
void PrintTo(const DiagnosticCase &c, std::ostream *out)
{
    *out << c.name;
}

const std::string kJffHead = "<structure><type>turing</type><automaton>\n"
                             "<state id=\"0\" name=\"a\"><initial/></state>\n"
                             "<state id=\"1\" name=\"b\"><final/></state>\n";
const std::string kJffTail = "</automaton></structure>\n";

std::string jffTransition(const std::string &read, const std::string &write,
                          const std::string &move = "R", const std::string &from = "0",
                          const std::string &to = "1")
{
    return "<transition><from>" + from + "</from><to>" + to + "</to><read>" + read +
           "</read><write>" + write + "</write><move>" + move + "</move></transition>\n";
}

// The text goes in as it is, so a case can also pass extra states or empty lines to shift what
// follows.
std::string jff(const std::string &transitions)
{
    return kJffHead + transitions + kJffTail;
}

// A chain of count states, each reading every one of symbols.
std::string manyStates(int count, std::string_view symbols = "1")
{
    // The first state is 0 and the others s1, s2 and so on, each rule leading to the next state. A
    // count of 2 with the symbol 1 gives "0 1 1 r s1" and "s1 1 1 r s2", so the last state named
    // has no rules of its own. The text has count times the number of symbols lines: 300 states
    // with 8 symbols make 2400.
    std::string text;
    for (int s = 0; s < count; ++s)
        for (char c : symbols)
            text += (s == 0 ? std::string("0") : "s" + cli::decimal(s)) + " " + c + " " + c +
                    " r s" + cli::decimal(s + 1) + "\n";
    return text;
}

const DiagnosticCase kImportCases[] = {
    // JFLAP
    {"jff_several_tapes", Format::Jff,
     "<structure><type>turing</type>\n<tapes>2</tapes><automaton/></structure>",
     "2: error: a machine of 2 tapes: Zam's machine has a single tape"},
    {"jff_building_blocks", Format::Jff,
     "<structure><type>turing</type><automaton>\n\n<block id=\"0\" name=\"m\"/></automaton>"
     "</structure>",
     "3: error: a machine of building blocks"},
    {"jff_not_a_turing_machine", Format::Jff, "<structure>\n<type>fa</type></structure>",
     "1: error: not a Turing machine"},
    {"jff_unclosed_element", Format::Jff, "<structure><type>turing</type>\n<automaton>\n",
     "3: error: <automaton> is not closed"},
    {"jff_document_type", Format::Jff, "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"b\">]>",
     "2: error: a document type declaration is not read"},
    {"jff_no_initial_state", Format::Jff,
     "<structure><type>turing</type>\n<automaton><state id=\"0\" name=\"a\"/></automaton>"
     "</structure>",
     "2: error: no initial state"},
    {"jff_bad_move", Format::Jff, jff(jffTransition("1", "1", "X")),
     "4: error: the move \"X\" is not R, L or S"},
    {"jff_unknown_state", Format::Jff, jff(jffTransition("1", "1", "R", "0", "9")),
     "4: error: a transition between states that are not there"},
    {"jff_symbol_of_two_characters", Format::Jff, jff("\n" + jffTransition("ab", "1")),
     "5: error: the symbol \"ab\" cannot be a Zam symbol: a Zam symbol is one character"},
    {"jff_symbol_outside_windows_1252", Format::Jff, jff(jffTransition("\xE2\x86\x92", "1")),
     "4: error: the symbol \"\xE2\x86\x92\" cannot be a Zam symbol: Zam's character set"},
    {"jff_symbol_of_code_255", Format::Jff, jff(jffTransition("1", "\xC3\xBF")),
     "4: error: the symbol \"\xC3\xBF\" cannot be a Zam symbol: the window's symbol lookup"},
    {"jff_blank_as_a_symbol", Format::Jff, jff(jffTransition(" ", "1")),
     "4: error: the symbol \" \" cannot be a Zam symbol: a blank"},
    {"jff_two_transitions_for_one_symbol", Format::Jff,
     jff(jffTransition("1", "1") + jffTransition("1", "0", "L")),
     "5: warning: state \"a\" has two transitions for one symbol (lines 4 and 5)"},
    {"jff_transition_out_of_a_final_state", Format::Jff,
     jff(jffTransition("1", "1") + jffTransition("1", "1", "R", "1", "0")),
     "5: warning: a transition out of \"b\", where JFLAP's run ends when it enters a final state"},
    {"jff_two_states_of_one_name", Format::Jff,
     jff("<state id=\"2\" name=\"a\"/>\n" + jffTransition("1", "1")),
     "4: warning: a second state named \"a\""},
    // lines
    {"lines_four_fields", Format::Lines, "0 1 1 r halt\n0 1 1 r\n",
     "2: error: expected five fields"},
    {"lines_bad_direction", Format::Lines, "\n0 1 1 x halt\n",
     "2: error: the direction \"x\" is not l, r or *"},
    {"lines_no_state_0", Format::Lines, "q 1 1 r halt\n", "0: warning: no rule for state 0"},
    {"lines_symbol_of_two_characters", Format::Lines, "; a comment\n0 10 1 r halt\n",
     "2: error: the symbol \"10\" cannot be a Zam symbol"},
    {"lines_state_outside_windows_1252", Format::Lines, "0 1 1 r q\xE2\x86\x92\n",
     "1: error: the state \"q\xE2\x86\x92\" cannot be kept in a Zam note"},
    {"lines_rule_out_of_a_halting_state", Format::Lines, "0 1 1 r halt\nhalt 1 0 r 0\n",
     "2: warning: a transition out of \"halt\""},
    {"lines_program_longer_than_the_editor_keeps", Format::Lines, manyStates(300, "abcdefgh"),
     "0: error: the Zam program would be"},
    {"lines_too_many_states", Format::Lines, manyStates(1000),
     "999: error: more states than Zam's three digits number"},
    // YAML
    {"yaml_no_blank", Format::Yaml, "start state: a\ntable:\n  a:\n", "1: error: no blank:"},
    {"yaml_blank_of_two_characters", Format::Yaml, "start state: a\nblank: '  '\ntable:\n  a:\n",
     "2: error: blank: must be one character"},
    {"yaml_start_not_in_the_table", Format::Yaml, "blank: ' '\nstart state: z\ntable:\n  a:\n",
     "2: error: the start state \"z\" is not in the table"},
    {"yaml_both_moves", Format::Yaml,
     "blank: ' '\nstart state: a\ntable:\n  a:\n    1: {L: a, R: a}\n",
     "5: error: an instruction moves both L and R"},
    {"yaml_bad_instruction", Format::Yaml, "blank: ' '\nstart state: a\ntable:\n  a:\n    1: X\n",
     "5: error: an instruction is L, R or"},
    {"yaml_tab_indent", Format::Yaml, "blank: ' '\ntable:\n\ta:\n", "3: error: a TAB indents"},
    {"yaml_unclosed_quote", Format::Yaml, "blank: ' \nstart state: a\n",
     "1: error: a quoted scalar is not closed"},
    {"yaml_flow_over_lines", Format::Yaml, "blank: ' '\nstart state: a\ntable:\n  a:\n    [1,\n",
     "5: error: a flow sequence must end on its line"},
    {"yaml_key_twice", Format::Yaml, "blank: ' '\nblank: '_'\n",
     "2: error: the key \"blank\" is given twice"},
    {"yaml_symbol_of_two_characters", Format::Yaml,
     "blank: ' '\nstart state: a\ntable:\n  a:\n    10: R\n",
     "5: error: the symbol \"10\" cannot be a Zam symbol"},
    {"yaml_unknown_key", Format::Yaml,
     "name: x\nblank: ' '\nstart state: a\ntable:\n  a:\n    1: {R: b}\n  b:\n",
     "1: warning: the key \"name\" is not read"},
    {"yaml_state_not_in_the_table", Format::Yaml,
     "blank: ' '\nstart state: a\ntable:\n  a:\n    1: {R: elsewhere}\n",
     "5: warning: state \"elsewhere\" is not in the table"},
    {"yaml_start_state_halts", Format::Yaml, "blank: ' '\nstart state: a\ntable:\n  a:\n",
     "0: warning: the start state \"a\" halts"},
    {"yaml_input_longer_than_a_line", Format::Yaml,
     "input: '" + std::string(81, '1') +
         "'\nblank: ' '\nstart state: a\ntable:\n  a:\n"
         "    1: R\n",
     "1: warning: the tape input is 81 characters"},
    {"yaml_input_over_a_transition", Format::Yaml,
     "input: '00111'\nblank: ' '\nstart state: a\ntable:\n  a:\n    [0, 1]: R\n",
     "1: warning: the tape input, as the program's last line, would load over the line 001 1"},
};

class ImportDiagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

TEST_P(ImportDiagnostics, SaidAtTheirLine)
{
    const DiagnosticCase &c = GetParam();
    const Imported i = importText(c.format, c.text);
    const std::vector<std::string> got = listed(i.diagnostics);
    // One matching diagnostic is enough, as a text may rightly give others besides. rfind from
    // position 0 can match at the start alone, so this tests for a prefix and a case may leave out
    // the end of a long message.
    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const std::string &d) {
        return d.rfind(c.expected, 0) == 0;
    })) << ::testing::PrintToString(got);
    // A case that expects a warning also requires that no error is reported anywhere, while a case
    // that expects an error may come with warnings too.
    const bool error = c.expected.find(": error: ") != std::string::npos;
    EXPECT_EQ(i.diagnostics.hasErrors(), error) << ::testing::PrintToString(got);
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, ImportDiagnostics, ::testing::ValuesIn(kImportCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One program to export, with the fields a user could set beside it and the diagnostic expected.
struct ExportCase {
    const char *name;
    Format format;
    std::string program;
    // In the order start state, end state, blank. Fields left empty fall back on defaults: the
    // state_never_reached case sets none, and its message speaks of Qinit "001".
    ExportFields fields;
    std::string expected;
};

void PrintTo(const ExportCase &c, std::ostream *out)
{
    *out << c.name;
}

// Lines are those of the Zam program, with 0 again for the whole machine. The last two cases take
// their state names from the "999 # Stati:" note in the program. A semicolon opens a comment in
// the lines format and a space parts its fields, so "a;b" and "a b" both have to be written as
// "a_b". In written_blank_character the second line has a space in the column of the symbol to
// write, hence the code 32.
const ExportCase kExportCases[] = {
    {"lines_underscore_symbol",
     Format::Lines,
     "001 1 001 _ R\r\n001 - 000 - N\r\n",
     {},
     "1: error: the symbol \"_\" cannot be written in the lines format, which reads it as the "
     "blank"},
    {"lines_star_symbol",
     Format::Lines,
     "001 1 001 1 R\r\n001 * 000 - N\r\n",
     {},
     "2: error: the symbol \"*\" cannot be written in the lines format"},
    {"lines_start_is_the_end",
     Format::Lines,
     "001 1 001 1 R\r\n",
     {"000", "000", {}},
     "0: error: the run ends where it starts"},
    {"jff_tilde_symbol",
     Format::Jff,
     "001 ~ 000 1 R\r\n",
     {},
     "1: error: the symbol \"~\" cannot be written in a .jff file"},
    {"blank_of_two_characters",
     Format::Yaml,
     "001 1 000 1 R\r\n",
     {{}, {}, "ab"},
     "0: error: the blank \"ab\" is not one character"},
    {"written_blank_character",
     Format::Yaml,
     "001 1 000 1 R\r\n001 0 001   R\r\n",
     {},
     "2: error: the symbol of code 32 cannot be written for another simulator"},
    {"row_000_has_lines",
     Format::Yaml,
     "000 1 028 1 R\r\n001 1 000 1 R\r\n",
     {"000", "028", {}},
     "0: warning: row 000 has lines"},
    {"state_never_reached",
     Format::Jff,
     "001 1 000 1 R\r\n005 1 000 1 R\r\n",
     {},
     "2: warning: a run from Qinit \"001\" never reaches state 005: its lines are left out"},
    {"yaml_state_without_lines",
     Format::Yaml,
     "001 1 002 1 R\r\n",
     {},
     "0: warning: state \"002\" has no lines"},
    {"lines_name_with_a_semicolon",
     Format::Lines,
     "999 # Stati: 001=0 002=a;b\r\n001 1 002 1 R\r\n002 1 000 1 R\r\n",
     {},
     "0: warning: state \"a;b\" is called \"a_b\" in the lines format"},
    {"lines_name_that_cannot_stand",
     Format::Lines,
     "999 # Stati: 001=0 002=\"a b\"\r\n001 1 002 1 R\r\n002 1 000 1 R\r\n",
     {},
     "0: warning: state \"a b\" is called \"a_b\" in the lines format"},
};

class ExportDiagnostics : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportDiagnostics, SaidAtTheirLineOfTheProgram)
{
    const ExportCase &c = GetParam();
    Diagnostics d;
    // Reading the program and writing the format report into the same diagnostics, so a case can
    // be caught at either step. Writing is left out once reading has failed, and the text written
    // is dropped because the messages alone are under test.
    const ForeignMachine m = machineOfProgram(c.program, c.fields, d);
    if (!d.hasErrors())
        writeFormat(c.format, m, d);
    const std::vector<std::string> got = listed(d);
    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const std::string &each) {
        return each.rfind(c.expected, 0) == 0;
    })) << ::testing::PrintToString(got);
    // As on import, the severity in the expected text must agree with the outcome as a whole.
    EXPECT_EQ(d.hasErrors(), c.expected.find(": error: ") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Each, ExportDiagnostics, ::testing::ValuesIn(kExportCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The halting states all become 000: the note keeps every name, export
// gives 000 the first.
TEST(HaltingStates, SeveralBecome000WithEveryNameNoted)
{
    const Imported i = importText(Format::Lines, "0 1 1 r halt-accept\n0 _ _ * halt-reject\n");
    ASSERT_FALSE(i.diagnostics.hasErrors());
    // The notes open the program: the title first, then the fields, and the states third.
    EXPECT_EQ(i.program.lines[2], "999 # Stati: 001=0 000=halt-accept 000=halt-reject");
    // Both halting states are now 000, so the exported rules cannot tell them apart: the one that
    // led to halt-reject comes back leading to halt-accept, the first name noted.
    const RoundTrip back = exportAndImport(programFileBytes(i.program), Format::Lines);
    EXPECT_EQ(back.exported, "; Exported from Zam by zam-run export.\n"
                             "0 1 1 r halt-accept\n"
                             "0 _ _ * halt-accept\n");
}

// When "-" is a symbol the blank moves to another character, and the note
// says which Blank to set.
TEST(Blank, MovesWhenTheMachineWritesAMinus)
{
    // The lines format writes the blank as "_", while "-" is here a symbol the machine reads and
    // writes. With Zam's usual blank "-" the two would fall together on the tape.
    const Imported i = importText(Format::Lines, "0 _ - r 0\n0 - _ * halt\n0 x x * halt\n");
    ASSERT_FALSE(i.diagnostics.hasErrors());
    EXPECT_EQ(i.program.blank, "_");
    // \xE8 is the single Windows-1252 byte of an accented e: program lines hold Zam's own
    // character set, not UTF-8.
    EXPECT_EQ(i.program.lines[1], "999 # Campi: Qinit=001 Qend=000 Blank=_ (Default T, poi Blank "
                                  "_: - \xE8 un simbolo della macchina)");
    // The transitions start after three notes. The first rule, "0 _ - r 0", becomes "001 _ 001 -
    // R": the blank read stays "_" and the minus written stays a minus.
    EXPECT_EQ(std::vector<Text>(i.program.lines.begin() + 3, i.program.lines.end()),
              (std::vector<Text>{"001 _ 001 - R", "001 - 000 _ N", "001 x 000 x N"}));
}

} // namespace
} // namespace zam::interchange::testing

namespace zam::interchange::testing {
namespace {

// States the lines only enter come after the others, by name, so that a
// file written back numbers them the same.
TEST(LinesNumbering, StatesOnlyEnteredComeLastByName)
{
    // 0 and b have rules of their own and take 001 and 002. zz and aa are merely entered, and
    // although zz is met first, aa gets 003 and zz 004.
    const Imported i = importText(Format::Lines, "0 1 1 r zz\n0 0 0 r aa\nb 1 1 r 0\n0 _ _ r b\n");
    ASSERT_FALSE(i.diagnostics.hasErrors());
    EXPECT_EQ(i.program.lines[2], "999 # Stati: 001=0 002=b 003=aa 004=zz");
    const RoundTrip back = exportAndImport(programFileBytes(i.program), Format::Lines);
    // Comparing all the lines covers the notes too, so both the numbers and the names have to
    // survive the round trip.
    EXPECT_EQ(back.back.program.lines, i.program.lines) << back.exported;
}

} // namespace
} // namespace zam::interchange::testing
