#pragma once

#include "zamrun/cases/cases_output.h"
#include "zamrun/cases/class_results.h"
#include "zamrun/cases/junit_report.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/temporary_file.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zam::cli {

// What test writes, made up a block of cases at a time, byte for byte what
// the outputs of cases_output.h and junit_report.h give for the whole file:
// JSON Lines go out as they come; what needs its totals first (a table's
// widths, a suite's counts, a report's) waits in temporary files, so that
// memory holds only a block and one summary a program.
class StreamedOutputs {
public:
    struct Settings {
        Format format = Format::Text;
        std::size_t programs = 1;
        Style style;
        TapeCut cut;
        bool junit = false;   // a JUnit report is written
        bool reports = false; // a report a program is written
        bool full = false;    // reports' tapes whole
        unsigned jobs = 1;    // threads that make the cases' texts
    };
    explicit StreamedOutputs(const Settings &settings);
    ~StreamedOutputs();

    // Program after program, each with all its blocks in the file's order;
    // a program not read has its blocks added with no results.
    void beginProgram(const std::string &path, const std::string &name,
                      const std::optional<std::string> &error, std::ostream &out);
    void addBlock(const std::vector<TestCase> &cases, const std::vector<CaseResult> &results,
                  std::ostream &out);
    void endProgram(std::ostream &out);

    // What standard output holds after the last program's cases.
    void finish(std::ostream &out);
    const std::vector<ProgramSummary> &programs() const { return programs_; }
    void writeJunit(const std::string &path, const std::vector<std::string> &inputs);
    void writeReports(const std::string &folder, const std::vector<std::string> &inputs);

private:
    // Where a program's part of a temporary file lies.
    struct Part {
        off_t from = 0;
        off_t size = 0;
    };
    struct Kept {
        JunitTotals totals;
        Part junit;
        Part report;
    };
    bool oneTable() const;
    struct Made;
    void make(const TestCase &c, const CaseResult &r, const std::string &program, Made &made) const;
    // Cases a thread makes the texts of, at least.
    static constexpr std::size_t kCasesARange = 256;

    Settings settings_;
    std::vector<ProgramSummary> programs_;
    std::vector<Kept> kept_;
    std::string junitClass_;
    // The one program's table: its rows with their cells' widths, the
    // columns' widths, and the reasons of the cases that failed.
    std::unique_ptr<TemporaryFile> rows_;
    std::vector<std::size_t> widths_;
    std::unique_ptr<TemporaryFile> why_;
    std::unique_ptr<TemporaryFile> junit_;
    std::unique_ptr<TemporaryFile> reports_;
};

} // namespace zam::cli
