#include "shipped_texts.h"

#include "machine/editor_access.h"
#include "machine/editor_line.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::exampleFiles;
using testing_support::fileBytes;
using testing_support::kResources;

// What every shipped text keeps to: it loads into the editor whole, every
// line ends in CR LF and fits an 80-character editor line.
void expectEditorReady(const Text &bytes)
{
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find('\0'), Text::npos);
    EXPECT_LT(bytes.size(), kEditorCapacity);
    EXPECT_EQ(editorTextOf(bytes), bytes) << "a lone CR or LF";
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    int number = 0;
    for (std::string_view line : splitEditorLines(bytes)) {
        ++number;
        EXPECT_LT(line.size(), 80u) << "line " << number;
    }
}

TEST(HelpTextTest, LoadsWholeIntoTheEditor)
{
    const Text help = fileBytes(kResources / "help.zam");
    expectEditorReady(help);
    EXPECT_LT(help.size(), 20000u);
}

TEST(HelpTextTest, IsItalianInWindows1252)
{
    const Text help = fileBytes(kResources / "help.zam");
    EXPECT_NE(help.find("\xE8"), Text::npos);     // è
    EXPECT_EQ(help.find("\xC3\xA8"), Text::npos); // no UTF-8 è
    EXPECT_EQ(help.find("\xC3\xA0"), Text::npos); // no UTF-8 à
}

TEST(HelpTextTest, TellsEveryCommandAndField)
{
    const Text help = fileBytes(kResources / "help.zam");
    for (const char *word :
         {"Load Prog", "Start Prog", "Clear Type",   "Load Type", "Default T", "Default U",
          "Qinit",     "Qend",       "Blank",        "Load",      "Save",      "PrintP",
          "Lento",     "Veloce",     "New",          "End",       "ConvertiP", "Convertib",
          "Help",      "11+1",       "001 1 001 1 R"})
        EXPECT_NE(help.find(word), Text::npos) << word;
}

// zam(1) tells each menu item, how printing lays out the listing and where
// Save puts files.
TEST(ManPageTest, TellsTheMenusPrintingAndWhereSavePutsFiles)
{
    const Text page = fileBytes(kResources / "man" / "zam.1");
    for (const char *text :
         {".SH MENUS", ".SH SAVING", ".SH PRINTING", "File > Load", "File > Save", "File > PrintP",
          "Opzioni > Lento", "Opzioni > Veloce", "Opzioni > New", "Opzioni > End",
          "Tool > ConvertiP", "Tool > Convertib", ".B F10", "15 mm", "documents folder",
          "/usr/share/zam/help.zam"})
        EXPECT_NE(page.find(text), Text::npos) << text;
}

// What zam(1) says under a menu item: the lines after its .B line up to the
// next paragraph macro.
Text manPageEntry(const Text &page, const Text &item)
{
    const auto start = page.find(".B " + item + "\n");
    if (start == Text::npos)
        return {};
    const auto body = start + item.size() + 4;
    return page.substr(body, page.find("\n.", body) - body);
}

// New empties the editor and leaves the loaded program in the table, as the
// help says too.
TEST(ManPageTest, NewKeepsTheLoadedProgram)
{
    const Text entry = manPageEntry(fileBytes(kResources / "man" / "zam.1"), "Opzioni > New");
    EXPECT_NE(entry.find("Empties the editor."), Text::npos) << entry;
    EXPECT_NE(entry.find("The transition table keeps the program loaded"), Text::npos) << entry;
    EXPECT_NE(
        fileBytes(kResources / "help.zam").find("Il programma\r\n  caricato resta nella tabella."),
        Text::npos);
}

TEST(ExampleFilesTest, LoadWholeIntoTheEditor)
{
    const auto files = exampleFiles();
    EXPECT_GE(files.size(), 3u);
    for (const auto &file : files) {
        SCOPED_TRACE(file.filename().string());
        expectEditorReady(fileBytes(file));
    }
}

} // namespace
} // namespace zam
