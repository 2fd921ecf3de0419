// zam-run check, dot and encode run as a user runs them: the built program,
// its output, its files and its exit status.

#include <graphviz/cgraph.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// What one run leaves behind. A status of -1 means the command did not end by a normal exit, which
// no test expects.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string fileText(const fs::path &path)
{
    // Read in binary so that CR LF pairs and bytes outside ASCII can be compared exactly as they
    // were written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before a command reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ZamRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's files.
        folder = fs::temp_directory_path() /
                 ("zamrun-inspect-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // args are put in the shell command as they are: the tests quote them.
    Result run(const std::string &args, const std::string &input = "")
    {
        // The three files are overwritten by the next run() of the same test, which is why their
        // contents are copied into the Result at once. Input is written even when empty, so the
        // program never waits on the terminal.
        const fs::path in = folder / "stdin", out = folder / "stdout", err = folder / "stderr";
        writeFile(in, input);
        // NO_COLOR is set so that no colour codes get between the words the tests compare. The
        // paths are in single quotes, which copes with blanks but not with a quote inside a path.
        const std::string command = std::string("NO_COLOR=1 '") + ZAM_RUN + "' " + args + " <'" +
                                    in.string() + "' >'" + out.string() + "' 2>'" + err.string() +
                                    "'";
        // system() gives a wait status, not an exit code: an exit with 2 has to be unpacked by
        // WEXITSTATUS before it reads as 2.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileText(out), fileText(err)};
    }

    // Writes the file into the test's folder and returns its path already in single quotes, ready
    // to be joined to the arguments of run(). Two calls with one name leave only the later bytes.
    std::string program(const std::string &name, const std::string &bytes)
    {
        const fs::path path = folder / name;
        writeFile(path, bytes);
        return "'" + path.string() + "'";
    }

    fs::path folder;
};

// Only text closed by a line feed counts as a line: "a\nb" gives just "a", and an empty text gives
// no lines. A carriage return would stay at the end of its line.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

const std::string kExamples = ZAM_EXAMPLES;
const std::string kEveryWarning = ZAM_TEST_DATA "/every_warning.zam";

} // namespace

TEST_F(ZamRun, CheckGivesEachWarningOnceAtItsPlace)
{
    // The place and kind wanted for one diagnostic, shared by the JSON and the plain text checks
    // below so that both formats are held to the same list.
    struct Place {
        int line, column;
        const char *severity, *kind;
    };
    const std::vector<Place> expected = {
        {3, 1, "warning", "state-column"},
        {4, 4, "warning", "separator"},
        {5, 5, "warning", "empty-symbol"},
        {6, 1, "warning", "state-range"},
        {7, 7, "warning", "next-state-column"},
        {8, 13, "warning", "move-case"},
        {9, 16, "warning", "trailing-text"},
        {10, 1, "warning", "duplicate"},
        {2, 1, "note", "duplicate"},
        {11, 13, "note", "no-move"},
        {12, 7, "warning", "undefined-state"},
        {13, 1, "warning", "unreachable"},
        {14, 5, "warning", "symbol-code"},
        {15, 11, "warning", "empty-written"},
    };
    const Result json = run("check --format json '" + kEveryWarning + "'");
    EXPECT_EQ(json.status, 1);
    const std::vector<std::string> objects = linesOf(json.out);
    ASSERT_EQ(objects.size(), expected.size()) << json.out;
    // Matched against a whole line, so a missing, extra or reordered key fails. Line and column
    // must be bare digits, and the message must not be empty but is otherwise free.
    const std::regex fields(
        R"re(^\{"file":"[^"]*every_warning\.zam","line":(\d+),"column":(\d+),"severity":"(\w+)","kind":"([\w-]+)","message":".+"\}$)re");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(objects[i], m, fields)) << objects[i];
        EXPECT_EQ(std::stoi(m[1]), expected[i].line) << objects[i];
        EXPECT_EQ(std::stoi(m[2]), expected[i].column) << objects[i];
        EXPECT_EQ(m[3], expected[i].severity) << objects[i];
        EXPECT_EQ(m[4], expected[i].kind) << objects[i];
    }

    const Result text = run("check '" + kEveryWarning + "'");
    EXPECT_EQ(text.status, 1);
    const std::vector<std::string> lines = linesOf(text.out);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the prefix up to the severity is compared, for instance ":3:1: warning: " after the
        // path. The text format's wording is checked in full for the first line alone.
        const std::string place = kEveryWarning + ":" + std::to_string(expected[i].line) + ":" +
                                  std::to_string(expected[i].column) + ": " + expected[i].severity +
                                  ": ";
        EXPECT_EQ(lines[i].substr(0, place.size()), place);
    }
    EXPECT_EQ(lines[0], kEveryWarning + ":3:1: warning: state (columns 1-3) \"01 \" is not three "
                                        "digits: the loader files the line under state 001");
}

