#pragma once

#include "zamrun/cases/case_runner.h"

#include <optional>
#include <string>
#include <vector>

namespace zam::cli {

// One program's run of the cases file.
struct ProgramResult {
    std::string path;                 // as the command line names it
    std::string name;                 // as programNames names it
    std::optional<std::string> error; // why it could not be read; then no results
    std::vector<CaseResult> results;  // one a case, in the cases' order

    struct Counts {
        std::size_t passed = 0;
        std::size_t failed = 0; // a program not read fails every case
        std::size_t limit = 0;  // failed at the step limit
        std::size_t skipped = 0;
    };
    Counts counts(std::size_t cases) const;
};

// A program's marks: the weights of the cases it passed, of all the cases.
struct Score {
    std::uint64_t score = 0;
    std::uint64_t maxScore = 0;
};
Score scoreOf(const std::vector<TestCase> &cases, const ProgramResult &p);

// What the summaries show of a program: its counts and score, made up a
// block of cases at a time where the cases are too many to keep.
struct ProgramSummary {
    std::string path;
    std::string name;
    std::optional<std::string> error;
    ProgramResult::Counts counts;
    Score score;
};
ProgramSummary summaryOf(const std::vector<TestCase> &cases, const ProgramResult &p);
// Adds the results of a block of cases (none for a program not read: each
// of its cases fails).
void addBlock(ProgramSummary &summary, const std::vector<TestCase> &cases,
              const std::vector<CaseResult> &results);

// How outputs name a case: its name and line when it has a name, else its
// line ("line 17"); UTF-8.
std::string caseLabel(const TestCase &c);

// The programs' names for people and for reports, in the paths' order: each
// path relative to the folder all of them share, without ".zam"
// (rossi_mario/somma for class/rossi_mario/somma.zam beside
// class/bianchi_anna/somma.zam), "stdin" for "-"; a name that two programs
// would share gets "-2", "-3" after it. Bytes as the paths hold them.
std::vector<std::string> programNames(const std::vector<std::string> &paths);

// Where a program's report goes inside the report folder: its name and
// ".txt", never outside the folder ("." and ".." components become "_").
std::string reportFileOf(const std::string &name);

} // namespace zam::cli
