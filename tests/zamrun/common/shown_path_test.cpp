/*
 * Checks that a path comes out as text a UTF-8 report can hold. Well-formed printable characters
 * pass unchanged, while control characters and bytes that form no allowed character turn into \x
 * and two hex digits a byte. A row of the table makes one test, named by its first field.
 */
#include "zamrun/common/shown_path.h"

#include <gtest/gtest.h>

#include <string>

namespace zam::cli {
namespace {

struct PathCase {
    const char *name;
    std::string path;
    std::string shown;
};

void PrintTo(const PathCase &row, std::ostream *os)
{
    *os << row.name;
}

class ShownPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShownPath, ShowsEveryByteAsUtf8)
{
    EXPECT_EQ(shownPath(GetParam().path), GetParam().shown);
}

// C0 AF is an overlong slash, ED A0 80 a surrogate, EF BF BE the noncharacter U+FFFE, and F4 90 80
// 80 lies past U+10FFFF. The whole sequence is escaped in these rows, not just its first byte.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShownPath,
    ::testing::Values(PathCase{"Ascii", "class/somma.zam", "class/somma.zam"},
                      PathCase{"Utf8", "sal\xC3\xA8.zam", "sal\xC3\xA8.zam"},
                      PathCase{"Windows1252", "sal\xE8.zam", "sal\\xE8.zam"},
                      PathCase{"Control", std::string("a\nb\x7F", 4), "a\\x0Ab\\x7F"},
                      PathCase{"CutSequence", "\xE2\x82", "\\xE2\\x82"},
                      PathCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
                      PathCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                      PathCase{"NotXml", "\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},
                      PathCase{"PastUnicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                      PathCase{"ThreeBytes", "\xE2\x82\xAC.zam", "\xE2\x82\xAC.zam"},
                      PathCase{"FourBytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}),
    [](const ::testing::TestParamInfo<PathCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zam::cli
