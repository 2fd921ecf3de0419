#include "files/common_dialog.h"
#include "files/file_menu.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

struct FilterCase {
    const char *name;
    const char *filter;
    QStringList nameFilters;
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class NameFiltersTest : public testing::TestWithParam<FilterCase> {};

TEST_P(NameFiltersTest, OneQtFilterPerPair)
{
    EXPECT_EQ(nameFiltersOf(QString::fromUtf8(GetParam().filter)), GetParam().nameFilters);
}

const QStringList kMenuFilters{"Tutti i file (*)", "File di testo (*.txt)", "File Quodex (*.zam)"};

INSTANTIATE_TEST_SUITE_P(
    Filters, NameFiltersTest,
    testing::Values(
        FilterCase{.name = "menuFiltersWithBlanks",
                   .filter = "Tutti i file (*.*)|*.*| File di testo (*.txt)|*.txt| File Quodex "
                             "(*.zam)|*.zam",
                   .nameFilters = kMenuFilters},
        FilterCase{.name = "menuFilters",
                   .filter = "Tutti i file (*.*)|*.*|File di testo (*.txt)|*.txt|File Quodex "
                             "(*.zam)|*.zam",
                   .nameFilters = kMenuFilters},
        FilterCase{.name = "twoPatterns",
                   .filter = "Programmi|*.zam;*.txt",
                   .nameFilters = {"Programmi (*.zam *.txt)"}},
        FilterCase{.name = "noPattern", .filter = "Tutto|", .nameFilters = {"Tutto (*)"}},
        FilterCase{.name = "noDescription", .filter = "|*.zam", .nameFilters = {"*.zam"}},
        FilterCase{.name = "unpairedLast",
                   .filter = "Programmi (*.zam)|*.zam|resto",
                   .nameFilters = {"Programmi (*.zam)"}},
        FilterCase{.name = "empty", .filter = "", .nameFilters = {}}),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(CommonDialogTest, ChoiceSetsFileNameAndFilterIndex)
{
    CommonDialog CMDialog1;
    CMDialog1.Filter = kSaveFilter;
    CMDialog1.FilterIndex = 3;
    CMDialog1.FileName = QStringLiteral("/tmp/before.zam");
    FileDialogRequest seen;
    CMDialog1.setChooser([&](QWidget *, const FileDialogRequest &request) {
        seen = request;
        return std::optional<FileDialogChoice>(FileDialogChoice{"/tmp/chosen.txt", 1});
    });
    EXPECT_TRUE(CMDialog1.ShowSave());
    EXPECT_EQ(seen.fileName, "/tmp/before.zam");
    EXPECT_EQ(seen.selectedFilter, 2);
    EXPECT_EQ(CMDialog1.FileName, "/tmp/chosen.txt");
    EXPECT_EQ(CMDialog1.FilterIndex, 2);
}

TEST(CommonDialogTest, CancelChangesNothing)
{
    CommonDialog CMDialog1;
    CMDialog1.Filter = kLoadFilter;
    CMDialog1.FilterIndex = 3;
    CMDialog1.FileName = QStringLiteral("/tmp/before.zam");
    CMDialog1.setChooser(
        [](QWidget *, const FileDialogRequest &) { return std::optional<FileDialogChoice>(); });
    EXPECT_FALSE(CMDialog1.ShowOpen());
    EXPECT_EQ(CMDialog1.FileName, "/tmp/before.zam");
    EXPECT_EQ(CMDialog1.FilterIndex, 3);
}

} // namespace
} // namespace zam
