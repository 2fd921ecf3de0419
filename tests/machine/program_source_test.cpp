#include "machine/program_source.h"

#include "support/awkward_program_files.h"
#include "support/fake_editor.h"

#include <gtest/gtest.h>

#include <memory>

namespace zam {
namespace {

using testing_support::awkwardProgramFiles;

// The window's path: the file's first bytes into the editor, whose Change
// handler caches the lines, then "Load Prog".
std::unique_ptr<Machine> loadedThroughEditor(const std::string &bytes)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    testing_support::FakeEditor editor(m.get());
    editor.setText(Text(bytes.substr(0, kProgramReadLimit)));
    LEGGIPROG(*m);
    return m;
}

void expectSameTables(const Machine &a, const Machine &b)
{
    int differing = 0;
    for (int s = 0; s < TransitionTable::kStates; ++s)
        for (int c = 0; c < TransitionTable::kSymbols; ++c)
            differing += a.Transitions.entry(s, c) != b.Transitions.entry(s, c);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(a.LineCount, b.LineCount);
    EXPECT_EQ(a.CaretLine, b.CaretLine);
}

TEST(ProgramSource, GivesTheEditorsTableForAwkwardFiles)
{
    for (const auto &file : awkwardProgramFiles()) {
        SCOPED_TRACE(file.name);
        auto viaEditor = loadedThroughEditor(file.bytes);
        auto viaBytes = machineWithProgram(file.bytes);
        expectSameTables(*viaEditor, *viaBytes);
        // LineCount can exceed the lines the record holds, so the smaller bounds the index.
        for (int i = 0; i < std::min(viaEditor->LineCount, Machine::kProgLines); ++i)
            ASSERT_EQ(viaEditor->ProgLines[i], viaBytes->ProgLines[i]) << "line " << i;
    }
}

TEST(ProgramSource, KeepsOnlyWhatTheEditorKeeps)
{
    // The length 31 (15 + 1 + 15) is passed because a plain literal would end at the NUL. What
    // follows the NUL is dropped.
    auto m = machineWithProgram(std::string("001 1 002 1 R\r\n\0"
                                            "003 1 000 y N\r\n",
                                            31));
    EXPECT_EQ(m->LineCount, 2);
    EXPECT_EQ(m->Transitions.entry(1, '1'), "002 1 R");
    EXPECT_EQ(m->Transitions.entry(3, '1'), "");
    EXPECT_EQ(m->Transitions.entry(0, ' '), "       "); // the empty last line
}

TEST(ProgramSource, LinesPastTenThousandAreNotLoaded)
{
    std::string bytes;
    for (int i = 0; i < 10001; ++i)
        bytes += "\r\n";
    bytes += "005 1 000 x N\r\n";
    auto m = machineWithProgram(bytes);
    EXPECT_EQ(m->LineCount, 10003);
    EXPECT_EQ(m->Transitions.entry(5, '1'), "");
}

} // namespace
} // namespace zam
