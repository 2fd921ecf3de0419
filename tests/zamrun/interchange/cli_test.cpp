// zam-run import and export as users run them: formats found by name and
// content, the files written, the exit statuses and where messages go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Bytes are read untranslated, so a test can tell \r\n from \n. A file that cannot be opened gives
// an empty string, which is why the tests ask fs::exists when absence matters.
std::string fileText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class InterchangeCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and the process id keep tests run in parallel out of each other's files.
        folder = fs::temp_directory_path() /
                 (std::string("zamrun-interchange-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                  std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // args go into the shell command as they are: the tests quote them.
    Result run(const std::string &args, const std::string &input = "")
    {
        return shell("'" + std::string(ZAM_RUN) + "' " + args, input);
    }

    // A command run in the test's folder.
    Result shell(const std::string &line, const std::string &input = "")
    {
        // The streams share the folder with the test's own files, so no test may use these three
        // names. The temporary ofstream closes at the end of its statement, which puts the input
        // on disk before the command starts.
        const fs::path in = folder / "stdin", out = folder / "stdout", err = folder / "stderr";
        std::ofstream(in, std::ios::binary) << input;
        const std::string command =
            "cd '" + folder.string() + "' && " + line + " <stdin >stdout 2>stderr";
        // system gives a wait status, not an exit status, so it has to be unpacked. -1 stands for
        // a shell that did not exit normally; a command killed under the shell usually shows as
        // 128 plus the signal number instead.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileText(out), fileText(err)};
    }

    void write(const std::string &name, const std::string &bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

// State a runs right over the 1s, writes a 1 on the first blank and steps left into b, which has
// no instructions and so halts. The input 11 becomes 111.
const char *const kYaml = "input: '11'\nblank: ' '\nstart state: a\ntable:\n  a:\n"
                          "    1: R\n    ' ': {write: 1, L: b}\n  b:\n";

TEST_F(InterchangeCli, ImportWritesTheProgramThatRunsAsTheMachine)
{
    write("m.yaml", kYaml);
    const Result r = run("import m.yaml");
    EXPECT_EQ(r.status, 0) << r.err;
    // The start state a is numbered 001 and the halting state b 000. The file's blank, a space,
    // becomes Zam's "-" and is noted in the header.
    EXPECT_EQ(r.out, "999 # Importato con zam-run import da YAML (table:).\n"
                     "999 # Campi: Qinit=001 Qend=000 Blank=- (Default T)\n"
                     "999 # Stati: 001=a 000=b\n"
                     "999 # Blank nel file: \" \"\n"
                     "001 1 001 1 R\n"
                     "001 - 000 1 L\n"
                     "11\n");
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(run("import m.yaml -o m.zam").status, 0);
    std::string saved = r.out;
    // Standard output has \n where the saved file has \r\n. After the insertion at points to the
    // new \r, so the step of 2 passes both characters; a smaller one would find the same \n again
    // without end.
    for (std::size_t at = 0; (at = saved.find('\n', at)) != std::string::npos; at += 2)
        saved.insert(at, "\r");
    EXPECT_EQ(fileText(folder / "m.zam"), saved); // as File > Save writes it
    const Result ran = run("run m.zam --tape 11");
    EXPECT_EQ(ran.status, 0);
    // The head ends on the middle cell: it wrote the third 1 and then moved left.
    EXPECT_NE(ran.out.find("tape:        1[1]1"), std::string::npos) << ran.out;
}

TEST_F(InterchangeCli, FormatsByExtensionByContentAndByFrom)
{
    write("m.machine", kYaml);
    EXPECT_EQ(run("import m.machine").status, 0);
    write("m.jff", "<structure><type>turing</type><automaton><state id=\"0\" name=\"s\">"
                   "<initial/></state></automaton></structure>");
    EXPECT_EQ(run("import m.jff").status, 0);
    // Standard input has no file name to go by, so --from names the format. State 0 becomes 001
    // and halt becomes 000.
    const Result lines = run("import --from lines -", "0 1 1 r halt\n");
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_NE(lines.out.find("001 1 000 1 R\n"), std::string::npos);
    EXPECT_EQ(run("import --from xml -", "").status, 2);
}

TEST_F(InterchangeCli, ErrorsExitWith2AtTheirLineAndWriteNothing)
{
    write("bad.txt", "0 1 1 r halt\n0 1 1 x halt\n");
    const Result r = run("import bad.txt -o out.zam");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "bad.txt:2: error: the direction \"x\" is not l, r or *\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(folder / "out.zam"));
    const Result stdinError = run("import --from yaml -", "blank: ' '\n");
    EXPECT_EQ(stdinError.status, 2);
    EXPECT_EQ(stdinError.err, "<stdin>:1: error: no start state:\n");
}

TEST_F(InterchangeCli, WarningsExitWith0)
{
    // The two rules differ in the symbol they write, 1 and then 0, so the 0 in the output proves
    // which one was kept.
    write("w.txt", "0 1 1 r halt\n0 1 0 r halt\n");
    const Result r = run("import w.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "w.txt:2: warning: state \"0\" has two transitions for one symbol (lines 1 "
                     "and 2): Zam keeps one a state and symbol, this later one\n");
    EXPECT_NE(r.out.find("001 1 000 0 R"), std::string::npos);
}

TEST_F(InterchangeCli, ExportByToOrByTheOutputsExtension)
{
    write("p.zam", "001 1 001 1 R\r\n001 - 000 1 N\r\n11\r\n");
    const Result lines = run("export --to lines p.zam");
    EXPECT_EQ(lines.status, 0) << lines.err;
    // The start state 001 is written as 0, the end state 000 as halt-000, the blank "-" as "_" and
    // the move N as "*".
    EXPECT_EQ(lines.out, "; Exported from Zam by zam-run export.\n; input: 11\n"
                         "0 1 1 r 0\n0 _ 1 * halt-000\n");
    EXPECT_EQ(run("export p.zam -o p.yaml").status, 0);
    // The comment and its newline take 39 bytes; the fortieth is the first letter of the line
    // after it.
    EXPECT_EQ(fileText(folder / "p.yaml").substr(0, 40), "# Exported from Zam by zam-run export.\n"
                                                         "i");
    const Result none = run("export p.zam");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("export needs --to"), std::string::npos);
    write("bad.zam", "001 _ 000 1 R\r\n");
    const Result bad = run("export --to lines bad.zam -o bad.txt");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.substr(0, 37), "bad.zam:1: error: the symbol \"_\" cann");
    EXPECT_FALSE(fs::exists(folder / "bad.txt"));
}

TEST_F(InterchangeCli, HelpDescribesTheFormatsAndTheMapping)
{
    const Result import = run("import --help");
    EXPECT_EQ(import.status, 0);
    for (const char *said :
         {"JFLAP", "turing", "halt", "table:", "001", "000", "999 # Stati:", "exit status 2"})
        EXPECT_NE(import.out.find(said), std::string::npos) << said;
    const Result exported = run("export --help");
    EXPECT_EQ(exported.status, 0);
    for (const char *said : {"--to", "~stay", "Campi:", "input:"})
        EXPECT_NE(exported.out.find(said), std::string::npos) << said;
    const Result all = run("--help");
    EXPECT_NE(all.out.find("import"), std::string::npos);
    EXPECT_NE(all.out.find("export"), std::string::npos);
}

// What bash completes for the two commands, from the shipped completion.
TEST_F(InterchangeCli, CompletionOffersTheCommandsAndTheFormats)
{
    // Plays the part of bash: fills COMP_WORDS, points COMP_CWORD at the last word, calls the
    // completion function and prints its replies joined by spaces. The words are pasted in as
    // shell source, so '' makes an empty last word, as after a typed space.
    auto completed = [&](const std::string &words) {
        const std::string script = "source '" + std::string(ZAM_COMPLETION) + "'; COMP_WORDS=(" +
                                   words +
                                   "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _zam_run; echo "
                                   "${COMPREPLY[@]}";
        std::ofstream(folder / "complete.sh") << script;
        return shell("bash complete.sh").out;
    };
    EXPECT_EQ(completed("zam-run im"), "import\n");
    EXPECT_EQ(completed("zam-run ex"), "export\n");
    EXPECT_EQ(completed("zam-run export --to ''"), "jff lines yaml\n");
    EXPECT_EQ(completed("zam-run import x --fr"), "--from\n");
}

} // namespace
