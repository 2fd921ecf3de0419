// Machines of each format, written as their simulators' documents and
// sample files write them, imported and run: the run ends as the format's
// own rules say (the reference runs the same machine in the web simulator's
// notation), and exporting the program and importing it again gives it back.

#include "interchange_support.h"

#include "charset/cp1252.h"
#include "zamrun/interchange/import_notes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zam::interchange::testing {
namespace {

// Each row pairs a machine's text with what referenceRun needs to run the same machine separately:
// start state, halting states and input. The text and names are borrowed pointers, so what they
// point at must live as long as the suite; the literals and the namespace-level strings below do.
struct MachineCase {
    const char *name;
    Format format;
    const char *text;
    // The machine in the web simulator's notation, for the reference; empty
    // when the text is in it already.
    const char *reference;
    // Spelled as the reference spells it, since spaces separate the fields there: the JFF state
    // "scan right" starts as scan_right.
    const char *start;
    // Empty for the machines that never halt and for those whose final state already begins with
    // "halt".
    std::set<std::string> halting;
    const char *input; // "_" for a blank
    // Bounds both runs, so a machine that never halts is cut off at the same number of transitions
    // on each side and can still be compared.
    std::uint64_t limit = 1000;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MachineCase; without it a failure would print the struct's raw bytes.
void PrintTo(const MachineCase &c, std::ostream *out)
{
    *out << c.name;
}

// On 1011, state 0 passes the four digits and the blank turns it back into state 1, which writes
// 0, 0 and then 1: 1100. The rule for the blank must win over "0 * *" although it comes later, or
// the head would run right without end.
const char *const kIncrementLines = R"(; binary increment: the wildcard keeps what it reads
0 * * r 0
0 _ _ l 1
1 1 0 l 1
1 0 1 * halt
1 _ 1 * halt
)";

// A bare R moves and stays in the same state, an L without a value does the same inside braces,
// and a list as the key gives one action to several symbols. A state with nothing under it, as
// done, halts.
const char *const kIncrementYaml = R"(# Adds 1 to a binary number.
input: '%INPUT%'
blank: ' '
start state: right
table:
  # scan to the rightmost digit
  right:
    [1,0]: R
    ' '  : {L: carry}
  # then carry the 1
  carry:
    1      : {write: 0, L}
    [0,' ']: {write: 1, L: done}
  done:
)";

// The same machine with one line for each symbol and no wildcards. Since done does not begin with
// "halt", the rows that use this name it in halting.
const char *const kIncrementReference = R"(right 1 1 r right
right 0 0 r right
right _ _ l carry
carry 1 0 l carry
carry 0 1 l done
carry _ 1 l done
)";

std::string withInput(const char *text, const std::string &input)
{
    // 7 is the length of "%INPUT%". Only the first one is filled in, and a text without it makes
    // replace throw std::out_of_range.
    std::string s = text;
    s.replace(s.find("%INPUT%"), 7, input);
    return s;
}

// kCases keeps the c_str() of these two, so they must be defined above it: objects in one source
// file are initialised in the order they are written.
const std::string kIncrement1011 = withInput(kIncrementYaml, "1011");
const std::string kIncrement111 = withInput(kIncrementYaml, "111");

