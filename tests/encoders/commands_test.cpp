// How the two Tool commands go through the editor, and what of the machine
// state they leave alone.

#include "command_harness.h"
#include "support/filled_entries.h"
#include "support/programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace zam {
namespace {

using testing_support::Command;
using testing_support::countFilled;
using testing_support::EditorWithMachine;
using testing_support::FakeEditor;

// Logs the requests a command makes and the texts it sets; what the Change
// handler asks inside a setting is not logged.
class LoggingEditor : public FakeEditor {
public:
    using FakeEditor::FakeEditor;

    Text fGetLine(std::int32_t n) override
    {
        note("fGetLine " + std::to_string(n));
        return FakeEditor::fGetLine(n);
    }
    std::int32_t fGetLineCount() override
    {
        note("fGetLineCount");
        return FakeEditor::fGetLineCount();
    }
    std::int32_t fGetSel() override
    {
        note("fGetSel");
        return FakeEditor::fGetSel();
    }
    std::int32_t fLineFromChar(std::int32_t pos) override
    {
        note("fLineFromChar " + std::to_string(pos));
        return FakeEditor::fLineFromChar(pos);
    }
    void setText(const Text &t) override
    {
        // Must be noted before the flag is raised, or the entry itself would be dropped. While the
        // flag is up, the requests that the Change handler makes through these same overrides are
        // ignored.
        note("setText " + t);
        settingText_ = true;
        FakeEditor::setText(t);
        settingText_ = false;
    }

    std::vector<std::string> log;

private:
    void note(std::string entry)
    {
        if (!settingText_)
            log.push_back(std::move(entry));
    }
    bool settingText_ = false;
};

// Runs one command on a fresh machine and returns what it asked of the editor, in order. The
// machine is declared before the editor that points to it, so it outlives it.
std::vector<std::string> requestsOf(Command command, const Text &program, std::int32_t caret)
{
    Machine m;
    startUp(m);
    LoggingEditor editor(&m);
    editor.type(program, caret);
    // Forgets whatever was logged while the program was typed, so that the log starts with the
    // command's first request.
    editor.log.clear();
    command(m, editor);
    return editor.log;
}

TEST(Commands, ConvertiPReadsEveryLineAndSetsTheTextOnce)
{
    using Log = std::vector<std::string>;
    // The first line has 13 characters and a two-character line end, so the second starts at 15
    // and caret 17 lies inside it.
    EXPECT_EQ(requestsOf(convertiP, "001 0 002 1 R\r\n002 1 000 1 L", 17),
              (Log{"fGetSel", "fGetLineCount", "fLineFromChar 17", "fGetLine 0", "fGetLine 1",
                   "setText BS0SS11SS110"}));
}

TEST(Commands, ConvertibReadsTheIntermediateTextBackFromTheEditor)
{
    using Log = std::vector<std::string>;
    // The intermediate text ends with a line end, so it has three lines for a program of two. The
    // third is empty and gives the closing "111" and the NUL, which is built with an explicit
    // length because a literal would end before it. The line count is asked for only once.
    EXPECT_EQ(requestsOf(convertib, "001 0 002 1 R\r\n002 1 000 1 L", 17),
              (Log{"fGetSel", "fGetLineCount", "fLineFromChar 17", "fGetLine 0", "fGetLine 1",
                   "setText 101R\r\n   1L\r\n", "fGetLine 0", "fGetLine 1", "fGetLine 2",
                   "setText 10010110001100000111" + std::string(1, '\0')}));
}

TEST(Commands, StopReadingOnceTheEditorCanKeepNoMore)
{
    using Log = std::vector<std::string>;
    // The editor keeps nothing from the NUL of the single-character line on.
    EXPECT_EQ(requestsOf(convertiP, "X\r\n001 0 002 1 R\r\n002 1 000 1 L", 0),
              (Log{"fGetSel", "fGetLineCount", "fLineFromChar 0", "fGetLine 0",
                   "setText BX" + std::string(1, '\0')}));
    // Sixteen pieces of 2000 characters fill it.
    const Log log = requestsOf(convertiP, testing_support::repeatedLine("999 1 998 0 R", 40), 0);
    // Each line gives 999 + 1 + 998 + 1 + 1 = 2000 characters after the opening B, so 15 lines
    // make 30001 and the sixteenth reaches 32001. Without the early stop all 40 lines would be
    // read. The blank after fGetLine in the prefix keeps fGetLineCount out of the count.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string &entry) { return entry.starts_with("fGetLine "); }),
        16);
}

struct CommandCase {
    const char *name;
    Command command;
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class EveryCommand : public testing::TestWithParam<CommandCase> {};

// Loads a program and a tape, notes their state, runs the command and compares. LEGGIPROG must
// come before the command, which replaces the program in the editor with its encoding.
TEST_P(EveryCommand, LeavesTheTransitionTableAndTheTapeAlone)
{
    EditorWithMachine e;
    Machine &m = *e.machine;
    e.editor.setText(testing_support::unaryAdderProgram());
    LEGGIPROG(m);
    m.TapeInput = "11+1";
    loadTape(m, "-", "000");
    // Taken before the command runs, so that the comparison below is with the earlier tape.
    const Text tape = m.Tape.str();
    const int filled = countFilled(m.Transitions);

    GetParam().command(m, e.editor);

    EXPECT_EQ(countFilled(m.Transitions), filled);
    // The number of filled entries would stay the same if one were overwritten, so two entries are
    // also compared by content.
    EXPECT_EQ(m.Transitions.entry(1, '+'), "002 1 R");
    EXPECT_EQ(m.Transitions.entry(3, '1'), "000 - N");
    EXPECT_EQ(m.Tape.str(), tape);
    EXPECT_EQ(m.TapeInput, "11+1");
    // The Change handler has counted the encoding's one line.
    EXPECT_EQ(m.LineCount, 1);
    // Unlike the transition table, the cached program lines do follow the editor: the first now
    // holds the encoding in place of the adder's first line.
    EXPECT_EQ(m.ProgLines[0], editorLine(e.editor.text()));
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommand,
                         testing::Values(CommandCase{"convertiP", convertiP},
                                         CommandCase{"convertib", convertib}),
                         [](const testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zam
