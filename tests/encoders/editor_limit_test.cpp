// The commands stop building once the editor can keep no more; what the
// editor then holds is what it keeps of the whole encoding.

#include "command_harness.h"
#include "reference_rewrites.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zam {
namespace {

using testing_support::Command;
using testing_support::editorTextAfter;
using testing_support::repeatedLine;

struct Program {
    const char *what;
    Text text;
};

const Program kPrograms[] = {
    {"large states filling the editor", repeatedLine("999 1 998 0 R", 2133)},
    {"the cut inside a piece", repeatedLine("997 1 999 0 L", 16) + "998 - 996 - R\r\n"},
    {"an empty line after a long encoding",
     repeatedLine("999 1 999 1 R", 10) + "\r\n" + repeatedLine("999 1 999 1 R", 10)},
    {"an intermediate text past the editor's limit", repeatedLine("001 0 1E9 1 R", 2133)},
    // 7 intermediate lines of 35 characters and 934 of 34 end at 32001: the
    // last line break stands across the limit.
    {"a line break of the intermediate text across the limit",
     repeatedLine("001 0 2E9 1 R", 7) + repeatedLine("001 0 1E9 1 R", 1200)},
    {"many one-character lines", repeatedLine("1", 10666)},
    {"line breaks only", repeatedLine("", 16000)},
    {"a program that fits", repeatedLine("001 0 002 1 R", 40)},
};

// A command and the whole encoding it builds, as the reference rewrites it.
struct EncodingCase {
    const char *name;
    Command command;
    Text (*whole)(std::string_view program);
};

void PrintTo(const EncodingCase &c, std::ostream *os)
{
    *os << c.name;
}

class EditorLimitOf : public testing::TestWithParam<EncodingCase> {};

TEST_P(EditorLimitOf, EncodingIsWhatTheEditorKeepsOfItAll)
{
    const EncodingCase &c = GetParam();
    for (const Program &p : kPrograms) {
        const Text text = editorTextAfter(c.command, p.text);
        EXPECT_LE(text.size(), kEditorCapacity) << p.what;
        EXPECT_EQ(text, c.whole(p.text)) << p.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EditorLimitOf,
    testing::Values(EncodingCase{"unary", convertiP, reference::unaryEncodingKept},
                    EncodingCase{"binary", convertib, reference::binaryEncodingKept}),
    [](const testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

TEST(EditorLimit, AnIntermediateTextCutShortLosesTheClosingMark)
{
    // A one-character line gives an intermediate line of five blanks and nothing
    // in the encoding; the closing "111" comes from the empty line after the
    // intermediate text, which the editor drops when it cuts that text.
    EXPECT_EQ(editorTextAfter(convertib, repeatedLine("1", 100)), "111");
    EXPECT_EQ(editorTextAfter(convertib, repeatedLine("1", 10666)), "");
}

} // namespace
} // namespace zam