// Reference lines may be looser than the text they stand for: in the wildcard JFF row "!x" becomes
// "*", because q1 has its own line for x. On xax that machine goes right to the blank, steps back
// over the last x, meets a and stays there in q2. The first row for any state turns aca into bcb:
// the c keeps state 1, so the second a uses that state's rule.
const MachineCase kCases[] = {
    {"lines_increment_wildcards", Format::Lines, kIncrementLines, "", "0", {}, "1011"},
    {"lines_increment_moves_left_of_its_input", Format::Lines, kIncrementLines, "", "0", {}, "111"},
    {"lines_any_state_and_comments",
     Format::Lines,
     "0 a b r 1   ; the state's own rule\n"
     "1 a b r 0\n"
     "* _ _ * halt-end ; any state on a blank\n"
     "* c c r *\n",
     "",
     "0",
     {},
     "aca"},
    {"lines_blank_written_and_read_long_names",
     Format::Lines,
     "0 1 _ r erase-the-rest-of-the-ones-please\n"
     "erase-the-rest-of-the-ones-please 1 _ r erase-the-rest-of-the-ones-please\n"
     "erase-the-rest-of-the-ones-please _ x * halt-accept\n"
     "0 _ _ * halt-accept\n",
     "",
     "0",
     {},
     "111"},
    {"lines_never_halts", Format::Lines, "0 _ 1 r 1\n1 _ 0 r 0\n", "", "0", {}, "", 25},
    {"jff_unary_append_with_spaces_in_names",
     Format::Jff,
     R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?><!--Created with JFLAP 7.1.--><structure>&#13;
	<type>turing</type>
	<automaton>
		<!--The list of states.-->
		<state id="0" name="scan right">
			<x>60.0</x>
			<y>80.0</y>
			<initial/>
		</state>
		<state id="1" name="scan left">
			<x>200.0</x>
			<y>80.0</y>
		</state>
		<state id="2" name="done">
			<x>340.0</x>
			<y>80.0</y>
			<final/>
		</state>
		<!--The list of transitions.-->
		<transition><from>0</from><to>0</to><read>1</read><write>1</write><move>R</move></transition>
		<transition><from>0</from><to>1</to><read/><write>1</write><move>L</move></transition>
		<transition><from>1</from><to>1</to><read>1</read><write>1</write><move>L</move></transition>
		<transition><from>1</from><to>2</to><read/><write/><move>R</move></transition>
	</automaton>
</structure>)",
     "scan_right 1 1 r scan_right\n"
     "scan_right _ 1 l scan_left\n"
     "scan_left 1 1 l scan_left\n"
     "scan_left _ _ r done\n",
     "scan_right",
     {"done"},
     "11"},
    {"jff_wildcards_and_a_stay",
     Format::Jff,
     R"(<structure><type>turing</type><automaton>
<state id="0" name="q0"><initial/></state><state id="1" name="q1"/>
<state id="2" name="q2"><final/></state>
<transition><from>0</from><to>0</to><read>!</read><write>x</write><move>R</move></transition>
<transition><from>0</from><to>0</to><read>a</read><write>~</write><move>R</move></transition>
<transition><from>0</from><to>1</to><read></read><write></write><move>L</move></transition>
<transition><from>1</from><to>1</to><read>x</read><write>~</write><move>L</move></transition>
<transition><from>1</from><to>2</to><read>!x</read><write>~</write><move>S</move></transition>
</automaton></structure>)",
     "q0 * x r q0\n"
     "q0 a * r q0\n"
     "q0 _ _ l q1\n"
     "q1 x * l q1\n"
     "q1 * * * q2\n",
     "q0",
     {"q2"},
     "xax"},
    {"jff_left_of_its_input_blank_read",
     Format::Jff,
     R"(<structure><type>turing</type><automaton>
<state id="7" name="first"><initial/></state><state id="3" name="last"><final/></state>
<transition><from>7</from><to>7</to><read>0</read><write>0</write><move>L</move></transition>
<transition><from>7</from><to>3</to><read/><write>#</write><move>L</move></transition>
</automaton></structure>)",
     "first 0 0 l first\nfirst _ # l last\n",
     "first",
     {"last"},
     "0"},
    {"yaml_increment",
     Format::Yaml,
     kIncrement1011.c_str(),
     kIncrementReference,
     "right",
     {"done"},
     "1011"},
    {"yaml_increment_moves_left_of_its_input",
     Format::Yaml,
     kIncrement111.c_str(),
     kIncrementReference,
     "right",
     {"done"},
     "111"},
    {"yaml_turings_first_machine_never_halts",
     Format::Yaml,
     R"(# the first example machine of Turing's 1936 paper: 0 1 0 1 ... with gaps
blank: ' '
start state: b
table:
  b:
    [' ',0,1]: {write: 0, R: c}
  c:
    [' ',0,1]:           {R: e}
  e:
    [' ',0,1]: {write: 1, R: f}
  f:
    [' ',0,1]:           {R: b}
)",
     "b * 0 r c\nc * * r e\ne * 1 r f\nf * * r b\n",
     "b",
     {},
     "",
     40},
    {"yaml_blank_written_and_read_names_with_spaces",
     Format::Yaml,
     R"(input: abc
blank: .
start state: go right
table:
  go right:
    [a, b]: {write: '.', R}
    c: {write: d, L: back to the start}
    '.': {L: done}
  back to the start:
    '.': {write: e, R: done}
    [a, b, c, d]: {R: done}
  done:
)",
     "go_right a _ r go_right\n"
     "go_right b _ r go_right\n"
     "go_right c d l back_to_the_start\n"
     "go_right _ _ l done\n"
     "back_to_the_start _ e r done\n"
     "back_to_the_start * * r done\n",
     "go_right",
     {"done"},
     "abc"},
    {"yaml_stay_state_that_does_not_read_every_symbol_is_a_state",
     Format::Yaml,
     R"(input: '11'
blank: ' '
start state: a
table:
  a:
    '1': {write: '0', R: 'a~stay'}
    '0': {R: done}
  'a~stay':
    '1': {L: a}
  done:
)",
     "a 1 0 r a~stay\na 0 * r done\na~stay 1 * l a\n",
     "a",
     {"done"},
     "11"},
    {"yaml_minus_is_a_symbol",
     Format::Yaml,
     R"(input: '1-1'
blank: ' '
start state: a
table:
  a:
    '1': R
    '-': {write: '+', R}
    ' ': {L: b}
  b:
    [1, '+']: L
    ' ': {R: stop}
  stop: {}
)",
     "a 1 1 r a\na - + r a\na _ _ l b\nb 1 1 l b\nb + + l b\nb _ _ r stop\n",
     "a",
     {"stop"},
     "1-1"},
};

