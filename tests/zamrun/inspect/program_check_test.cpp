// The analysis behind zam-run check: each kind of diagnostic at its place,
// the lines it leaves alone, and its reading of the file against the loader.

#include "zamrun/inspect/program_check.h"
#include "zamrun/inspect/program_lines.h"

#include "machine/machine.h"
#include "machine/program_source.h"
#include "support/awkward_program_files.h"
#include "support/filled_entries.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <regex>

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

// A diagnostic without its message, so that the tables check places and kinds while the wording is
// left to the tests made for it.
struct Expected {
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

// Keeps the order of the diagnostics, which makes every comparison with an expected list a check
// of their order too.
std::vector<Expected> placesOf(const std::vector<Diagnostic> &diagnostics)
{
    std::vector<Expected> places;
    for (const Diagnostic &d : diagnostics)
        places.push_back({d.line, d.column, d.severity, d.kind});
    return places;
}

// Defined beside the type so that the comparison of two vectors finds it by argument-dependent
// lookup.
bool operator==(const Expected &a, const Expected &b)
{
    return a.line == b.line && a.column == b.column && a.severity == b.severity && a.kind == b.kind;
}

// GoogleTest looks for a function of this name and signature to print a value. Without it a failed
// comparison would show the bytes of the struct.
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
    // The other tests rest on this: since the base alone gives nothing, whatever they find comes
    // from the line or the setting they add.
    EXPECT_TRUE(checkProgram(kBase, {}).empty());
}

TEST(ProgramCheck, EachKindAtItsLineAndColumn)
{
    // A line has the state in columns 1-3, the symbol in 5, the next state in 7-9, the written
    // symbol in 11 and the move in 13, with separators in 4, 6, 10 and 12. In "01  a 001 a R" the
    // second blank keeps the symbol in column 5, so only the state is wrong. The two-byte e acute
    // fills columns 5 and 6, so the next state is read as " 00" and the move as a blank, which
    // explains its four diagnostics.
    const LineCase cases[] = {
        {"state of two digits", "01  a 001 a R", {{3, 1, W, "state-column"}}},
        {"separator 4", "001xa 001 a R", {{3, 4, W, "separator"}}},
        {"separator 6, a tab", "001 a\t001 a R", {{3, 6, W, "separator"}}},
        {"parted with TABs: one warning for the line",
         "001\ta\t001\ta\tR",
         {{3, 4, W, "separator"}}},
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
        {"lower-case l move", "001 a 001 a l", {{3, 13, W, "move-case"}}},
        {"a TAB as the symbol", "001 \t 001 a R", {{3, 5, W, "look-alike"}}},
        {"a no-break space as the symbol", "001 \xa0 001 a R", {{3, 5, W, "look-alike"}}},
        {"an en dash written", "001 a 001 \x96 R", {{3, 11, W, "look-alike"}}},
        {"an em dash read", "001 \x97 001 a R", {{3, 5, W, "look-alike"}}},
        {"a no-break space as a separator, said once",
         "001\xa0"
         "a 001 a R",
         {{3, 4, W, "separator"}}},
        {"UTF-8 e acute read as two characters",
         "001 \xc3\xa9 001 a R",
         {{3, 5, W, "look-alike"},
          {3, 6, W, "separator"},
          {3, 7, W, "undefined-state"},
          {3, 13, N, "no-move"}}},
        {"UTF-8 minus sign",
         "001 \xe2\x88\x92 001 a R",
         {{3, 5, W, "look-alike"},
          {3, 6, W, "separator"},
          {3, 7, W, "undefined-state"},
          {3, 13, N, "no-move"}}},
        {"a trailing TAB, as trailing blanks", "001 a 001 a R\t", {}},
        {"trailing blanks and TABs", "001 a 001 a R \t \t", {}},
        {"text after trailing TABs", "001 a 001 a R\t\tgo", {{3, 16, W, "trailing-text"}}},
        {"two warnings of one line in column order",
         "001 1 005 1 r",
         {{3, 1, W, "duplicate"},
          {1, 1, N, "duplicate"},
          {3, 7, W, "undefined-state"},
          {3, 13, W, "move-case"}}},
    };
    // The lists are compared whole, so a diagnostic too many fails as well as one that is missing.
    // An empty list says that the line must be left alone.
    for (const LineCase &c : cases)
        EXPECT_EQ(placesOf(checkProgram(kBase + c.line + "\r\n", {})), c.expected) << c.what;
}