TEST_F(ZamRun, CheckIsSilentOnACleanProgram)
{
    const Result r = run("check " + program("pulito.zam", "001 1 001 1 R\r\n001 - 000 - L\r\n"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(ZamRun, CheckTakesAClassOfFilesWithOneStatusForAll)
{
    const std::string clean = program("pulito.zam", "001 1 001 1 R\r\n001 - 000 - L\r\n");
    // The state has two digits, so columns 1-3 hold "01 " and the later fields stand one column to
    // the left. The check must still give this file a single warning, about the state.
    const std::string shifted = program("spostato.zam", "01 1 001 1 L\r\n001 - 000 - L\r\n");
    // TABs stand where the separating blanks belong. Column 4 is the first of them, and each of
    // the two lines gets one warning, not one for each TAB.
    const std::string tabs = program("tab.zam", "001\t1\t001\t1\tR\r\n001\t-\t000\t-\tL\r\n");
    // One faulty file is enough for status 1 although the clean file comes first. The expected
    // three warnings are one from the shifted file and two from the one with TABs, in the order of
    // the arguments.
    Result r = run("check " + clean + " " + shifted + " " + tabs);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> lines;
    for (const std::string &line : linesOf(r.out))
        if (line.find(": warning: ") != std::string::npos)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_NE(lines[0].find("spostato.zam:1:1: warning: state \"01\""), std::string::npos);
    EXPECT_NE(lines[1].find("tab.zam:1:4: warning: column 4 is a TAB"), std::string::npos);
    EXPECT_NE(lines[2].find("tab.zam:2:4: warning: column 4 is a TAB"), std::string::npos);
    // The same file given twice stays clean: entries are not carried from one file to the next, or
    // the second reading would be full of duplicates.
    EXPECT_EQ(run("check " + clean + " " + clean).status, 0);
    // A file that cannot be read: said, the others still checked, status 2.
    r = run("check '" + (folder / "missing.zam").string() + "' " + shifted);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing.zam"), std::string::npos);
    EXPECT_NE(r.out.find("spostato.zam:1:1"), std::string::npos);
}

// The field options an example's notes give (Qinit=... Qend=... Blank=...).
std::string fieldOptionsOfNotes(const std::string &bytes)
{
    // Builds the text to put after "check". A note holding Qinit=005 adds " --qinit '005'", the
    // value running to the next white space, and a key that is not found adds nothing, leaving the
    // program's own default.
    std::string options;
    for (const char *key : {"Qinit", "Qend", "Blank"}) {
        std::smatch match;
        if (std::regex_search(bytes, match, std::regex(std::string(key) + "=(\\S+)")))
            options += " --" +
                       std::string(key == std::string("Qinit")  ? "qinit"
                                   : key == std::string("Qend") ? "qend"
                                                                : "blank") +
                       " '" + match[1].str() + "'";
    }
    return options;
}

TEST_F(ZamRun, CheckFindsNoWarningInTheShippedExamples)
{
    for (const auto &entry : fs::directory_iterator(kExamples)) {
        // The options come from the file itself, because an example written for another initial
        // state, final state or blank would be warned about under the defaults.
        const Result r = run("check" + fieldOptionsOfNotes(fileText(entry.path())) + " '" +
                             entry.path().string() + "'");
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.out;
        // Notes are let through: they may be printed while the status stays 0, so the output is
        // searched for warnings and not required to be empty.
        EXPECT_EQ(r.out.find("warning:"), std::string::npos) << r.out;
    }
}

TEST_F(ZamRun, CheckReadsStandardInputAndPlacesTheEditorCut)
{
    std::string text;
    while (text.size() < 40000)
        text += "999 # " + std::string(74, 'x') + "\n"; // lone LF: two characters in the editor
    const Result r = run("check -", text);
    EXPECT_EQ(r.status, 1);
    // 390 lines of 80 characters and a line break each make 31980 characters.
    // Notes only: the program as a whole is warned about first.
    const std::string place = "<stdin>:391:21: warning: ";
    // The first warning concerns the file as a whole, so it has no line or column after "<stdin>".
    // The cut follows as the second line: 31980 characters fill 390 lines, 20 more fit, and column
    // 21 is the first left out.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "<stdin>: warning: the file holds no transition line: \"Load Prog\" loads no entry, "
              "and a run goes on with empty entries until its step limit");
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1, place.size()), place);
}