class FormatMachines : public ::testing::TestWithParam<MachineCase> {};

// Checks a machine in two ways: its imported program must end as the reference does on the same
// input, and a trip through export must give back the same program lines, which is stricter than
// running alike.
TEST_P(FormatMachines, RunAsTheFormatSaysAndComeBackFromExport)
{
    const MachineCase &c = GetParam();
    const Imported imported = importText(c.format, c.text);
    ASSERT_FALSE(imported.diagnostics.hasErrors())
        << ::testing::PrintToString(listed(imported.diagnostics));
    // The fallback holds only for Format::Lines rows, whose text referenceRun can read; a JFF or
    // YAML row must give a reference.
    const std::string reference = *c.reference ? c.reference : c.text;
    const Outcome expected = referenceRun(reference, c.start, c.halting, c.input, c.limit);
    const Outcome got = zamRun(imported.program, c.input, c.limit);
    EXPECT_EQ(got, expected);
    // A run cut off at its limit ended in no halting state, so there is no name to look for.
    if (expected.halted) {
        // The state the format halts in is among the names the note gives 000.
        std::vector<std::string_view> notes(imported.program.lines.begin(),
                                            imported.program.lines.end());
        // The views point into imported.program.lines, which must stay unchanged while they are
        // read.
        const ImportNotes n = readNotes(notes);
        std::vector<std::string> halting;
        // More than one of the format's states may be noted under 000, so all such names are
        // gathered and the reference's final state has to be one of them.
        for (const auto &[state, name] : n.names)
            if (state == "000") {
                // Notes hold the program's own bytes while the reference works in UTF-8 with
                // underscores for spaces, so the name is converted on both counts before it is
                // compared.
                std::string underscored = utf8FromBytes(name);
                std::replace(underscored.begin(), underscored.end(), ' ', '_');
                halting.push_back(underscored);
            }
        EXPECT_NE(std::find(halting.begin(), halting.end(), expected.state), halting.end())
            << expected.state;
    }
    // The YAML rows carry their input in the document itself, so the row must repeat it exactly.
    // The row without an input is left out.
    if (c.format == Format::Yaml && *c.input) {
        EXPECT_EQ(imported.program.tapeInput, bytesFromUtf8(c.input));
    }

    const RoundTrip back = exportAndImport(programFileBytes(imported.program), c.format);
    ASSERT_FALSE(back.exportDiagnostics.hasErrors())
        << ::testing::PrintToString(listed(back.exportDiagnostics));
    EXPECT_EQ(back.back.program.lines, imported.program.lines) << back.exported;
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, FormatMachines, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zam::interchange::testing