TEST(ProgramCheck, LookAlikesAreNamedByTheirCodePoints)
{
    // A single byte A0 is the no-break space of Windows-1252. It stays in its own column, so
    // nothing else in the line moves and one diagnostic is expected.
    const auto nbsp = checkProgram(kBase + "001 \xa0 001 a R\r\n", {});
    ASSERT_EQ(nbsp.size(), 1u);
    EXPECT_EQ(nbsp.front().message,
              "column 5 is U+00A0 NO-BREAK SPACE, which looks like a blank but is a character of "
              "its own");
    const auto utf8 = checkProgram(kBase + "001 \xc3\xa9 001 a R\r\n", {});
    ASSERT_FALSE(utf8.empty());
    // The message quotes the two bytes as the editor would show them: C3 and A9 are two letters in
    // Windows-1252, and each takes two bytes of its own in this UTF-8 message. After them comes
    // the one character they were meant to be.
    EXPECT_EQ(utf8.front().message,
              "columns 5-6 hold the bytes C3 A9, read as the 2 characters \"\xc3\x83\xc2\xa9\": "
              "they are U+00E9 '\xc3\xa9' in UTF-8; the file seems saved as UTF-8, not "
              "Windows-1252");
    // Byte 96 is the en dash in Windows-1252 and lies in column 11, the written symbol. Only the
    // part of the message that names it is checked.
    const auto dash = checkProgram(kBase + "001 a 001 \x96 R\r\n", {});
    ASSERT_FALSE(dash.empty());
    EXPECT_NE(dash.front().message.find("U+2013 EN DASH, which looks like \"-\""),
              std::string::npos);
}

// A character of UTF-8 over the three columns from where a field starts is
// named by its code point, not by the Windows-1252 characters its bytes are.
TEST(ProgramCheck, UtfEightCharactersAreNamedWhereverTheyStand)
{
    struct Case {
        const char *what;
        Text line;
        const char *named;
    };
    const Case cases[] = {
        {"minus sign read", "001 \xe2\x88\x92 001 a R",
         "columns 5-7 hold the bytes E2 88 92, read as the 3 characters "
         "\"\xc3\xa2\xcb\x86\xe2\x80\x99\": "
         "they are U+2212 MINUS SIGN in UTF-8"},
        {"en dash written", "001 a 001 \xe2\x80\x93 R",
         "columns 11-13 hold the bytes E2 80 93, read as the 3 characters "
         "\"\xc3\xa2\xe2\x82\xac\xe2\x80\x9c\": they are U+2013 EN DASH in UTF-8"},
    };
    // The later fields are pushed two columns right by the three-byte characters, so other
    // diagnostics follow; the one that gives the cause must come first.
    for (const Case &c : cases) {
        const auto d = checkProgram(kBase + c.line + "\r\n", {});
        ASSERT_FALSE(d.empty()) << c.what;
        // rfind() from position 0 can match only at the very start, so this asks whether the
        // message begins with the expected words. The rest of it is left free.
        EXPECT_EQ(d.front().message.rfind(c.named, 0), 0u) << c.what << ": " << d.front().message;
    }
}

TEST(ProgramCheck, AByteOrderMarkIsNamedAtTheFileStart)
{
    // The mark is three bytes and moves the first line three columns to the right. Only the first
    // diagnostic is checked, because the moved fields may give more.
    const auto d = checkProgram("\xef\xbb\xbf" + kBase, {});
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(placesOf(d).front(), (Expected{1, 1, W, "look-alike"}));
    EXPECT_NE(d.front().message.find("U+FEFF"), std::string::npos);
}

TEST(ProgramCheck, AUtf16FileIsSaidOnce)
{
    using namespace std::string_literals;
    // The suffix makes strings that keep their NUL bytes, where a plain literal would end at the
    // first. The pieces are split so that a NUL followed by a digit is not read as one longer
    // octal escape. The four files are low byte first with a mark, the same without one, and two
    // with the high byte first.
    for (const Text &file : {"\xff\xfe"
                             "0\0"
                             "0\0"
                             "1\0"s,
                             "0\0"
                             "0\0"
                             "1\0"
                             " \0"
                             "1\0"s,
                             "\0"
                             "0\0"
                             "1"s,
                             "\0"
                             "0\0"
                             "0\0"
                             "1\0"
                             " \0"
                             "1"s}) {
        const auto d = checkProgram(file, {});
        // The whole list must be this one entry: reading such a file by columns would otherwise
        // raise warnings on nearly everything in it.
        EXPECT_EQ(placesOf(d), (std::vector<Expected>{{1, 1, W, "utf-16"}}));
    }
}

