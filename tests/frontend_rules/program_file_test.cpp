/*
 * Checks the bytes written when a program is saved and the window captions, comparing each result
 * with a literal.
 */
#include "frontend_rules/program_file.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

TEST(ProgramFileTest, SaveEndsTheTextWithOneMoreLineEnd)
{
    EXPECT_EQ(programFileBytes("001 1 001 1 R\r\n000"), "001 1 001 1 R\r\n000\r\n");
    EXPECT_EQ(programFileBytes(""), "\r\n");
    // The lengths 3 and 5 are passed because a plain literal would end at the NUL.
    EXPECT_EQ(programFileBytes(std::string_view("a\0\xFF", 3)), std::string_view("a\0\xFF\r\n", 5));
}

TEST(ProgramFileTest, CaptionNamesTheFileAsPassed)
{
    EXPECT_EQ(programCaption("help.zam"), "File del programma: help.zam");
    EXPECT_EQ(programCaption("/tmp/a b.zam"), "File del programma: /tmp/a b.zam");
    EXPECT_EQ(kStartCaption, "Macchina Universale di TURING di Orvendal");
}

} // namespace
} // namespace zam