TEST_F(ZamRun, DotGivesEveryStateAndMergesEdges)
{
    const Result r = run("dot '" + kExamples + "/raddoppio_unario.zam'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Parsing the output with cgraph checks that it is valid DOT and lets the test ask about nodes
    // and edges without depending on how the text is laid out. A syntax error gives a null
    // pointer.
    Agraph_t *g = agmemread(r.out.c_str());
    ASSERT_NE(g, nullptr) << r.out;
    std::set<std::string> labels;
    for (Agnode_t *n = agfstnode(g); n; n = agnxtnode(g, n))
        labels.insert(agget(n, const_cast<char *>("label")));
    // The empty label is that of the node the start arrow comes from.
    EXPECT_EQ(labels, (std::set<std::string>{"", "001", "002", "003", "004", "005", "000"}));
    // 13 entries between 10 pairs of states, and the arrow from the start.
    EXPECT_EQ(agnedges(g), 11);
    // The last argument 0 asks cgraph only to look the node up. With 1 a missing node would be
    // created and the check after it could not fail.
    Agnode_t *from = agnode(g, const_cast<char *>("s3"), 0);
    ASSERT_NE(from, nullptr);
    Agedge_t *loop = agedge(g, from, from, nullptr, 0);
    ASSERT_NE(loop, nullptr);
    // Labels as cgraph keeps them, DOT's escapes still in.
    EXPECT_EQ(std::string(agget(loop, const_cast<char *>("label"))), "1/1,L\\nY/Y,L");
    Agnode_t *last = agnode(g, const_cast<char *>("final"), 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::string(agget(last, const_cast<char *>("shape"))), "doublecircle");
    agclose(g);
}

TEST_F(ZamRun, DotKeepsCharactersOutsideAsciiQuotesAndBackslashes)
{
    // The program file holds single Windows-1252 bytes, E8 and E0, while the labels must come out
    // in UTF-8, as C3 A8 and C3 A0. The backslash and the quote are the two characters that DOT's
    // quoted strings treat specially.
    const Result r =
        run("dot " + program("simboli.zam", "001 \xe8 001 \\ R\r\n001 \" 000 \xe0 N\r\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    Agraph_t *g = agmemread(r.out.c_str());
    ASSERT_NE(g, nullptr) << r.out;
    Agnode_t *s1 = agnode(g, const_cast<char *>("s1"), 0);
    Agnode_t *last = agnode(g, const_cast<char *>("final"), 0);
    ASSERT_TRUE(s1 && last);
    // The label holds two backslashes for the one in the program, because cgraph keeps the escape.
    // The quote of the other edge needs its escape only in the DOT text, so it is back to one
    // character here.
    EXPECT_EQ(std::string(agget(agedge(g, s1, s1, nullptr, 0), const_cast<char *>("label"))),
              "\xc3\xa8/\\\\,R");
    EXPECT_EQ(std::string(agget(agedge(g, s1, last, nullptr, 0), const_cast<char *>("label"))),
              "\"/\xc3\xa0,N");
    agclose(g);
}

TEST_F(ZamRun, DotRendersAWellFormedSvgHoldingEveryState)
{
    const fs::path svg = folder / "grafo.svg";
    const Result r =
        run("dot -T svg -o '" + svg.string() + "' " +
            program("g.zam", "001 1 002 \xe8 R\r\n002 1 003 1 L\r\n003 - 000 - N\r\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    // xmllint exits with 0 only if it can read the file and finds it well formed, so this also
    // fails when no file was written or the tool is not installed.
    EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'").c_str()), 0);
    const std::string content = fileText(svg);
    // The angle brackets tie a state to the text of an element: ">001<" cannot be met by digits
    // inside a coordinate or an attribute.
    for (const char *state : {">001<", ">002<", ">003<", ">000<", "1/\xc3\xa8,R"})
        EXPECT_NE(content.find(state), std::string::npos) << state;
}

TEST_F(ZamRun, DotRendersPngAndPdf)
{
    const std::string adder = "'" + kExamples + "/somma_unaria.zam'";
    ASSERT_EQ(run("dot -T png -o '" + (folder / "g.png").string() + "' " + adder).status, 0);
    ASSERT_EQ(run("dot -T pdf -o '" + (folder / "g.pdf").string() + "' " + adder).status, 0);
    // Only the signatures are compared, the first four bytes of a PNG and the first five of a PDF.
    // That shows which format was written without depending on the Graphviz version.
    EXPECT_EQ(fileText(folder / "g.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(fileText(folder / "g.pdf").substr(0, 5), "%PDF-");
}

// The same numbers below n, call after call, on every run from one seed:
// random programs that are the same each time.
class SeededNumbers {
public:
    explicit SeededNumbers(std::uint32_t seed) : seed_(seed) {}
    std::uint32_t operator()(std::uint32_t n)
    {
        // The multiplication wraps modulo 2 to the 32nd, which is well defined for unsigned
        // numbers and is part of the sequence.
        seed_ = seed_ * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so eight are dropped. From seed
        // 1 the first state is 1103527590, the shift gives 4310654, and next(1000) returns 654. n
        // must not be 0.
        return (seed_ >> 8) % n;
    }

private:
    std::uint32_t seed_;
};

// A program of a thousand states in no order: dot's ranks would take it
// hours (the test's time limit stops a run that hangs); it is laid out by
// sfdp instead, and still holds every state.
TEST_F(ZamRun, DotRendersAGraphTooLargeForRanks)
{
    std::string lines;
    SeededNumbers next(1);
    char line[64];
    for (int i = 0; i < 2000; ++i) {
        // next(n) stays below n, so each index falls inside its literal. The order in which the
        // arguments are evaluated is the compiler's choice and decides which draw lands in which
        // field, so the checks below rest on sizes and not on particular lines.
        std::snprintf(line, sizeof line, "%03u %c %03u %c %c\r\n", next(1000), "01-+ab"[next(6)],
                      next(1000), "01-"[next(3)], "RL"[next(2)]);
        lines += line;
    }
    const std::string big = program("grande.zam", lines);
    // Makes sure the random program really gives a large graph before the drawing is tried; a
    // small one would pass without testing anything.
    ASSERT_GT(linesOf(run("dot " + big).out).size(), 1000u);
    const fs::path svg = folder / "grande.svg";
    ASSERT_EQ(run("dot -T svg -o '" + svg.string() + "' " + big).status, 0);
    // The closing tag is the end of an SVG, so finding it shows that the file was not cut short.
    EXPECT_NE(fileText(svg).find("</svg>"), std::string::npos);
}

// The edges of a graph in the DOT language, each as "FROM -> TO: LABEL"
// with the nodes' labels, and the labels of its nodes.
struct DrawnGraph {
    // Sets leave out the order of the output, and two equal entries count once, so a repeated edge
    // would not show here.
    std::set<std::string> nodes;
    std::set<std::string> edges;
};

// Text that cgraph cannot parse gives an empty graph, so the comparison in the caller fails with
// the output printed instead of a null pointer being followed.
DrawnGraph drawnGraph(const std::string &dot)
{
    DrawnGraph drawn;
    Agraph_t *g = agmemread(dot.c_str());
    if (!g)
        return drawn;
    // A writable array, because agget() takes a char pointer that is not const.
    char label[] = "label";
    for (Agnode_t *n = agfstnode(g); n; n = agnxtnode(g, n)) {
        drawn.nodes.insert(agget(n, label));
        // Going through the outgoing edges of each node meets every edge once. The arrow from
        // "start" is left out of the edges, though the empty label of its node stays among the
        // nodes.
        for (Agedge_t *e = agfstout(g, n); e; e = agnxtout(g, e))
            if (std::string(agnameof(agtail(e))) != "start")
                drawn.edges.insert(std::string(agget(agtail(e), label)) + " -> " +
                                   agget(aghead(e), label) + ": " + agget(e, label));
    }
    agclose(g);
    return drawn;
}

TEST_F(ZamRun, DotDrawsTheEntriesTheTableKeeps)
{
    struct Row {
        const char *name;
        std::string program;
        std::string options;
        std::set<std::string> nodes; // "" is the arrow's invisible start
        std::set<std::string> edges;
    };
    // In the first row state 002 is named only by the line that gets replaced, so it must be
    // neither a node nor the end of an edge. In the last two rows HLT is drawn under its own name,
    // and once it is Qend no node 000 appears, as nothing leads there.
    const Row rows[] = {
        {"a line replaced by a later one for the same state and symbol",
         "001 1 002 1 R\r\n001 1 003 0 L\r\n003 - 000 - N\r\n",
         "",
         {"", "001", "003", "000"},
         {"001 -> 003: 1/0,L", "003 -> 000: -/-,N"}},
        {"a blank read, written and as the move",
         "001   002   R\r\n002 1 000 1  \r\n",
         "",
         {"", "001", "002", "000"},
         {"001 -> 002: \u2423/\u2423,R", "002 -> 000: 1/1,\u2423"}},
        {"a next state that is not three digits",
         "001 1 HLT 1 R\r\n001 - 000 - N\r\n",
         "",
         {"", "001", "HLT", "000"},
         {"001 -> HLT: 1/1,R", "001 -> 000: -/-,N"}},
        {"a next state that is not three digits but is Qend",
         "001 1 HLT 1 R\r\n",
         "--qend HLT",
         {"", "001", "HLT"},
         {"001 -> HLT: 1/1,R"}},
    };
    for (const Row &row : rows) {
        // Each row writes p.zam anew, so the rows do not see one another's programs.
        const Result r = run("dot " + row.options + " " + program("p.zam", row.program));
        ASSERT_EQ(r.status, 0) << row.name << "\n" << r.err;
        const DrawnGraph drawn = drawnGraph(r.out);
        EXPECT_EQ(drawn.nodes, row.nodes) << row.name << "\n" << r.out;
        EXPECT_EQ(drawn.edges, row.edges) << row.name << "\n" << r.out;
    }
}

TEST_F(ZamRun, DotNamesTheGraphAfterTheFileAndGivesTheFinalNodeLast)
{
    // The title is the file's name without folder and extension. Standard input has no name, so
    // the fixed "zam" is used.
    EXPECT_EQ(linesOf(run("dot '" + kExamples + "/somma_unaria.zam'").out).front(),
              "digraph \"somma_unaria\" {");
    EXPECT_EQ(linesOf(run("dot -", "001 1 000 1 R\r\n").out).front(), "digraph \"zam\" {");
    // Nodes in the order of their rows, those outside the table after them,
    // the final one last.
    const Result r = run("dot " + program("p.zam", "003 1 000 1 R\r\n001 1 HLT 1 R\r\n"
                                                   "002 1 003 1 L\r\n001 - 002 - R\r\n"));
    std::vector<std::string> order;
    // Matches only lines where a quoted name is followed at once by its label, which leaves out
    // edges, since those have an arrow after the first name.
    const std::regex node("  \"([a-zA-Z0-9]+)\" \\[label=.*");
    for (const std::string &line : linesOf(r.out))
        if (std::smatch m; std::regex_match(line, m, node))
            order.push_back(m[1]);
    EXPECT_EQ(order, (std::vector<std::string>{"s1", "s2", "s3", "tHLT", "final"})) << r.out;
}

TEST_F(ZamRun, DotHelpListsOnlyItsOwnOptions)
{
    const Result r = run("dot --help");
    ASSERT_EQ(r.status, 0);
    // Options of the other commands must not be listed, so the test looks for some of them as well
    // as for dot's own.
    for (const char *own : {"-T dot|svg|png|pdf", "-o FILE", "--qinit", "--qend", "--preset"})
        EXPECT_NE(r.out.find(own), std::string::npos) << own << "\n" << r.out;
    for (const char *other : {"--blank", "--format", "--tape", "--max-steps", "->"})
        EXPECT_EQ(r.out.find(other), std::string::npos) << other << "\n" << r.out;
}

// Random programs of a few hundred edges took dot's ranks from seconds to
// minutes (134 s at 484 edges); such a graph is laid out by sfdp (see the
// layout's own test) and renders whole.
TEST_F(ZamRun, DotRendersAGraphOfFiveHundredEdges)
{
    std::string lines;
    SeededNumbers next(7);
    char line[64];
    for (int s = 1; s <= 160; ++s)
        for (char symbol : {'0', '1', '-'}) {
            // next(161) gives 0 to 160, so a next state is either 000 or one of the 160 states
            // that have lines, and no extra nodes appear.
            std::snprintf(line, sizeof line, "%03d %c %03u %c %c\r\n", s, symbol, next(161),
                          "01-"[next(3)], "RL"[next(2)]);
            lines += line;
        }
    const std::string big = program("cinquecento.zam", lines);
    // 160 states with 3 symbols make 480 entries with no duplicates. Two symbols of a state
    // leading to the same next state are merged into one edge, so a few are lost; more than 470
    // must remain for the graph to be of the size meant.
    ASSERT_GT(drawnGraph(run("dot " + big).out).edges.size(), 470u);
    const fs::path svg = folder / "cinquecento.svg";
    ASSERT_EQ(run("dot -T svg -o '" + svg.string() + "' " + big).status, 0);
    EXPECT_NE(fileText(svg).find("</svg>"), std::string::npos);
}

TEST_F(ZamRun, EncodeWritesAsSaveWrites)
{
    const fs::path out = folder / "codifica.zam";
    const std::string source = program("p.zam", "001 \xe8 002 1 R\r\n002 1 000 1 L\r\n");
    ASSERT_EQ(run("encode unary " + source + " -o '" + out.string() + "'").status, 0);
    // The written file keeps the symbol as the single byte E8 and ends in CR LF. The same encoding
    // on standard output has it as the two UTF-8 bytes and ends in a line feed alone.
    EXPECT_EQ(fileText(out), "BS\xe8SS11SS110IT\r\n");
    const Result printed = run("encode unary " + source);
    EXPECT_EQ(printed.out, "BS\xc3\xa8SS11SS110IT\n");
    EXPECT_EQ(run("encode binary " + source).out, "10010110001100000111\n");
}

TEST_F(ZamRun, UsageAndFileErrorsEndWithStatusTwo)
{
    // The length 14 takes in the NUL after the 13 characters of the line; without it the string
    // would end before the NUL and the file would be an ordinary program.
    const std::string nul = program("nul.zam", std::string("001 1 001 1 R\0", 14));
    const std::string good = "'" + kExamples + "/somma_unaria.zam'";
    const std::string missing = "'" + (folder / "manca.zam").string() + "'";
    // The folder "no" is not created, so writing below it fails even though the input is good. The
    // test's own folder stands for a path that exists but is no file.
    const std::string cases[] = {
        "check " + missing,
        "check '" + folder.string() + "'",
        "check " + nul,
        "check --bogus " + good,
        "check",
        "dot -T gif " + good,
        "dot " + missing,
        "dot -T svg -o '" + (folder / "no" / "g.svg").string() + "' " + good,
        "encode ternary " + good,
        "encode unary " + missing,
        "encode binary " + nul,
        "encode unary " + good + " -o '" + (folder / "no" / "e.zam").string() + "'",
    };
    for (const std::string &args : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.substr(0, 9), "zam-run: ") << args << "\n" << r.err;
        // Nothing may be printed before the error, so that a script reading the output never takes
        // part of a result for a whole one.
        EXPECT_EQ(r.out, "") << args;
    }
}