TEST(ProgramCheck, TabsAndShiftedFieldsAreExplainedWithTheLineAsMeant)
{
    // All four separators are TABs, yet one diagnostic is wanted, and its message must show the
    // line with blanks in their place.
    const auto tabs = checkProgram(kBase + "001\ta\t001\ta\tR\r\n", {});
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_NE(tabs[0].message.find("counts each TAB as one column"), std::string::npos);
    EXPECT_NE(tabs[0].message.find("write one blank between the fields: \"001 a 001 a R\""),
              std::string::npos)
        << tabs[0].message;
    // The TAB before the state moves all the fields one column to the right, so the message has to
    // speak of the fields as a group and not of one bad column.
    const auto indented = checkProgram(kBase + "\t001 a 001 a R\r\n", {});
    ASSERT_FALSE(indented.empty());
    EXPECT_EQ(indented[0].line, 3);
    EXPECT_NE(indented[0].message.find("the fields leave their columns"), std::string::npos)
        << indented[0].message;
    // Here the state lacks a digit and the fields after it stand one column too far left. The
    // cause is reported first, with the line as it should be written.
    const auto shifted = checkProgram(kBase + "01 a 001 a R\r\n", {});
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(shifted[0].kind, "state-column");
    EXPECT_NE(shifted[0].message.find("shifts the fields after it"), std::string::npos)
        << shifted[0].message;
    EXPECT_NE(shifted[0].message.find("write \"001 a 001 a R\""), std::string::npos);
}

TEST(ProgramCheck, AWordProcessorsDocumentIsNamed)
{
    // The first text begins with the signature of a ZIP archive, the container of many word
    // processor files, and the second with that of RTF. The length 10 keeps the NUL inside the
    // first one. The RTF text has a transition line in it, and still only one diagnostic is
    // wanted.
    for (const Text &file :
         {Text("PK\x03\x04\x14\x00rest", 10), Text("{\\rtf1\\ansi 001 1 000 1 R}")}) {
        const auto d = checkProgram(file, {});
        ASSERT_EQ(d.size(), 1u) << file;
        EXPECT_EQ(d[0].kind, "word-processor");
        EXPECT_NE(d[0].message.find("save the program as plain text"), std::string::npos);
    }
}

TEST(ProgramCheck, AFileWithoutATransitionLineIsWarned)
{
    for (const Text &file : {Text(""), Text("999 # a note\r\n\r\n   \r\n")})
        EXPECT_EQ(placesOf(checkProgram(file, {})),
                  (std::vector<Expected>{{0, 0, W, "no-program"}}))
            << file;
}

TEST(ProgramCheck, MessagesShowControlCharactersReadably)
{
    // The TAB falls inside the state, in column 2, so the message has to quote it. It must be
    // shown as a backslash and a t, and not as the replacement character, whose UTF-8 bytes are EF
    // BF BD.
    const auto d = checkProgram(kBase + "0\t1 a 001 a R\r\n", {});
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d.front().message.find("\"0\\t1\""), std::string::npos) << d.front().message;
    EXPECT_EQ(d.front().message.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(ProgramCheck, AMissingEntryReachesRowZero)
{
    // State 001 has no line for 'x': a run reading one goes to row 0.
    CheckSettings s;
    // With Qend moved to 999, state 000 is an ordinary state. No line of the program names it as a
    // next state, so it counts as reached only through the missing entry.
    s.fields.qend = "999";
    const Text program = "001 1 001 1 R\r\n001 - 999 - L\r\n000 x 999 x R\r\n";
    EXPECT_TRUE(checkProgram(program, s).empty());
    // With an empty Qend a missing entry ends the run instead.
    s.fields.qend = "";
    const auto d = checkProgram("001 1 001 1 R\r\n001 - 001 - L\r\n000 x 001 x R\r\n", s);
    ASSERT_FALSE(d.empty());
    // Only the last diagnostic is looked at, as the empty Qend may be remarked on in others before
    // it.
    EXPECT_EQ(placesOf(d).back(), (Expected{3, 1, W, "unreachable"}));
}

TEST(ProgramCheck, AQendNotOfThreeDigitsIsNoFalseWarning)
{
    CheckSettings s;
    // HLT would be warned about as a next state that is not three digits, but a run that arrives
    // there has ended, so there is no entry to look for.
    s.fields.qend = "HLT";
    EXPECT_TRUE(checkProgram("001 1 001 1 R\r\n001 - HLT - L\r\n", s).empty());
}

TEST(ProgramCheck, QinitEqualToQendIsWarned)
{
    CheckSettings s;
    // State 000 has a line here, so the warning comes from the two fields being equal and not from
    // an initial state without entries. The states are not also reported as unreachable.
    s.fields.qinit = "000";
    s.fields.qend = "000";
    const auto d = checkProgram("000 1 001 1 R\r\n001 - 000 - L\r\n", s);
    EXPECT_EQ(placesOf(d), (std::vector<Expected>{{0, 0, W, "initial-state"}}));
    EXPECT_EQ(d.front().message, "Qinit equals Qend \"000\": every run ends before its first "
                                 "transition");
}

TEST(ProgramCheck, TheDuplicateMessagesSayWhichLineWins)
{
    // The pair is given with the later line first, since that is the one in force, and each
    // message names the other's line number.
    const auto d = checkProgram(kBase + "001 1 001 0 R\r\n", {});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].message, "the entry for state 001 reading '1' is defined again: this line "
                            "replaces line 1");
    EXPECT_EQ(d[1].message, "the entry first defined here is replaced by line 3");
    // Repeating an entry with the same action changes nothing in the table but is still reported,
    // with words that say so.
    const auto same = checkProgram(kBase + "001 1 001 1 R\r\n", {});
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].message, "the entry for state 001 reading '1' is defined again (with the "
                               "same action): this line replaces line 1");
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
    // The value contains a blank, so it would not pass for a single word. Listing it as a tape
    // input exempts the line both before the program and after it.
    s.tapeInputs = {"1 1+1"};
    EXPECT_TRUE(checkProgram("1 1+1\r\n" + kBase + "1 1+1\r\n", s).empty());
}

