#include "web/web_zam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace zam {
namespace {

using std::chrono::microseconds;

// The page's text of the unary adder with its tape input on the last line,
// as the page holds it (LF line breaks).
std::string adderPageText()
{
    return "001 1 001 1 R\n001 + 002 1 R\n002 1 002 1 R\n002 - 003 - L\n003 1 000 - N\n11+1";
}

// Types the adder and its input as the page forwards it: the text, Enter at
// the end of the input line, the line break.
void typeAdder(WebZam &zam)
{
    const std::string text = adderPageText();
    const auto end = static_cast<std::int32_t>(text.size());
    zam.editorInput(text, end);
    zam.editorKeyPress(13, end);
    zam.editorInput(text + "\n", end + 1);
}

WebZam::SliceEnd runToTheEnd(WebZam &zam)
{
    WebZam::SliceEnd end = WebZam::SliceEnd::EventPoint;
    while (zam.runInProgress())
        end = zam.runSlice(microseconds(1000), false);
    return end;
}

// A run that never ends (state 001 on the blank forever), started and
// stopped at its first event point.
void startEndlessRun(WebZam &zam)
{
    zam.editorInput("001 - 001 - N\n", 14);
    zam.Command1_Click();
    zam.Command5_Click();
    zam.Command2_Click();
    ASSERT_EQ(zam.runSlice(microseconds(0), false), WebZam::SliceEnd::EventPoint);
}

TEST(WebZamTest, WorkedRunAsThePageDrivesIt)
{
    WebZam zam;
    EXPECT_EQ(zam.caption(), "Macchina Universale di TURING di Orvendal");
    EXPECT_EQ(zam.startStopCaption(), "Start Prog");
    typeAdder(zam);
    EXPECT_EQ(zam.record().TapeInput, "11+1");
    zam.Command1_Click();
    zam.Command5_Click();
    EXPECT_EQ(zam.cell(20), "1");
    zam.Command2_Click();
    EXPECT_TRUE(zam.runInProgress());
    EXPECT_EQ(runToTheEnd(zam), WebZam::SliceEnd::Ended);
    EXPECT_EQ(zam.counterCaption(), "N\xB0 Transizioni: 6");
    EXPECT_EQ(zam.startStopCaption(), "Stop");
    EXPECT_EQ(std::string(zam.cell(17)) + std::string(zam.cell(18)) + std::string(zam.cell(19)),
              "111");
    EXPECT_EQ(zam.cell(20), "-");
}

TEST(WebZamTest, StopDuringARunEndsItAtTheNextEventPoint)
{
    WebZam zam;
    ASSERT_NO_FATAL_FAILURE(startEndlessRun(zam));
    zam.Command2_Click(); // at the event point: only the flags change
    EXPECT_TRUE(zam.runInProgress());
    EXPECT_EQ(zam.startStopCaption(), "Start");
    EXPECT_EQ(zam.runSlice(microseconds(1000000), false), WebZam::SliceEnd::Ended);
    EXPECT_EQ(zam.counterCaption(), "N\xB0 Transizioni: 0");
}

// At Lento each step is painted before the next delay begins, and events
// that wait are handled at the next event point. (Two slow delays: a second.)
TEST(WebZamTest, SlowStepsStopToBePaintedAndWaitingEventsAtTheNextEventPoint)
{
    WebZam zam;
    typeAdder(zam);
    zam.Command1_Click();
    zam.Command5_Click();
    zam.Lento_Click();
    zam.Command2_Click();
    EXPECT_EQ(zam.runSlice(microseconds(10000000), false), WebZam::SliceEnd::Shown);
    EXPECT_EQ(zam.record().StepCount, 1);
    EXPECT_EQ(zam.cell(19), "1");
    EXPECT_EQ(zam.runSlice(microseconds(10000000), true), WebZam::SliceEnd::EventPoint);
    EXPECT_EQ(zam.record().StepCount, 1);
}

TEST(WebZamTest, EndStopsTheRunWithoutACount)
{
    WebZam zam;
    ASSERT_NO_FATAL_FAILURE(startEndlessRun(zam));
    zam.End_Click();
    EXPECT_EQ(zam.runSlice(microseconds(0), false), WebZam::SliceEnd::Ended);
    EXPECT_TRUE(zam.ended());
    EXPECT_EQ(zam.counterCaption(), "N\xB0 Transizioni:");
}

TEST(WebZamTest, IncomingTextIsCutToTheRoomTheSelectionLeaves)
{
    WebZam zam;
    const std::string lines(31990, 'a');
    zam.editorInput(lines, 0);
    EXPECT_EQ(zam.fitIncoming("b\nc\nd\ne\nf", 0, 0), "b\r\nc\r\nd\r\ne");
    EXPECT_EQ(zam.fitIncoming("0123456789ABC", 5, 8), "0123456789ABC"); // 3 replaced: room 13
    EXPECT_EQ(zam.fitIncoming(std::string("x\0y", 3), 0, 0), "x");
}

// A text that reached the page's editor before it was cut (a drop the
// browser made itself) keeps the editor's text and loses what came in.
TEST(WebZamTest, AChangePastTheRoomKeepsTheTextAndCutsWhatCameIn)
{
    WebZam zam;
    const std::string text = std::string(31990, 'a') + "\nzz"; // 31994 characters
    zam.editorInput(text, 0);
    zam.editorInput("0123456789" + text, 10);
    EXPECT_EQ(zam.editorText(), "012345" + std::string(31990, 'a') + "\r\nzz");
    EXPECT_EQ(zam.editorCaretOffset(), 6);
}

TEST(WebZamTest, PageOffsetsCountALineBreakOnce)
{
    EXPECT_EQ(indexOfPageOffset("ab\r\ncd", 3), 4);
    EXPECT_EQ(indexOfPageOffset("ab\ncd", 3), 4);
    EXPECT_EQ(indexOfPageOffset("ab\ncd", 99), 6);
    EXPECT_EQ(indexOfPageOffset("", 2), 0);
    EXPECT_EQ(pageOffsetOfIndex("ab\r\ncd", 4), 3);
    EXPECT_EQ(pageOffsetOfIndex("ab\r\ncd", 99), 5);
    EXPECT_EQ(pageOffsetOfIndex("ab", -1), 0);
}

TEST(WebZamTest, SaveNamesTheFileLastLoadedAndEndsWithCrLf)
{
    WebZam zam;
    EXPECT_EQ(zam.saveName(), "programma.zam");
    EXPECT_EQ(zam.saveBytes(), "\r\n");
    zam.loadFile("001 1 001 1 R\n000", "somma.zam");
    EXPECT_EQ(zam.caption(), "File del programma: somma.zam");
    EXPECT_EQ(zam.saveName(), "somma.zam");
    EXPECT_EQ(zam.saveBytes(), "001 1 001 1 R\r\n000\r\n");
    EXPECT_TRUE(zam.takeFocusRequest());
    EXPECT_FALSE(zam.takeFocusRequest());
}

TEST(WebZamTest, PresetsSetEveryFieldAndTheRecord)
{
    WebZam zam;
    zam.Command8_Click();
    EXPECT_EQ(zam.fieldText(WebZam::Qinit), "000");
    EXPECT_EQ(zam.fieldText(WebZam::Qend), "028");
    EXPECT_EQ(zam.record().Qend, "028");
    EXPECT_EQ(zam.record().Blank, "-");
    zam.fieldChanged(WebZam::Blank, "ab");
    EXPECT_EQ(zam.record().Blank, "ab");
}

TEST(WebZamTest, ClearTypeClearsTheCellsAndTheCounter)
{
    WebZam zam;
    typeAdder(zam);
    zam.Command5_Click();
    zam.Command4_Click();
    EXPECT_EQ(zam.cell(20), "");
    EXPECT_EQ(zam.counterCaption(), "N\xB0Transizioni:");
    EXPECT_TRUE(zam.record().TapeInput.empty());
    zam.Command6_Click();
    EXPECT_EQ(zam.cell(20), "-");
}

TEST(WebZamTest, PrintedLinesLeaveOutTheLastLine)
{
    WebZam zam;
    zam.editorInput("001 1 001 1 R\n001 - 000 - N\n", 0);
    const std::vector<Text> lines = zam.printedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "001 - 000 - N" + std::string(67, ' '));
}

} // namespace
} // namespace zam
