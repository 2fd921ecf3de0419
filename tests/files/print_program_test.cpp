/*
 * Runs printProgram against a recording printer and recording message boxes, so nothing reaches
 * paper. The fixture puts text into a fake editor tied to its Machine, prints, and leaves the
 * lines, job counts, warnings and m.PrintLine for comparison. A test that wants a failure sets it
 * on the printer before calling print. The mapping from window caption to job name is checked
 * apart.
 */
#include "files/print_program.h"
#include "recording_message_boxes.h"
#include "support/fake_editor.h"
#include "support/filled_entries.h"
#include "support/recording_printer.h"
#include "support/start_caption.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::countFilled;
using testing_support::FakeEditor;
using testing_support::RecordingMessageBoxes;
using testing_support::RecordingPrinter;
using Box = RecordingMessageBoxes::Box;

Text padded(std::string_view line)
{
    // The subtraction is unsigned, so line may hold at most 80 characters; the 13 of "001 1 001 1
    // R" get 67 blanks.
    return Text(line) + Text(80 - line.size(), ' ');
}
// An empty line prints as P, a NUL and 78 blanks. The NUL is added as a char because a C string
// would end at it.
const Text kEmptyLine = Text("P") + '\0' + Text(78, ' ');

class PrintTest : public testing::Test {
protected:
    void print(const Text &text)
    {
        editor.setText(text);
        printProgram(m, editor, printer, boxes, testing_support::kStartCaption);
    }
    // Must stay above editor, which takes its address while the members are built in order.
    Machine m;
    FakeEditor editor{&m};
    RecordingPrinter printer;
    RecordingMessageBoxes boxes;
};

struct PrintCase {
    const char *name;
    Text editorText;
    std::vector<Text> printed;
};

void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintCasesTest : public PrintTest, public testing::WithParamInterface<PrintCase> {};

// The last editor line is dropped even when it holds text, so two lines without a final break
// print one. With nothing to print, a job is still begun and ended, and m.PrintLine stays empty.
TEST_P(PrintCasesTest, PrintsAllButTheLastLineInOneEndedJob)
{
    print(GetParam().editorText);
    EXPECT_EQ(printer.lines, GetParam().printed);
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(printer.ends, 1);
    EXPECT_EQ(printer.aborts, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(m.PrintLine, GetParam().printed.empty() ? Text() : GetParam().printed.back());
}

// A one-character line keeps the NUL in second place, and 100 characters are cut to 80.
INSTANTIATE_TEST_SUITE_P(
    Listings, PrintCasesTest,
    testing::Values(
        PrintCase{"TwoLinesAndAnEmptyThird",
                  "001 1 001 1 R\r\n001 - 000 - N\r\n",
                  {padded("001 1 001 1 R"), padded("001 - 000 - N")}},
        PrintCase{"NoFinalLineBreak", "001 1 001 1 R\r\n001 - 000 - N", {padded("001 1 001 1 R")}},
        PrintCase{"EmptyEditor", "", {}}, PrintCase{"OneLine", "001 1 001 1 R", {}},
        PrintCase{"EmptyLineInside",
                  "001 1 001 1 R\r\n\r\n000\r\n",
                  {padded("001 1 001 1 R"), kEmptyLine, padded("000")}},
        PrintCase{"OneCharacterLine", "1\r\n", {Text("1") + '\0' + Text(78, ' ')}},
        PrintCase{"LongLine", Text(100, 'x') + "\r\n", {Text(80, 'x')}}),
    [](const testing::TestParamInfo<PrintCase> &info) { return info.param.name; });

TEST_F(PrintTest, NoPrinterWarnsAndPrintsNothing)
{
    printer.start = Printer::Start::NoPrinter;
    m.PrintLine = "before";
    print("001 1 001 1 R\r\n");
    EXPECT_EQ(boxes.shown, std::vector<Box>{Box::NoPrinter});
    EXPECT_TRUE(printer.lines.empty());
    EXPECT_EQ(printer.ends, 0);
    EXPECT_EQ(m.PrintLine, "before");
}

TEST_F(PrintTest, PrinterThatCannotStartWarns)
{
    printer.start = Printer::Start::Failed;
    print("001 1 001 1 R\r\n");
    EXPECT_EQ(boxes.shown, std::vector<Box>{Box::PrintFailed});
    EXPECT_TRUE(printer.lines.empty());
    EXPECT_EQ(printer.ends, 0);
}

// Three lines are due but one is recorded: printing stops at the failure, and the job is aborted
// instead of ended.
TEST_F(PrintTest, FailureOnALineDropsTheJobAndWarns)
{
    printer.failAtLine = 1;
    print("001 1 001 1 R\r\n001 - 000 - N\r\n003 1 000 - N\r\n");
    EXPECT_EQ(boxes.shown, std::vector<Box>{Box::PrintFailed});
    EXPECT_EQ(printer.lines.size(), 1u);
    EXPECT_EQ(printer.aborts, 1);
    EXPECT_EQ(printer.ends, 0);
}

TEST_F(PrintTest, FailureAtTheEndWarns)
{
    printer.failAtEnd = true;
    print("001 1 001 1 R\r\n");
    EXPECT_EQ(boxes.shown, std::vector<Box>{Box::PrintFailed});
    EXPECT_EQ(printer.ends, 1);
}

TEST_F(PrintTest, ChangesNeitherTheEditorNorTheTable)
{
    editor.setText("001 1 001 1 R\r\n");
    LEGGIPROG(m);
    const int filled = countFilled(m.Transitions);
    // Taken after setText and LEGGIPROG, so that only changes made by printing would show.
    const int changes = editor.changes;
    printProgram(m, editor, printer, boxes, testing_support::kStartCaption);
    EXPECT_EQ(editor.text(), "001 1 001 1 R\r\n");
    EXPECT_EQ(editor.changes, changes);
    EXPECT_EQ(countFilled(m.Transitions), filled);
}

TEST_F(PrintTest, TheJobIsNamedBeforeItBegins)
{
    printProgram(m, editor, printer, boxes, QStringLiteral("File del programma: /home/anna/a.zam"));
    EXPECT_EQ(printer.jobNameAtBegin, "a.zam");
}

// A path after the prefix is cut to its file name; with nothing after the prefix the whole caption
// serves, so the name is not empty.
TEST(PrintJobNameTest, TheLoadedFilesNameElseTheCaption)
{
    struct Case {
        QString caption;
        QString jobName;
    };
    for (const Case &c : {Case{"File del programma: /home/anna/somma.zam", "somma.zam"},
                          Case{"File del programma: help.zam", "help.zam"},
                          Case{testing_support::kStartCaption, testing_support::kStartCaption},
                          Case{"File del programma: ", "File del programma: "}})
        EXPECT_EQ(printJobName(c.caption), c.jobName) << c.caption.toStdString();
}

} // namespace
} // namespace zam