TEST(ProgramCheck, NoMoveIsSaidOnceWithTheCount)
{
    // N and "-" are both moves that go nowhere. The note stands on the first such line, 3, and its
    // message gives the total of 2, so a program with many of them is not flooded with notes.
    const auto d = checkProgram(kBase + "001 a 001 a N\r\n001 b 001 b -\r\n", {});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(placesOf(d).front(), (Expected{3, 13, N, "no-move"}));
    EXPECT_NE(d.front().message.find("2 lines make no move"), std::string::npos);
}

TEST(ProgramCheck, AnEmptySymbolIsFineWhenTheBlankIsABlank)
{
    CheckSettings s;
    // Once the blank symbol is a blank, columns 5 and 11 hold a proper symbol and no longer look
    // like fields left empty.
    s.fields.blank = " ";
    EXPECT_TRUE(checkProgram(kBase + "001   001   R\r\n", s).empty());
}

TEST(ProgramCheck, AnInertLineLandingOnAnEntryIsNamedWithIt)
{
    // The tape input 11+1 is loaded as state 011 reading a blank, which
    // leaves state 011 with no entry of the program.
    CheckSettings s;
    s.fields.blank = " ";
    const auto d = checkProgram(kBase + "001 a 011 a R\r\n011   000 a R\r\n11+1\r\n", s);
    EXPECT_EQ(placesOf(d),
              (std::vector<Expected>{
                  {3, 7, W, "undefined-state"}, {5, 1, W, "duplicate"}, {4, 1, N, "duplicate"}}));
    EXPECT_NE(d[1].message.find("tape input line"), std::string::npos);
}

TEST(ProgramCheck, AnInitialStateWithoutLinesIsSaidForTheProgram)
{
    CheckSettings s;
    // State 002 has no lines, so nothing in the base program can be reached from it. One warning
    // for the program is expected, and none for state 001 as unreachable.
    s.fields.qinit = "002";
    const auto d = checkProgram(kBase, s);
    EXPECT_EQ(placesOf(d), (std::vector<Expected>{{0, 0, W, "initial-state"}}));
}

TEST(ProgramCheck, TheEditorCutIsPlacedWhereTheFileGoesOn)
{
    // The text has to be longer than kEditorCapacity, or there is no cut and the iterator
    // arithmetic below runs past its end. The filler lines are notes, so they add no diagnostics
    // of their own.
    Text text = kBase;
    while (text.size() < 33000)
        text += "999 # " + Text(74, 'x') + "\r\n";
    // The last line break starting before the cut. Two characters after it the line that is cut
    // begins.
    const std::size_t lastBreak = text.rfind("\r\n", kEditorCapacity - 1);
    // Line feeds before the cut, plus one because lines count from 1.
    const int line =
        static_cast<int>(std::count(text.begin(), text.begin() + kEditorCapacity, '\n')) + 1;
    // If k characters of the line still fit, the first one lost is in column k + 1.
    const int column = static_cast<int>(kEditorCapacity - (lastBreak + 2)) + 1;
    EXPECT_EQ(placesOf(checkProgram(text, {})),
              (std::vector<Expected>{{line, column, W, "editor-limit"}}));
}

