/*
 * Follows an edit into the machine: what text the editor keeps, how its lines reach ProgLines and
 * LineCount, and how Enter turns the caret's line into TapeInput. Each FakeEditor is tied to one
 * Machine, whose fields the tests read back. The cache tests run startUp before the first edit.
 */
#include "support/fake_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace zam {
namespace {

using testing_support::FakeEditor;

// The NUL is added as a char, since a C string would end at it; 1 + 1 + 78 gives 80.
const Text kEmptyLine = Text("P") + '\0' + Text(78, ' ');

TEST(EditorText, KeepsWhatTheEditorCanHold)
{
    struct Case {
        Text typed;
        Text kept;
    };
    // The limit of 32000 counts characters after breaks have become CR LF. After 31999 x's a break
    // would need place 32001, so it is dropped whole; after 31998 it just fits and the z is lost.
    const Case cases[] = {
        {"abc", "abc"},
        {Text("ab\0cd", 5), "ab"},
        {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd"},
        {Text(40000, 'x'), Text(32000, 'x')},
        {Text(31999, 'x') + "\r\nz", Text(31999, 'x')},
        {Text(31999, 'x') + "\nz", Text(31999, 'x')},
        {Text(31998, 'x') + "\nz", Text(31998, 'x') + "\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editorTextOf(c.typed), c.kept) << c.typed.substr(0, 20);
}

TEST(LineCache, MirrorsTheEditorAtEveryChange)
{
    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    editor.setText("");
    EXPECT_EQ(m.LineCount, 1);
    EXPECT_EQ(m.ProgLines[0], kEmptyLine);
    editor.setText("001 1 002 0 R\r\n");
    EXPECT_EQ(m.LineCount, 2);
    EXPECT_EQ(m.ProgLines[0], "001 1 002 0 R" + Text(67, ' '));
    EXPECT_EQ(m.ProgLines[1], kEmptyLine);
    editor.setText("a\r\nb\r\nc");
    // LineCount falls from 3 to 1, so a cached line at or past LineCount may be stale.
    editor.type("a", 1);
    EXPECT_EQ(m.LineCount, 1);
    EXPECT_EQ(m.ProgLines[1], "b" + Text(1, '\0') + Text(78, ' ')); // older lines stay
}

TEST(LineCache, StopsAtTheLastCachedLine)
{
    Machine m;
    startUp(m);
    FakeEditor editor(&m);
    Text lines;
    for (int i = 0; i < 16000; ++i)
        lines += "\r\n";
    editor.setText(lines);
    EXPECT_EQ(m.LineCount, 16001);
    EXPECT_EQ(m.ProgLines.size(), 10001u);
    EXPECT_EQ(m.ProgLines[10000], kEmptyLine);
}

struct CaptureCase {
    const char *name;
    Text text;
    std::int32_t caret;
    Text tapeInput;
};

void PrintTo(const CaptureCase &c, std::ostream *os)
{
    *os << c.name;
}

class TapeInputCaptureTest : public testing::TestWithParam<CaptureCase> {
protected:
    void SetUp() override { startUp(*m); }

    // Must stay declared before editor, whose initializer calls m.get(): members are built in
    // declaration order.
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    FakeEditor editor{m.get()};
};

TEST_P(TapeInputCaptureTest, TakesTheCaretsWholeLine)
{
    const CaptureCase &c = GetParam();
    // The caret counts CR and LF separately: 5 in the second case stands after two of the four
    // digits.
    editor.type(c.text, c.caret);
    std::int32_t linesBefore = m->LineCount;
    editor.pressEnter();
    EXPECT_EQ(m->TapeInput, c.tapeInput);
    EXPECT_EQ(m->LineCount, linesBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TapeInputCaptureTest,
    testing::Values(CaptureCase{"caretAtTheEnd", "x\r\n1101", 7, "1101"},
                    CaptureCase{"caretInside", "x\r\n1101", 5, "1101"},
                    CaptureCase{"emptyLastLine", "x\r\n", 3, ""},
                    CaptureCase{"longLineCut", Text(90, '7'), 90, Text(80, '7')},
                    CaptureCase{"onlyLine", "1", 1, "1"}),
    [](const testing::TestParamInfo<CaptureCase> &info) { return std::string(info.param.name); });

TEST(TapeInputCapture, IgnoresOtherKeys)
{
    Machine m;
    FakeEditor editor(&m);
    editor.type("1101", 4);
    m.TapeInput = "old";
    captureTapeInput(m, editor, 'a');
    EXPECT_EQ(m.TapeInput, "old");
}

} // namespace
} // namespace zam
