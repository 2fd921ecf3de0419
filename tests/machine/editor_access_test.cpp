#include "support/fake_editor.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::FakeEditor;

const Text kEmptyLine = Text("P") + '\0' + Text(78, ' ');

TEST(EditorText, KeepsWhatTheEditorCanHold)
{
    const std::pair<Text, Text> cases[] = {
        {"abc", "abc"},
        {Text("ab\0cd", 5), "ab"},
        {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd"},
        {Text(40000, 'x'), Text(32000, 'x')},
        {Text(31999, 'x') + "\r\nz", Text(31999, 'x')},
        {Text(31999, 'x') + "\nz", Text(31999, 'x')},
        {Text(31998, 'x') + "\nz", Text(31998, 'x') + "\r\n"},
    };
    for (const auto &[in, kept] : cases)
        EXPECT_EQ(editorTextOf(in), kept) << in.substr(0, 20);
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

TEST(TapeInputCapture, TakesTheCaretsWholeLine)
{
    struct Case {
        Text text;
        std::int32_t caret;
        Text tapeInput;
    };
    const Case cases[] = {{"x\r\n1101", 7, "1101"},
                          {"x\r\n1101", 5, "1101"},
                          {"x\r\n", 3, ""},
                          {Text(90, '7'), 90, Text(80, '7')},
                          {"1", 1, "1"}};
    for (const Case &c : cases) {
        Machine m;
        startUp(m);
        FakeEditor editor(&m);
        editor.type(c.text, c.caret);
        std::int32_t linesBefore = m.LineCount;
        editor.pressEnter();
        EXPECT_EQ(m.TapeInput, c.tapeInput) << c.text;
        EXPECT_EQ(m.LineCount, linesBefore + 1);
    }
}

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