TEST(ProgramCheck, LinesPastTheLoadersLastAreSaidOnce)
{
    // The base has two lines and the loop adds blank ones up to exactly kProgLines, so the two
    // entries after it are the first that the loader does not take.
    Text text = kBase;
    for (int i = 2; i < Machine::kProgLines; ++i)
        text += "\r\n";
    text += "001 a 001 a R\r\n001 b 001 b R\r\n";
    const auto d = checkProgram(text, {});
    // The warning stands on the first line past the limit and counts the rest, here one, in its
    // message. The two lines are otherwise well formed, so nothing else is expected.
    EXPECT_EQ(placesOf(d),
              (std::vector<Expected>{{Machine::kProgLines + 1, 1, W, "past-line-limit"}}));
    EXPECT_NE(d.front().message.find("1 more"), std::string::npos);
}

// The fields an example's notes give (Qinit=... Qend=... Blank=...), the
// window's start-up fields where they give none.
CheckSettings fieldsOfNotes(const Text &bytes)
{
    CheckSettings settings;
    // Assigns only when the key is found, so a field the notes do not mention keeps the value
    // CheckSettings starts with. For "Blank=-" the captured value is "-", ending at the next white
    // space.
    auto field = [&](const char *key, Text &value) {
        std::smatch match;
        if (std::regex_search(bytes, match, std::regex(std::string(key) + "=(\\S+)")))
            value = match[1];
    };
    field("Qinit", settings.fields.qinit);
    field("Qend", settings.fields.qend);
    field("Blank", settings.fields.blank);
    return settings;
}

TEST(ProgramCheck, TheShippedExamplesGiveNoWarning)
{
    for (const ProgramFile &f : shippedExamples(ZAM_EXAMPLES)) {
        // Notes are accepted and warnings are not. The file and the line go into the failure
        // message because all the examples share this one test.
        for (const Diagnostic &d : checkProgram(f.bytes, fieldsOfNotes(f.bytes)))
            EXPECT_EQ(d.severity, Severity::Note) << f.name << ":" << d.line << " " << d.message;
    }
}

// The test data's file with every warning, the shipped examples, and the
// files whose reading is hardest to get right.
std::vector<ProgramFile> programFiles()
{
    // The list is used to make the parameters below, so a file added here gets its own test
    // without further changes.
    std::vector<ProgramFile> files = {
        {"every_warning.zam", wholeFile(ZAM_TEST_DATA "/every_warning.zam")}};
    for (std::vector<ProgramFile> more : {shippedExamples(ZAM_EXAMPLES), awkwardProgramFiles()})
        files.insert(files.end(), more.begin(), more.end());
    return files;
}

class ProgramLinesOfFile : public testing::TestWithParam<ProgramFile> {};

TEST_P(ProgramLinesOfFile, StoreWhatTheLoaderStores)
{
    const std::string &file = GetParam().name;
    const Text &bytes = GetParam().bytes;
    // The machine's table, filled from the same bytes, is the reference that the reading by
    // program_lines is held against.
    auto m = machineWithProgram(bytes);
    int winners = 0;
    // The reference the loop binds to the lines member keeps the whole temporary result alive
    // until the loop ends.
    for (const ProgramLine &line : readProgramText(bytes, {}).lines) {
        // A line that stores nothing has no entry to compare, and one replaced by a later line
        // would be compared with that line's action. This check also comes before row is
        // dereferenced.
        if (!line.stores() || !line.wins)
            continue;
        ++winners;
        EXPECT_EQ(m->Transitions.entry(*line.row, line.code), line.action())
            << file << ":" << line.number;
    }
    // The loop shows that the winning lines are in the table; equal counts show that the table
    // holds nothing besides them. Either check alone would miss one of the two directions.
    EXPECT_EQ(countFilled(m->Transitions), winners);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramLinesOfFile, testing::ValuesIn(programFiles()),
                         [](const testing::TestParamInfo<ProgramFile> &info) {
                             // The extension is dropped and other characters replaced, since
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name.
                             std::string name = std::filesystem::path(info.param.name).stem();
                             // The cast matters for bytes outside ASCII: isalnum() is undefined
                             // for negative values, which a plain char may have.
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             // Names must differ after the replacement: files called a-b.zam and
                             // a_b.zam would both become a_b, and GoogleTest refuses duplicates.
                             return name;
                         });
