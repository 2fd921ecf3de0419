// Which programs the binary encoding can carry: each kind of warning at its
// place, and none for complete programs laid out in order.

#include "resources/universal_facts.h"
#include "support/programs.h"
#include "zamrun/inspect/binary_encoding_check.h"
#include "zamrun/inspect/program_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace zam;
using namespace zam::cli;

namespace {

// Line and column count from 1; 0, 0 marks a warning that has no line of the file to point at.
struct Place {
    int line;
    int column;
    std::string kind;
};

bool operator==(const Place &a, const Place &b)
{
    return a.line == b.line && a.column == b.column && a.kind == b.kind;
}

void PrintTo(const Place &p, std::ostream *os)
{
    *os << p.line << ":" << p.column << " " << p.kind;
}

std::vector<Place> placesOf(std::string_view file)
{
    std::vector<Place> places;
    for (const Diagnostic &d : binaryEncodingDiagnostics(file)) {
        // Severity and message are checked here for each warning, so the tables need to list just
        // place and kind.
        EXPECT_EQ(d.severity, Severity::Warning);
        EXPECT_FALSE(d.message.empty());
        places.push_back({d.line, d.column, d.kind});
    }
    return places;
}

struct Case {
    const char *what;
    std::string file;
    std::vector<Place> expected;
};

// The order wanted is by state from 001 up, two lines a state, with 0 read before 1.
const std::string kTwoStates = "001 0 002 1 R\r\n001 1 001 1 R\r\n"
                               "002 0 000 0 L\r\n002 1 002 1 L\r\n";

TEST(BinaryEncodingCheckTest, EachProblemAtItsPlace)
{
    const std::vector<Case> cases = {
        {"complete and in order", kTwoStates, {}},
        {"one state, stopping at once", "001 0 000 0 R\r\n001 1 000 1 L\r\n", {}},
        {"blank lines carry nothing", "001 0 000 0 R\r\n\r\n001 1 000 1 L\r\n", {}},
        {"two lines swapped",
         "001 1 001 1 R\r\n001 0 002 1 R\r\n002 0 000 0 L\r\n002 1 002 1 L\r\n",
         {{1, 1, "binary-place"}, {2, 1, "binary-place"}}},
        {"a state's second line missing",
         "001 0 002 1 R\r\n001 1 001 1 R\r\n002 0 000 0 L\r\n",
         {{3, 1, "binary-missing-line"}}},
        {"a next state with no lines",
         "001 0 002 1 R\r\n001 1 000 1 R\r\n",
         {{1, 7, "binary-missing-line"}, {1, 7, "binary-missing-line"}}},
        {"next states read as the loader reads them: -.4 as 000, 1.6 as 002",
         "001 0 -.4 1 R\r\n001 1 1.6 1 R\r\n",
         {{2, 7, "binary-missing-line"}, {2, 7, "binary-missing-line"}}},
        {"a state skipped",
         "001 0 003 1 R\r\n001 1 000 1 R\r\n003 0 000 0 R\r\n003 1 000 0 R\r\n",
         {{0, 0, "binary-missing-line"},
          {0, 0, "binary-missing-line"},
          {3, 1, "binary-place"},
          {4, 1, "binary-place"}}},
        {"a symbol read and a symbol written outside 0 and 1",
         "001 - 000 0 R\r\n001 1 000 X R\r\n",
         {{1, 1, "binary-missing-line"}, {1, 5, "binary-symbol"}, {2, 11, "binary-symbol"}}},
        {"moves other than R and L",
         "001 0 000 0 N\r\n001 1 000 1 r\r\n",
         {{1, 13, "binary-move"}, {2, 13, "binary-move"}}},
        {"notes and the tape input are encoded too",
         "999 # somma\r\n001 0 000 0 R\r\n001 1 000 1 L\r\n0110\r\n",
         {{1, 1, "binary-not-program"}, {4, 1, "binary-not-program"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Place> expected = c.expected;
        std::vector<Place> got = placesOf(c.file);
        auto byPlace = [](const Place &a, const Place &b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        };
        // Only the expected places are sorted, so the check itself has to report in file order,
        // with 0, 0 first. A stable sort keeps warnings that share a place in the order the row
        // lists them.
        std::stable_sort(expected.begin(), expected.end(), byPlace);
        EXPECT_EQ(got, expected);
    }
}

TEST(BinaryEncodingCheckTest, MessagesNameTheStateAndSymbol)
{
    const std::vector<Diagnostic> swapped = binaryEncodingDiagnostics(
        "001 0 002 1 R\r\n001 1 001 1 R\r\n002 1 000 0 L\r\n002 0 002 1 L\r\n");
    ASSERT_EQ(swapped.size(), 2u);
    EXPECT_NE(swapped[0].message.find("state 002 reading 0"), std::string::npos)
        << swapped[0].message;
    const std::vector<Diagnostic> missing =
        binaryEncodingDiagnostics("001 0 002 1 R\r\n001 1 001 1 R\r\n002 0 000 0 L\r\n");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].message.find("state 002 has no line for \"1\""), std::string::npos)
        << missing[0].message;
}

// The shipped machine keeps P's states from 001 to the most its control
// holds: a complete program of that many states is clean, one of a state more
// is told once, where the first line leads past.
TEST(BinaryEncodingCheckTest, MoreStatesThanTheMachineKeeps)
{
    // Taken from the machine's own constant, so the chains and the line numbers expected below
    // follow when it changes.
    constexpr int most = universal_facts::kBinaryMostStatesInControl;
    EXPECT_EQ(placesOf(testing_support::stateChain(most)), std::vector<Place>{});
    EXPECT_EQ(placesOf(testing_support::stateChain(most + 1)),
              (std::vector<Place>{{2 * most - 1, 7, "binary-states"}}));
    // Six states too many still give a single warning, not one for each state.
    const std::vector<Diagnostic> d =
        binaryEncodingDiagnostics(testing_support::stateChain(most + 6));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NE(d[0].message.find("001 to " + stateName(most) + ": it stays in its state " +
                                std::string(universal_facts::kBinaryTooManyStatesState)),
              std::string::npos)
        << d[0].message;
}

} // namespace
