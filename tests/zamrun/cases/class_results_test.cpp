// How the programs of a class are named in the outputs and the reports.

#include "zamrun/cases/class_results.h"

#include <gtest/gtest.h>

using namespace zam::cli;

namespace {

// A row pairs paths with names by position: names[i] is the name due to paths[i], so the order of
// the paths has to be kept.
struct NamesRow {
    const char *name;
    std::vector<std::string> paths;
    std::vector<std::string> names;
};

void PrintTo(const NamesRow &row, std::ostream *os)
{
    *os << row.name;
}

class ProgramNames : public testing::TestWithParam<NamesRow> {};

TEST_P(ProgramNames, AreThePathsBelowTheirSharedFolder)
{
    EXPECT_EQ(programNames(GetParam().paths), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProgramNames,
    testing::Values(
        NamesRow{"OneProgram", {"class/rossi/somma.zam"}, {"somma"}},
        NamesRow{"FolderAStudent",
                 {"dl/rossi_mario/somma.zam", "dl/bianchi_anna/somma.ZAM", "dl/bianchi_anna/x.txt"},
                 {"rossi_mario/somma", "bianchi_anna/somma", "bianchi_anna/x.txt"}},
        NamesRow{"DeeperAndShallower",
                 {"class/anna.zam", "class/bis/anna.zam", "./class/ADD.ZAM"},
                 {"anna", "bis/anna", "ADD"}},
        NamesRow{"TheSameFileTwice", {"a/x.zam", "a/x.zam", "a/x.ZAM"}, {"x", "x-2", "x-3"}},
        NamesRow{"StandardInput", {"-", "a/x.zam"}, {"stdin", "x"}},
        NamesRow{
            "NoSharedFolder", {"a/x.zam", "../b/y.zam", "/c/z.zam"}, {"a/x", "../b/y", "/c/z"}}),
    [](const testing::TestParamInfo<NamesRow> &info) { return std::string(info.param.name); });

TEST(ReportFile, StaysInsideTheReportFolder)
{
    // A leading .. or / becomes _, since either one, kept as it is, would lead out of the report
    // folder.
    EXPECT_EQ(reportFileOf("rossi_mario/somma"), "rossi_mario/somma.txt");
    EXPECT_EQ(reportFileOf("../b/y"), "_/b/y.txt");
    EXPECT_EQ(reportFileOf("/c/z"), "_/c/z.txt");
    EXPECT_EQ(reportFileOf("somma"), "somma.txt");
}

} // namespace
