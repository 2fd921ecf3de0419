// A cases file read, run and written a block at a time: the blocks' seams
// change nothing the command writes.

#include "support/programs.h"
#include "zamrun/cases/cases_command.h"
#include "zamrun/cases/cases_file.h"
#include "zamrun/cases/cases_stream.h"
#include "zamrun/common/command_error.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

using namespace zam;
using namespace zam::cli;

namespace {

const Fields kFields{"001", "000", "-"};

// What a case holds, its fields by value.
struct Values {
    int line = 0;
    Text input;
    std::optional<Text> expected;
    std::optional<std::uint64_t> transitions, atMost, noHaltWithin, stepLimit;
    std::optional<std::int64_t> head;
    Text name, hint;
    std::uint64_t weight = 0;
    Text qinit, qend, blank;
    bool operator==(const Values &) const = default;
};

void PrintTo(const Values &v, std::ostream *os)
{
    *os << "line " << v.line << " \"" << v.input << "\"";
}

void addValues(const CasesFile &file, std::vector<Values> &all)
{
    for (const TestCase &c : file.cases)
        all.push_back({c.line, Text(c.input),
                       c.expected ? std::optional<Text>(Text(*c.expected)) : std::nullopt,
                       c.transitions, c.atMost, c.noHaltWithin, c.stepLimit, c.head, Text(c.name),
                       Text(c.hint), c.weight, c.fields->qinit, c.fields->qend, c.fields->blank});
}

// Every kind of line and of line end, settings that later lines inherit, a
// byte-order mark, its bytes again at the start of a later line, and a last
// line without its line end.
const std::string kCases = "\xEF\xBB\xBF# a class's cases\r\n"
                           "11+1 | 111 | 6\n"
                           "@ qinit=002 hint=\"look at the carry\" steps=40\r"
                           "1+1 | 11\r\n"
                           "\n"
                           "\"1 1\" | * | >10 | name=\"due pi\xC3\xB9\" weight=3\n"
                           "@ blank=# head=2\r"
                           "\xE8 | ? | <=7\r"
                           "# a comment\n"
                           // a byte-order mark only where the file starts
                           "\xEF\xBB\xBF"
                           "1 | 1\n"
                           "1 | 1 | 2 | qend=003 steps=\n"
                           "11 | 11";

// The text given to a parser a few bytes at a time, as reads give it.
std::vector<Values> parsedInReads(const std::string &text, std::size_t bytesARead,
                                  std::size_t casesABlock)
{
    CasesParser parser(kFields);
    std::vector<Values> all;
    std::string pending;
    std::size_t at = 0;
    for (;;) {
        const std::size_t n = std::min(bytesARead, text.size() - at);
        pending += text.substr(at, n);
        at += n;
        const bool last = at == text.size();
        std::size_t consumed = 0;
        const CasesFile block = parser.next(std::move(pending), last, casesABlock, consumed);
        addValues(block, all);
        pending = block.texts->file.substr(consumed);
        if (last && pending.empty())
            return all;
    }
}

TEST(CasesParserTest, ReadsInBlocksWhatTheWholeFileHolds)
{
    std::vector<Values> whole;
    addValues(parseCases(kCases, kFields), whole);
    ASSERT_EQ(whole.size(), 7u);
    for (std::size_t bytes : {1u, 2u, 3u, 5u, 7u, 64u})
        for (std::size_t cases : {1u, 2u, 3u, 100u})
            EXPECT_EQ(parsedInReads(kCases, bytes, cases), whole)
                << bytes << " bytes a read, " << cases << " cases a block";
}

// A CR at the end of what was read may be the first half of a CR LF: a line
// more would be counted if it were taken as a line end of its own.
TEST(CasesParserTest, ACrLfCutBetweenReadsEndsOneLine)
{
    const std::string text = "1 | 1\r\n1 | 1\r\n11 | 11\r\n";
    const std::vector<Values> read = parsedInReads(text, 6, 100);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].line, 3);
}

