/*
 * Checks the filter strings of the file dialogs, which are description|pattern pairs, and what
 * CommonDialog does with the user's choice. nameFiltersOf turns the pairs into Qt name filters,
 * and defaultExtensionOf finds the extension that a pair stands for. The CommonDialog tests put a
 * lambda in place of the dialog with setChooser; it gets the request and gives back a choice or
 * nothing. FilterIndex and defaultExtensionOf count pairs from 1, requests and choices from 0.
 */
#include "files/common_dialog.h"
#include "files/file_menu.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zam {
namespace {

struct FilterCase {
    const char *name;
    const char *filter;
    QStringList nameFilters;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of raw bytes.
void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class NameFiltersTest : public testing::TestWithParam<FilterCase> {};

TEST_P(NameFiltersTest, OneQtFilterPerPair)
{
    EXPECT_EQ(nameFiltersOf(QString::fromUtf8(GetParam().filter)), GetParam().nameFilters);
}

// The pattern in brackets comes from the second half of the pair and replaces the one in the
// description, so "(*.*)" paired with *.* comes out as (*).
const QStringList kMenuFilters{"Tutti i file (*)", "File di testo (*.txt)", "File Quodex (*.zam)"};

// The first two cases differ only in blanks before a description and give the same list. Patterns
// split by ; in the string are joined by blanks; an empty pattern means *; a pattern without a
// description stands alone; a last description without its pattern is left out.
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
    // Copied inside the lambda, so that it can be checked after ShowSave has returned.
    FileDialogRequest seen;
    CMDialog1.setChooser([&](QWidget *, const FileDialogRequest &request) {
        seen = request;
        return std::optional<FileDialogChoice>(FileDialogChoice{"/tmp/chosen.txt", 1});
    });
    EXPECT_TRUE(CMDialog1.ShowSave());
    EXPECT_EQ(seen.fileName, "/tmp/before.zam");
    // FilterIndex 3 becomes 2 in the request, and the choice's 1 comes back as FilterIndex 2.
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
    // An empty optional stands for a cancelled dialog.
    CMDialog1.setChooser(
        [](QWidget *, const FileDialogRequest &) { return std::optional<FileDialogChoice>(); });
    EXPECT_FALSE(CMDialog1.ShowOpen());
    EXPECT_EQ(CMDialog1.FileName, "/tmp/before.zam");
    // The old name and the old pair are both kept for the next dialog.
    EXPECT_EQ(CMDialog1.FilterIndex, 3);
}

// A name chosen in the save dialog without an extension gets the one of the
// pair in force, when that pair names one; the open dialog's names stay as
// chosen.
struct ChosenNameCase {
    const char *chosen;
    int filter; // 0-based, as the dialog reports it
    FileDialogRequest::Mode mode;
    const char *fileName;
};

void PrintTo(const ChosenNameCase &c, std::ostream *os)
{
    *os << c.chosen << " with pair " << c.filter;
}

class ChosenNameTest : public testing::TestWithParam<ChosenNameCase> {};

TEST_P(ChosenNameTest, GetsTheExtensionOfTheZamOrTextPair)
{
    const ChosenNameCase &c = GetParam();
    CommonDialog CMDialog1;
    // Both modes use the same filter string, so a difference between their results comes from the
    // mode alone.
    CMDialog1.Filter = kSaveFilter;
    // Preselects the *.zam pair, but the pair in the choice is the one that counts: with 1 the
    // name gets .txt.
    CMDialog1.FilterIndex = 3;
    CMDialog1.setChooser([&c](QWidget *, const FileDialogRequest &) {
        return std::optional<FileDialogChoice>(
            FileDialogChoice{QString::fromUtf8(c.chosen), c.filter});
    });
    if (c.mode == FileDialogRequest::Mode::Save)
        EXPECT_TRUE(CMDialog1.ShowSave());
    else
        EXPECT_TRUE(CMDialog1.ShowOpen());
    EXPECT_EQ(CMDialog1.FileName, QString::fromUtf8(c.fileName));
}

constexpr auto kSave = FileDialogRequest::Mode::Save;
constexpr auto kOpen = FileDialogRequest::Mode::Open;

// Pair 0 is *.* and adds nothing. A name with a dot counts as having an extension, even when the
// dot comes last, as in mio.; a dot in a folder name does not, so a.b/mio still becomes
// a.b/mio.zam.
INSTANTIATE_TEST_SUITE_P(Names, ChosenNameTest,
                         testing::Values(ChosenNameCase{"/tmp/mio", 2, kSave, "/tmp/mio.zam"},
                                         ChosenNameCase{"/tmp/mio", 1, kSave, "/tmp/mio.txt"},
                                         ChosenNameCase{"/tmp/mio", 0, kSave, "/tmp/mio"},
                                         ChosenNameCase{"/tmp/mio.txt", 2, kSave, "/tmp/mio.txt"},
                                         ChosenNameCase{"/tmp/mio.", 2, kSave, "/tmp/mio."},
                                         ChosenNameCase{"/tmp/a.b/mio", 2, kSave,
                                                        "/tmp/a.b/mio.zam"},
                                         ChosenNameCase{"/tmp/mio", 2, kOpen, "/tmp/mio"}));

struct ExtensionCase {
    const char *filter;
    // Counted from 1; 0 and numbers past the last pair give no extension.
    int index;
    const char *extension;
};

void PrintTo(const ExtensionCase &c, std::ostream *os)
{
    *os << c.filter << " pair " << c.index;
}

class DefaultExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtensionTest, OnlyAPairOfOnePlainPattern)
{
    const ExtensionCase &c = GetParam();
    EXPECT_EQ(defaultExtensionOf(QString::fromUtf8(c.filter), c.index),
              QString::fromUtf8(c.extension));
}

// Blanks around a pattern are ignored. The extension is empty unless the pair has a single pattern
// made of *. and one plain word: two patterns, a wildcard as in *.z?m, a second dot as in
// *.tar.gz, an empty pattern and a bare *. all give none.
INSTANTIATE_TEST_SUITE_P(Filters, DefaultExtensionTest,
                         testing::Values(ExtensionCase{"Tutti|*.*|Quodex|*.zam", 2, "zam"},
                                         ExtensionCase{"Tutti|*.*|Quodex|*.zam", 1, ""},
                                         ExtensionCase{"Tutti|*.*|Quodex|*.zam", 3, ""},
                                         ExtensionCase{"Tutti|*.*|Quodex|*.zam", 0, ""},
                                         ExtensionCase{"Quodex| *.zam ", 1, "zam"},
                                         ExtensionCase{"Programmi|*.zam;*.txt", 1, ""},
                                         ExtensionCase{"Programmi|*.z?m", 1, ""},
                                         ExtensionCase{"Archivi|*.tar.gz", 1, ""},
                                         ExtensionCase{"Tutto|", 1, ""},
                                         ExtensionCase{"Quodex|*.", 1, ""}));

} // namespace
} // namespace zam
