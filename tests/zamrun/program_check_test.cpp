// The analysis behind zam-run check: each kind of diagnostic at its place,
// the lines it leaves alone, and its reading of the file against the loader.

#include "zamrun/program_check.h"
#include "zamrun/program_lines.h"

#include "machine/machine.h"
#include "machine/program_source.h"
#include "support/awkward_program_files.h"
#include "support/filled_entries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

using namespace zam;
using namespace zam::cli;
using zam::testing_support::awkwardProgramFiles;
using zam::testing_support::countFilled;
using zam::testing_support::ProgramFile;
using zam::testing_support::shippedExamples;
using zam::testing_support::wholeFile;

namespace {

// A clean program: every state reached, every next state defined or Qend.
const Text kBase = "001 1 001 1 R\r\n001 - 000 - L\r\n";

// One finding as the tests compare it. The message text is left out, so a test that cares about
// the wording searches the Diagnostic itself.
struct Expected {
    // Lines and columns count from 1. A finding about the program as a whole, such as a missing
    // initial state, is expected at 0 and 0.
    int line;
    int column;
    Severity severity;
    std::string kind;
};

struct LineCase {
    const char *what;
    Text line; // added as line 3
    std::vector<Expected> expected;
};

// Keeps the order of the diagnostics, so comparing the result with a list also fixes the order in
// which checkProgram reports them.
std::vector<Expected> placesOf(const std::vector<Diagnostic> &diagnostics)
{
    std::vector<Expected> places;
    for (const Diagnostic &d : diagnostics)
        places.push_back({d.line, d.column, d.severity, d.kind});
    return places;
}

// EXPECT_EQ on two vectors of Expected goes through this, element by element, so a missing, extra
// or reordered finding fails the test.
bool operator==(const Expected &a, const Expected &b)
{
    return a.line == b.line && a.column == b.column && a.severity == b.severity && a.kind == b.kind;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expected. A failure then reads like "3:7 warning undefined-state" instead of raw bytes.
void PrintTo(const Expected &e, std::ostream *os)
{
    *os << e.line << ":" << e.column << (e.severity == Severity::Warning ? " warning " : " note ")
        << e.kind;
}

constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Note;

} // namespace

TEST(ProgramCheck, TheBaseProgramIsClean)
{
    EXPECT_TRUE(checkProgram(kBase, {}).empty());
}

TEST(ProgramCheck, EachKindAtItsLineAndColumn)
{
    // In "001 a 001 a R" the state takes columns 1 to 3, the symbol 5, the next state 7 to 9, the
    // written symbol 11 and the move 13, with separators at 4, 6, 10 and 12. Each row departs from
    // that in one respect, and the expected column is where the departure begins. For a duplicate,
    // the warning on the later line comes first and the note on the earlier line follows it.
    const LineCase cases[] = {
        {"state of two digits", "01  a 001 a R", {{3, 1, W, "state-column"}}},
        {"separator 4", "001xa 001 a R", {{3, 4, W, "separator"}}},
        {"separator 6, a tab", "001 a\t001 a R", {{3, 6, W, "separator"}}},
        {"separator 10", "001 a 001xa R", {{3, 10, W, "separator"}}},
        {"separator 12", "001 a 001 axR", {{3, 12, W, "separator"}}},
        {"empty symbol", "001   001 a R", {{3, 5, W, "empty-symbol"}}},
        {"empty written symbol", "001 a 001   R", {{3, 11, W, "empty-written"}}},
        {"symbol of code 255", "001 \xff 001 a R", {{3, 5, W, "symbol-code"}}},
        {"next state of one digit", "001 a 1   a R", {{3, 7, W, "next-state-column"}}},
        {"lower-case move", "001 a 001 a r", {{3, 13, W, "move-case"}}},
        {"text after column 13", "001 a 001 a R  go", {{3, 16, W, "trailing-text"}}},
        {"negative state", "-01 a 001 a R", {{3, 1, W, "state-range"}}},
        {"state past 10000", "2e4 a 001 a R", {{3, 1, W, "state-range"}}},
        {"next state without lines", "001 a 005 a R", {{3, 7, W, "undefined-state"}}},
        {"state not reached", "004 a 001 a R", {{3, 1, W, "unreachable"}}},
        {"entry defined twice", "001 1 001 0 R", {{3, 1, W, "duplicate"}, {1, 1, N, "duplicate"}}},
        {"no move, said as a note", "001 a 001 a N", {{3, 13, N, "no-move"}}},
        {"a note line", "999 # Nastro=11+1", {}},
        {"the last single word is the tape input", "11+1", {}},
        {"trailing blanks after the tape input", "11+1   ", {}},
        {"a line of blanks", "     ", {}},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(placesOf(checkProgram(kBase + c.line + "\r\n", {})), c.expected) << c.what;
}

TEST(ProgramCheck, ALastLineOfTwoWordsIsAProgramLine)
{
    const auto d = checkProgram(kBase + "11 1\r\n", {});
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.front().line, 3);
}

TEST(ProgramCheck, ATapeValueMarksItsLinesAnywhere)
{
    CheckSettings s;
    // The value holds a blank, so the rule for a last single word cannot excuse these lines; only
    // the match with this setting does. One copy stands first and one last, to show that position
    // does not matter.
    s.tapeInputs = {"1 1+1"};
    EXPECT_TRUE(checkProgram("1 1+1\r\n" + kBase + "1 1+1\r\n", s).empty());
}

TEST(ProgramCheck, NoMoveIsSaidOnceWithTheCount)
{
    // Both ways of writing no move, N and -, count together: one note at the first such line, with
    // the total of 2 in its message.
    const auto d = checkProgram(kBase + "001 a 001 a N\r\n001 b 001 b -\r\n", {});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(placesOf(d).front(), (Expected{3, 13, N, "no-move"}));
    EXPECT_NE(d.front().message.find("2 lines make no move"), std::string::npos);
}

TEST(ProgramCheck, AnEmptySymbolIsFineWhenTheBlankIsABlank)
{
    CheckSettings s;
    // Columns 5 and 11 of the added line are spaces. They would count as empty fields under the
    // default settings, but here they are the blank symbol itself.
    s.blank = " ";
    EXPECT_TRUE(checkProgram(kBase + "001   001   R\r\n", s).empty());
}

TEST(ProgramCheck, AnInertLineLandingOnAnEntryIsNamedWithIt)
{
    // The tape input 11+1 is loaded as state 011 reading a blank, which
    // leaves state 011 with no entry of the program.
    CheckSettings s;
    s.blank = " ";
    const auto d = checkProgram(kBase + "001 a 011 a R\r\n011   000 a R\r\n11+1\r\n", s);
    EXPECT_EQ(placesOf(d),
              (std::vector<Expected>{
                  {3, 7, W, "undefined-state"}, {5, 1, W, "duplicate"}, {4, 1, N, "duplicate"}}));
    EXPECT_NE(d[1].message.find("tape input line"), std::string::npos);
}

TEST(ProgramCheck, AnInitialStateWithoutLinesIsSaidForTheProgram)
{
    CheckSettings s;
    // The lines of 001 cannot be reached from 002 either, yet the expected list has just the one
    // finding: no unreachable warnings may come along with it.
    s.qinit = "002";
    const auto d = checkProgram(kBase, s);
    EXPECT_EQ(placesOf(d), (std::vector<Expected>{{0, 0, W, "initial-state"}}));
}

TEST(ProgramCheck, TheEditorCutIsPlacedWhereTheFileGoesOn)
{
    Text text = kBase;
    // Note lines bring no findings of their own, so the cut is the only thing left to report. Each
    // adds 82 bytes, and the loop ends with the text at 33000 bytes or more.
    while (text.size() < 33000)
        text += "999 # " + Text(74, 'x') + "\r\n";
    // Offset kEditorCapacity, counted from 0, is the first byte past the cut. This finds the last
    // line break that starts before it.
    const std::size_t lastBreak = text.rfind("\r\n", kEditorCapacity - 1);
    const int line =
        static_cast<int>(std::count(text.begin(), text.begin() + kEditorCapacity, '\n')) + 1;
    // The line holding the cut starts two bytes after lastBreak, past the \r\n. If it starts 10
    // bytes before the cut, the column is 11.
    const int column = static_cast<int>(kEditorCapacity - (lastBreak + 2)) + 1;
    EXPECT_EQ(placesOf(checkProgram(text, {})),
              (std::vector<Expected>{{line, column, W, "editor-limit"}}));
}

TEST(ProgramCheck, LinesPastTheLoadersLastAreSaidOnce)
{
    Text text = kBase;
    // kBase already has two lines, so counting from 2 brings the text to exactly kProgLines lines.
    // The two lines added next are the first ones past the limit: one is placed, the other is
    // counted as "1 more".
    for (int i = 2; i < Machine::kProgLines; ++i)
        text += "\r\n";
    text += "001 a 001 a R\r\n001 b 001 b R\r\n";
    const auto d = checkProgram(text, {});
    EXPECT_EQ(placesOf(d),
              (std::vector<Expected>{{Machine::kProgLines + 1, 1, W, "past-line-limit"}}));
    EXPECT_NE(d.front().message.find("1 more"), std::string::npos);
}

// The fields an example's notes give it (Qinit=001 and so on), the defaults
// for those they leave out.
CheckSettings settingsFromNotes(const Text &bytes)
{
    CheckSettings settings;
    // The pairs are copied in the loop, but they hold pointers to the fields, so writing through
    // field changes settings itself.
    for (auto [key, field] :
         {std::pair{"Qinit=", &settings.qinit}, std::pair{"Qend=", &settings.qend},
          std::pair{"Blank=", &settings.blank}}) {
        // The first occurrence anywhere in the file counts. A key that is absent leaves its
        // default untouched.
        const auto at = bytes.find(key);
        if (at != Text::npos) {
            // The value runs from here to the next blank or line break, so "Qinit=001 " gives 001.
            // With neither before the end of the file, the length passed to substr is larger than
            // what remains, and substr stops at the end.
            const auto start = at + std::char_traits<char>::length(key);
            *field = bytes.substr(start, bytes.find_first_of(" \r\n", start) - start);
        }
    }
    return settings;
}

TEST(ProgramCheck, TheShippedExamplesGiveNoWarning)
{
    for (const ProgramFile &f : shippedExamples(ZAM_EXAMPLES)) {
        // Notes are allowed in the examples; a warning fails and prints the file, line and
        // message.
        for (const Diagnostic &d : checkProgram(f.bytes, settingsFromNotes(f.bytes)))
            EXPECT_EQ(d.severity, Severity::Note) << f.name << ":" << d.line << " " << d.message;
    }
}

// The test data's file with every warning, the shipped examples, and the
// files whose reading is hardest to get right.
std::vector<ProgramFile> programFiles()
{
    std::vector<ProgramFile> files = {
        {"every_warning.zam", wholeFile(ZAM_TEST_DATA "/every_warning.zam")}};
    // The elements of the braced list are const, so more is a copy of each list.
    for (std::vector<ProgramFile> more : {shippedExamples(ZAM_EXAMPLES), awkwardProgramFiles()})
        files.insert(files.end(), more.begin(), more.end());
    return files;
}

class ProgramLinesOfFile : public testing::TestWithParam<ProgramFile> {};

TEST_P(ProgramLinesOfFile, StoreWhatTheLoaderStores)
{
    const std::string &file = GetParam().name;
    const Text &bytes = GetParam().bytes;
    auto m = machineWithProgram(bytes);
    int winners = 0;
    // The loop binds to a member of the temporary result, which keeps the whole result alive until
    // the loop ends. A function returning a reference in place of lines would not extend it before
    // C++23.
    for (const ProgramLine &line : readProgramText(bytes, {}).lines) {
        // A line that stores nothing has no entry to compare, and one that does not win had its
        // entry taken by another line. Skipping both also keeps row from being dereferenced for
        // lines that store nothing.
        if (!line.stores() || !line.wins)
            continue;
        ++winners;
        EXPECT_EQ(m->Transitions.entry(*line.row, line.code), line.action())
            << file << ":" << line.number;
    }
    // The loop only shows that the winning lines are in the table. Equal counts show the other
    // direction: the loader filled no entry that the reading missed.
    EXPECT_EQ(countFilled(m->Transitions), winners);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramLinesOfFile, testing::ValuesIn(programFiles()),
                         [](const testing::TestParamInfo<ProgramFile> &info) {
                             std::string name = std::filesystem::path(info.param.name).stem();
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique, so two files whose stems differ only in
                             // punctuation would clash. The cast keeps bytes above 127 from
                             // reaching isalnum as negative values, which is undefined.
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
