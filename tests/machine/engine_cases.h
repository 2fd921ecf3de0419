#pragma once

// The engine's cases: programs, fields and inputs each run compares with the
// window's run, and the busy-beaver champions.

#include "support/programs.h"

#include <ostream>
#include <string>
#include <vector>

namespace zam::engine_cases {

struct EngineCase {
    const char *name;
    std::string program; // file bytes, CR LF or lone LF
    std::string qinit = "001";
    std::string qend = "000";
    std::string blank = "-";
    std::string input;
    int runs = 1; // the window's run started again this many times, 32767 steps each
};

const std::string kAdder = testing_support::unaryAdderProgram("\n");
const std::string kCounter(testing_support::kBinaryCounter);
// Three cells to the right every five steps for ever, each step but the
// first of five reading what an earlier one wrote; and its mirror image.
const std::string kDriftRight = "001 - 002 a R\n002 - 003 b L\n003 a 004 c R\n"
                                "004 b 005 d R\n005 - 001 e R\n";
const std::string kDriftLeft = "001 - 002 a L\n002 - 003 b R\n003 a 004 c L\n"
                               "004 b 005 d L\n005 - 001 e L\n";
// Back and forth over fifty ones for ever: runs of the same step, cut by
// the limit in the middle of one.
const std::string kBounce = "001 1 001 1 R\n001 - 002 - L\n002 1 002 1 L\n002 - 001 - R\n";
// Row 10000 is the table's last; 10001 lies outside it and acts as an
// empty entry, which leads to row 0.
const std::string kTopRow = "1E4 1 999 x R\n000 1 999 y L\n";

// Rows name only the fields that differ from "Default T" (001 000 -).
const std::vector<EngineCase> kCases = {
    {.name = "unary adder", .program = kAdder, .input = "11+1"},
    {.name = "adder with the input not ending", .program = kAdder, .input = "111+"},
    {.name = "row outside the table", .program = "001 1 -01 1 R\n", .input = "1"},
    {.name = "state too large for 32 bits", .program = "001 1 9e9 1 R\n", .input = "1"},
    {.name = "code 255 keeps the previous symbol code",
     .program = "001 a 002 b R\n002 a 000 c N\n002 \xff 003 d R\n",
     .input = "a\xff"},
    {.name = "code 255 first, column of LEGGIPROG",
     .program = "001 \xff 000 x N\n",
     .input = "\xff"},
    {.name = "empty entries repeat row 0", .program = "001 1 002 1 R\n", .input = "11"},
    {.name = "row 0 entry for the blank",
     .program = "001 1 002 1 R\n000 - 003 x R\n",
     .qend = "999",
     .input = "1"},
    {.name = "two-character blank", .program = kAdder, .blank = "ab", .input = "11+1"},
    {.name = "empty blank: empty tape", .program = kAdder, .blank = "", .input = "11+1"},
    {.name = "empty blank with empty final state",
     .program = "001 1 002 1 R\n",
     .qend = "",
     .blank = "",
     .input = ""},
    {.name = "empty final state ends on the empty entry",
     .program = "001 1 002 1 R\n",
     .qend = "",
     .input = "1"},
    {.name = "Qinit equal to Qend", .program = kAdder, .qinit = "000", .input = "11+1"},
    {.name = "lower-case moves do not move",
     .program = "001 1 002 x r\n002 - 003 y l\n002 1 000 z N\n",
     .input = "1"},
    {.name = "runs off the right end", .program = "001 - 001 x R\n", .input = ""},
    {.name = "runs off the left end", .program = "001 - 001 y L\n", .input = ""},
    {.name = "right end then back",
     .program = "001 - 001 x R\n001 x 002 x L\n002 x 002 z L\n",
     .input = ""},
    {.name = "left end with two-character blank",
     .program = "001 a 001 y L\n001 b 001 z L\n",
     .blank = "ab",
     .input = ""},
    {.name = "binary counter to the limit", .program = kCounter, .input = "0"},
    {.name = "back and forth over a run", .program = kBounce, .input = std::string(50, '1')},
    // Wider than half the window: runs of steps with the ends copied.
    {.name = "back and forth over a long run",
     .program = kBounce,
     .input = std::string(5100, '1'),
     .runs = 3},
    {.name = "over blanks to the right for ever", .program = "001 - 001 - R\n", .input = ""},
    {.name = "over blanks to the left for ever", .program = "001 - 001 - L\n", .input = ""},
    // Code 255 keeps the symbol before it, whose step writes over it.
    {.name = "code 255 in a run",
     .program = "001 1 001 1 R\n001 - 000 - N\n",
     .input = "11\xff"
              "11"},
    // Its cells stay near the head while the buffer is recentred many times.
    {.name = "binary counter for many runs", .program = kCounter, .input = "0", .runs = 8},
    {.name = "long Qinit text", .program = kAdder, .qinit = "001 extra", .input = "11+1"},
    {.name = "half-even state texts",
     .program = "2.5 1 3.5 1 R\n004 - 000 y N\n",
     .qinit = "2.5",
     .input = "1"},
    {.name = "tape input past the head's side", .program = kAdder, .input = std::string(80, '1')},
    {.name = "drifts right past the buffer's slack",
     .program = kDriftRight,
     .input = "",
     .runs = 5},
    {.name = "drifts left past the buffer's slack", .program = kDriftLeft, .input = "", .runs = 5},
    {.name = "Qinit 10000, the table's last row",
     .program = kTopRow,
     .qinit = "10000",
     .qend = "999",
     .input = "1"},
    {.name = "Qinit 10001, just outside the table",
     .program = kTopRow,
     .qinit = "10001",
     .qend = "999",
     .input = "1"},
    {.name = "next state 1E4, the table's last row",
     .program = "001 1 1E4 1 R\n1E4 - 000 z L\n",
     .input = "1"},
};

// The busy-beaver champions of four and five states, blank 0, final state 000.
const std::string kBeaver4 = "001 0 002 1 R\n001 1 002 1 L\n002 0 001 1 L\n002 1 003 0 L\n"
                             "003 0 000 1 R\n003 1 004 1 L\n004 0 004 1 R\n004 1 001 0 R\n";
const std::string kBeaver5 = "001 0 002 1 R\n001 1 003 1 L\n002 0 003 1 R\n002 1 002 1 R\n"
                             "003 0 004 1 R\n003 1 005 0 L\n004 0 001 1 L\n004 1 004 1 L\n"
                             "005 0 000 1 R\n005 1 001 0 L\n";

inline void PrintTo(const EngineCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace zam::engine_cases
