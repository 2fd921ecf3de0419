// The recipe for the binary universal machine carried out on the core: write
// P, Convertib, copy the line, load universale_binaria.zam, write the
// encoding followed by P's input as its tape input, Enter, "Default U",
// "Load Prog", "Load Type", "Start Prog".

#include "encoders/binary_encoding.h"
#include "machine/editor_line.h"
#include "machine/run.h"
#include "shipped_texts.h"
#include "support/fake_editor.h"
#include "support/idle_host.h"
#include "support/universal_runs.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::FakeEditor;
using testing_support::fileBytes;
using testing_support::kResources;

// Typed into the editor one line at a time, each ended with Enter.
void typeLines(FakeEditor &editor, const std::vector<Text> &lines)
{
    for (const Text &line : lines) {
        const Text typed = editor.text() + line;
        editor.type(typed, static_cast<std::int32_t>(typed.size()));
        editor.pressEnter();
    }
}

struct Recipe {
    const char *what;
    std::vector<Text> program;
    Text input;
    Text result; // P's tape after the encoding, as the machine leaves it
};

TEST(UniversalBinaryRecipeTest, RunsInTheWindowsSteps)
{
    const Recipe recipes[] = {
        {"adds 1, lowest digit first", {"001 0 000 1 L", "001 1 001 0 R"}, "1101", "0011"},
        {"every code",
         {"001 0 002 1 R", "001 1 002 0 R", "002 0 003 1 L", "002 1 003 0 L", "003 0 000 1 R",
          "003 1 000 0 L"},
         "1",
         "11"},
        {"left of its input", {"001 0 000 1 L", "001 1 001 1 L"}, "11", "111"},
    };
    const Text machineFile = fileBytes(kResources / "examples" / "universale_binaria.zam");
    for (const Recipe &r : recipes) {
        SCOPED_TRACE(r.what);
        Machine m;
        startUp(m);
        FakeEditor editor(&m);

        // Write P, each line ended with Enter, and convert it.
        typeLines(editor, r.program);
        convertib(m, editor);
        const Text encoding = editor.text();
        ASSERT_EQ(encoding.find("\r\n"), Text::npos);
        ASSERT_TRUE(encoding.ends_with("111"));

        // File > Load of the machine, then the encoding and P's input as the
        // last line, Enter at its end.
        editor.setText(machineFile);
        typeLines(editor, {encoding + r.input});
        EXPECT_EQ(m.TapeInput, encoding + r.input);

        // Default U, Load Prog, Load Type, Start Prog.
        LEGGIPROG(m);
        loadTape(m, "-", "028");
        m.Running = true;
        testing_support::IdleHost host;
        const std::int16_t steps = runMachine(m, "000", "028", host);
        EXPECT_EQ(m.CurState, "028");
        EXPECT_LT(steps, kMaxSteps);
        EXPECT_EQ(testing_support::trimmed(m.Tape.str(), '-'), encoding + r.result);
    }
}

} // namespace
} // namespace zam
