/*
 * Plays the shipped example programs the way their notes describe and compares the outcome with
 * the notes. noteOf picks key=value entries out of an example's own text; runAsItsNoteSays feeds
 * the same text through the editor, the tape input and the machine, and writtenPart cuts the
 * result from the tape. The last test checks the unary universal machine against direct runs of a
 * small program, one for each move that its notes list.
 */
#include "encoders/unary_encoding.h"
#include "machine/run.h"
#include "shipped_texts.h"
#include "support/fake_editor.h"
#include "support/idle_host.h"
#include "support/programs.h"
#include "support/universal_runs.h"

#include <gtest/gtest.h>

#include <regex>

namespace zam {
namespace {

using testing_support::exampleFiles;
using testing_support::FakeEditor;
using testing_support::fileBytes;
using testing_support::kResources;

// What an example's note lines say of it.
struct Note {
    std::string qinit, qend, blank, tape, result;
    // -1 means that the note gives no count, and the step check is then skipped.
    int transitions = -1;
};

std::string valueOf(const Text &text, const std::string &key)
{
    std::smatch match;
    // The first key= in the text counts, and its value ends at the next blank or line end:
    // "Qinit=001 Qend=000" gives 001 for Qinit. An absent key gives an empty string.
    if (!std::regex_search(text, match, std::regex(key + "=(\\S+)")))
        return {};
    return match[1];
}

Note noteOf(const Text &text)
{
    Note note{valueOf(text, "Qinit"), valueOf(text, "Qend"), valueOf(text, "Blank"),
              valueOf(text, "Nastro"), valueOf(text, "Risultato")};
    const std::string transitions = valueOf(text, "Transizioni");
    if (!transitions.empty())
        note.transitions = std::stoi(transitions);
    return note;
}

// The tape from its first to its last cell that is not the blank.
std::string writtenPart(const Machine &m, char blank)
{
    // For --111-- with the blank -, first is 2 and the last written cell is 4, so 4 - 2 + 1 = 3
    // cells are kept. Blanks between written cells stay.
    const Text tape = m.Tape.str();
    const auto first = tape.find_first_not_of(blank);
    if (first == Text::npos)
        return {};
    return tape.substr(first, tape.find_last_not_of(blank) - first + 1);
}

// As a user runs it: load the file, press Enter at the end of the tape input
// line, "Load Prog", "Load Type", "Start Prog".
void runAsItsNoteSays(const std::filesystem::path &file)
{
    SCOPED_TRACE(file.filename().string());
    const Text bytes = fileBytes(file);
    const Note note = noteOf(bytes);
    ASSERT_FALSE(note.qinit.empty() || note.qend.empty() || note.tape.empty() ||
                 note.result.empty());
    // The tape comparison at the end takes blank[0] as the one blank character.
    ASSERT_EQ(note.blank.size(), 1u);

    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    editor.setText(bytes);
    const std::vector<std::string_view> lines = splitEditorLines(bytes);
    // The whole line must equal the tape input, so the Nastro= entry itself, with its key in
    // front, does not match.
    const auto input = std::find(lines.begin(), lines.end(), note.tape);
    ASSERT_NE(input, lines.end()) << "no line of its own holds the tape input";
    const auto line = static_cast<std::int32_t>(input - lines.begin());
    // The caret goes behind the last character of that line, since Enter takes the tape input from
    // the line it is pressed on.
    editor.fSetSel(editor.fLineIndex(line) + static_cast<std::int32_t>(note.tape.size()));
    editor.pressEnter();
    EXPECT_EQ(m.TapeInput, note.tape);

    LEGGIPROG(m);
    loadTape(m, note.blank, note.qend);
    m.Running = true;
    testing_support::IdleHost host;
    const std::int16_t steps = runMachine(m, note.qinit, note.qend, host);

    EXPECT_EQ(m.CurState, note.qend);
    EXPECT_EQ(writtenPart(m, note.blank[0]), note.result);
    if (note.transitions >= 0) {
        EXPECT_EQ(steps, note.transitions);
    }
}

TEST(ExamplesTest, EachRunsAsItsNoteSays)
{
    for (const auto &file : exampleFiles())
        runAsItsNoteSays(file);
}

TEST(ExamplesTest, UnaryAdderIsTheWorkedExample)
{
    const Text adder = fileBytes(kResources / "examples" / "somma_unaria.zam");
    EXPECT_NE(adder.find(testing_support::kUnaryAdderWithInput), Text::npos);
    const Note note = noteOf(adder);
    EXPECT_EQ(note.qinit, "001");
    EXPECT_EQ(note.qend, "000");
    EXPECT_EQ(note.blank, "-");
    EXPECT_EQ(note.tape, "11+1");
    EXPECT_EQ(note.result, "111");
    EXPECT_EQ(note.transitions, 6);
}

// The moves the unary universal machine's notes list for P, as "R L N".
std::vector<char> movesInUnaryNotes(const Text &machine)
{
    // Takes the text from Mosse to the first full stop. Blanks, commas and small letters are
    // dropped, so "Mosse R, L e N." would give R, L and N.
    std::smatch match;
    if (!std::regex_search(machine, match, std::regex("Mosse ([^.]*)\\.")))
        return {};
    std::vector<char> moves;
    for (char c : Text(match[1]))
        if (c != ' ' && c != ',' && (c < 'a' || c > 'z'))
            moves.push_back(c);
    return moves;
}

// The notes list every move their worked example uses, and each move they
// list runs on the machine as P runs by itself.
TEST(ExamplesTest, TheUnaryUniversalMachineRunsEveryMoveItsNotesList)
{
    using testing_support::runProgramFile;
    using testing_support::trimmed;
    const Text machine = fileBytes(kResources / "examples" / "universale_unaria.zam");
    const std::vector<char> moves = movesInUnaryNotes(machine);
    for (std::string_view line : testing_support::kUnaryAdderLines)
        EXPECT_NE(std::find(moves.begin(), moves.end(), line[12]), moves.end())
            << "the example's move " << line[12];

    for (char move : moves) {
        SCOPED_TRACE(std::string("move ") + move);
        // State 001 turns the 1 into 0 and makes the move; state 002 then marks the cell it lands
        // on, where 0 stays 0 and a blank becomes 1. On the tape 10 a step right leaves 00 and a
        // step left 100, so the direction shows in the result.
        const Text program = Text("001 1 002 0 ") + move + "\r\n002 0 000 0 N\r\n002 - 000 1 N\r\n";
        Machine m;
        startUp(m);
        FakeEditor editor(&m);
        editor.setText(program);
        convertiP(m, editor);
        const Text encoding = editor.text();
        const auto direct = runProgramFile(program, "001", "000", "-", "10", 100);
        // Without a finished direct run there is no result to compare with.
        ASSERT_TRUE(direct.final);
        // The universal machine gets the encoded program with that program's own tape, 10, right
        // behind it.
        const auto universal =
            runProgramFile(machine, "000", "028", "-", encoding + "10", 1'000'000);
        EXPECT_TRUE(universal.final) << universal.state;
        // The encoding must still stand unchanged on the tape; what follows it is the simulated
        // tape. Blanks at the ends are trimmed on both sides, so only the written cells are
        // compared.
        const auto after = universal.tape.find(encoding);
        ASSERT_NE(after, Text::npos);
        EXPECT_EQ(trimmed(universal.tape.substr(after + encoding.size()), '-'),
                  trimmed(direct.tape, '-'));
    }
}

} // namespace
} // namespace zam