std::string errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const CommandError &e) {
        return e.what();
    }
    return "no error";
}

TEST(CasesParserTest, AnErrorInALaterBlockNamesItsLineAsInTheWholeFile)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "1 | 1\n";
    text += "1 | 1 | x\n";
    const std::string whole = errorOf([&] { parseCases(text, kFields); });
    EXPECT_EQ(whole, "cases file line 21, column 9: the transitions field is not a whole number: "
                     "\"x\"");
    EXPECT_EQ(errorOf([&] { parsedInReads(text, 7, 3); }), whole);
}

TEST(CasesParserTest, ANulByteInALaterBlockNamesItsLine)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "1 | 1\n";
    text += std::string("1 | 1\0\n", 7);
    EXPECT_EQ(errorOf([&] { parsedInReads(text, 7, 3); }),
              errorOf([&] { parseCases(text, kFields); }));
}

// A folder of its own for each test.
class Folder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("zam-stream-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string &name) const { return (folder_ / name).string(); }
    std::string write(const std::string &name, const std::string &bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::filesystem::path folder_;
};

using CasesSourceTest = Folder;

TEST_F(CasesSourceTest, AFileLongerThanItsLimitIsRefused)
{
    const std::string file = write("cases.txt", std::string(100, '#'));
    CasesSource source(file, 64);
    Text bytes;
    EXPECT_NE(errorOf([&] {
                  while (source.read(bytes, 16)) {
                  }
              }).find("is longer than zam-run reads"),
              std::string::npos);
}

// Checked whole before anything runs, a file gives the error the whole file
// gives: a NUL byte in a later block before a malformed line in the first.
TEST_F(CasesSourceTest, TheCheckSaysANulByteOfALaterBlockFirst)
{
    std::string text = "1 | 1 | x\r";
    for (int i = 0; i < 20; ++i)
        text += "1 | 1\r\n";
    text += std::string("1 | 1\0\n", 7);
    const std::string file = write("cases.txt", text);
    CasesSource source(file);
    const std::string error = errorOf([&] { checkCases(source, kFields, 2); });
    EXPECT_EQ(error, errorOf([&] { parseCases(text, kFields); }));
    EXPECT_NE(error.find("line 22, column 6: a NUL byte"), std::string::npos) << error;
}

TEST_F(CasesSourceTest, ReadsTheFileAgainFromItsStart)
{
    const std::string file = write("cases.txt", "1 | 1\n11 | 11\n");
    CasesSource source(file);
    Text first, second;
    while (source.read(first, 4)) {
    }
    source.rewind();
    while (source.read(second, 5)) {
    }
    EXPECT_EQ(first, "1 | 1\n11 | 11\n");
    EXPECT_EQ(second, first);
}

// What one run of test leaves: standard output, the exit status, the JUnit
// report without its times and the reports.
struct Written {
    int status = 0;
    std::string out;
    std::string junit;
    std::string reports;
    bool operator==(const Written &) const = default;
};

void PrintTo(const Written &w, std::ostream *os)
{
    *os << "status " << w.status << ", output:\n" << w.out;
}

std::size_t countOf(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class StreamedTestCommandTest : public Folder {
protected:
    Written run(std::vector<std::string> args, std::size_t casesABlock)
    {
        const std::string junit = path("report.xml");
        const std::string reports = path("reports");
        std::filesystem::remove_all(reports);
        args.insert(args.end(), {"--junit", junit, "--report-dir", reports});
        CLI::App app;
        Command chosen;
        addTestCommand(app, chosen, casesABlock);
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        reversed.push_back("test");
        app.parse(reversed);
        ::testing::internal::CaptureStdout();
        Written w;
        w.status = chosen();
        std::cout.flush();
        std::fflush(stdout);
        w.out = ::testing::internal::GetCapturedStdout();
        w.junit = std::regex_replace(read(junit), std::regex("time=\"[0-9.]*\""), "time=\"\"");
        for (const auto &entry : std::filesystem::recursive_directory_iterator(reports))
            if (entry.is_regular_file())
                w.reports += entry.path().string() + ":\n" + read(entry.path().string());
        return w;
    }

    // Cases that pass, fail in each way, stop at their limit, carry names,
    // hints and weights, and change the settings of those after them.
    std::string cases() const
    {
        std::string text = "# the unary adder\n";
        for (int i = 0; i < 12; ++i) {
            const std::string a(static_cast<std::size_t>(i % 4 + 1), '1');
            text += a + "+1 | " + a + "1 | " + std::to_string(a.size() + 4) + "\n";
            text += a + "+1 | " + a + " | 3 | name=\"caso " + std::to_string(i) +
                    "\" hint=\"conta\" weight=2\n";
            if (i == 5)
                text += "@ steps=3 hint=\"troppo pochi\"\n";
            if (i == 8)
                text += "@ steps=\n11+1 | * | >10\n";
        }
        return text;
    }
};

TEST_F(StreamedTestCommandTest, OutputsAreTheSameWhateverTheBlocksAndThreads)
{
    const std::string adder = write("adder.zam", testing_support::unaryAdderProgram());
    const std::string other = write("class/other.zam", "001 1 001 1 R\n001 + 001 1 R\n");
    // Its cases fail for a line check sees behind a TAB: the reason says so
    // in every block, the first to fail and those after it.
    const std::string tabbed =
        write("class/tabbed.zam", "001 1 001 1 R\n\t001 + 002 1 R\n002 1 002 1 R\n"
                                  "002 - 003 - L\n003 1 000 - N\n");
    const std::string casesFile = write("cases.txt", cases());
    const std::string missing = path("class/missing.zam");
    for (const std::vector<std::string> &form :
         {std::vector<std::string>{adder, casesFile},
          std::vector<std::string>{"--cases", casesFile, adder, other, missing, tabbed}})
        for (const char *format : {"text", "json", "csv"}) {
            std::vector<std::string> args = form;
            args.insert(args.end(), {"--format", format, "--jobs", "1"});
            const Written reference = run(args, kCasesABlock);
            ASSERT_FALSE(reference.out.empty());
            if (form.size() > 2) {
                EXPECT_EQ(countOf(reference.reports, "column 1 is a TAB"), 20u);
            }
            for (std::size_t block : {1u, 2u, 5u})
                for (const char *jobs : {"1", "3", "8"}) {
                    args.back() = jobs;
                    EXPECT_EQ(run(args, block), reference)
                        << format << ", " << block << " cases a block, " << jobs << " jobs, "
                        << form.size() << " arguments";
                }
        }
}

// The first program runs on the blocks the check reads: a malformed line
// after its first block, and a NUL byte in a later read of the file, give
// the error the whole file gives, with nothing written.
TEST_F(StreamedTestCommandTest, TheFirstProgramsRunSaysANulByteOfALaterReadFirst)
{
    const std::string adder = write("adder.zam", testing_support::unaryAdderProgram());
    std::string text = "1+1 | 11\n1 | 1 | x\n#" + std::string(std::size_t{3} << 19, ' ') + "\n";
    text += std::string("1 | 1\0\n", 7);
    const std::string cases = write("cases.txt", text);
    CLI::App app;
    Command chosen;
    addTestCommand(app, chosen, 1);
    app.parse(std::vector<std::string>{"csv", "--format", cases, adder, "test"});
    ::testing::internal::CaptureStdout();
    const std::string error = errorOf([&] { chosen(); });
    std::cout.flush();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(error, errorOf([&] { parseCases(text, kFields); }));
    EXPECT_NE(error.find("line 4, column 6: a NUL byte"), std::string::npos) << error;
}

} // namespace
