/*
 * Writes the outputs of a test run while holding one block of cases at a time. For each program
 * the calls are beginProgram, addBlock for its blocks in order, then endProgram; finish,
 * writeJunit and writeReports follow the last one. programs_ and kept_ grow together, so one index
 * gives a program's summary and its places in the temporary files. Text that needs totals or
 * widths first waits in those files, and is joined to its head at the end.
 */
#include "zamrun/cases/streamed_outputs.h"

#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/output_file.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/common/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <deque>
#include <filesystem>

namespace zam::cli {
namespace {

void makeFolder(const std::filesystem::path &folder)
{
    // A folder that is already there is no error, so this can be called again for the same one.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw CommandError("cannot make the report folder '" + shownPath(folder.string()) +
                           "': " + ec.message());
}

// A row kept for later: each cell its width, a blank and what it shows,
// ended by a NUL (which no shown text holds); the row ended by a LF (which
// none holds either).
std::string keptRow(const std::vector<TextTable::Cell> &row)
{
    std::string kept;
    for (const TextTable::Cell &cell : row) {
        // For a cell "ab" of width 2 this keeps "2 ab" and the NUL. The width is stored so that it
        // need not be measured again when the row is read back.
        kept += decimal(cell.width);
        kept += ' ';
        kept += cell.shown;
        kept += '\0';
    }
    kept += '\n';
    return kept;
}

std::vector<TextTable::Cell> rowKept(std::string_view kept)
{
    std::vector<TextTable::Cell> row;
    while (!kept.empty()) {
        // The first blank ends the width, so further blanks belong to the shown text. The row must
        // come without its LF, which would be taken for the start of another cell.
        const std::size_t blank = kept.find(' ');
        const std::size_t end = kept.find('\0', blank);
        std::size_t width = 0;
        std::from_chars(kept.data(), kept.data() + blank, width);
        row.push_back({std::string(kept.substr(blank + 1, end - blank - 1)), width});
        kept.remove_prefix(end + 1);
    }
    return row;
}

} // namespace

StreamedOutputs::StreamedOutputs(const Settings &settings) : settings_(settings)
{
    // A file is made only for an output that was asked for; the other methods take a null pointer
    // to mean that it is not wanted.
    if (settings_.junit)
        junit_ = std::make_unique<TemporaryFile>();
    if (settings_.reports)
        reports_ = std::make_unique<TemporaryFile>();
}

StreamedOutputs::~StreamedOutputs() = default;

bool StreamedOutputs::oneTable() const
{
    // The size is tested before front() is read. beginProgram and finish must get the same answer,
    // since finish reads the files that beginProgram made on it.
    return settings_.format == Format::Text && settings_.programs == 1 && programs_.size() == 1 &&
           !programs_.front().error;
}

void StreamedOutputs::beginProgram(const std::string &path, const std::string &name,
                                   const std::optional<std::string> &error, std::ostream &)
{
    // The summary starts with zero counts and score, to which each block is added.
    programs_.push_back({path, name, error, {}, {}});
    Kept &kept = kept_.emplace_back();
    if (junit_) {
        junitClass_ = junitClassName(name);
        // The program's part starts where the file ends now. Programs come one after another, so
        // each part is one unbroken range.
        kept.junit.from = junit_->size();
    }
    if (reports_)
        kept.report.from = reports_->size();
    if (oneTable()) {
        rows_ = std::make_unique<TemporaryFile>();
        why_ = std::make_unique<TemporaryFile>();
        // The header takes part in the widths, so a column is never narrower than its title.
        TextTable::widen(widths_, caseTableHeader());
    }
}

// What a range of a block's cases adds to each output, made on a thread of
// its own.
struct StreamedOutputs::Made {
    std::string json;
    std::string reports;
    std::string rows;
    std::string why;
    std::vector<std::size_t> widths;
};

// Runs on several threads at once: it only reads the object's members and writes to made alone.
void StreamedOutputs::make(const TestCase &c, const CaseResult &r, const std::string &program,
                           Made &made) const
{
    if (settings_.format == Format::Json)
        made.json += caseJson(program, c, r);
    if (reports_)
        made.reports += reportEntry(c, r, settings_.full);
    if (rows_) {
        const std::vector<TextTable::Cell> row = caseRow(c, r, settings_.style, settings_.cut);
        TextTable::widen(made.widths, row);
        made.rows += keptRow(row);
        made.why += caseWhy(c, r);
    }
}

void StreamedOutputs::addBlock(const std::vector<TestCase> &cases,
                               const std::vector<CaseResult> &results, std::ostream &out)
{
    ProgramSummary &p = programs_.back();
    Kept &kept = kept_.back();
    // Done before the early return below, so that the cases of a program not read are counted too.
    zam::cli::addBlock(p, cases, results);
    // The JUnit report adds the cases' times in their order.
    if (junit_)
        for (std::size_t i = 0; i < cases.size(); ++i)
            junit_->append(junitTestcase(junitClass_, cases[i], p.error ? nullptr : &results[i],
                                         p.error, kept.totals));
    if (p.error || (settings_.format != Format::Json && !reports_ && !rows_))
        return;
    // The cases' texts are made on the threads, a range each, and written
    // in the cases' order.
    const std::string program = shownPath(p.path);
    // With 8192 cases and 8 jobs there are 8 ranges of 1024; 600 cases give 2 of 300, and fewer
    // than 512 stay in one. The upper bound is kept at 1 or more because clamp needs it not below
    // the lower.
    const std::size_t ranges =
        std::clamp<std::size_t>(cases.size() / kCasesARange, 1, std::max(1u, settings_.jobs));
    std::vector<Made> made(ranges);
    std::atomic<std::size_t> nextRange{0};
    runOnThreads(static_cast<unsigned>(ranges), [&] {
        // Each thread takes the next range until none is left, and the atomic counter gives no
        // range twice. The bounds meet without gaps: 1000 cases in 3 ranges are 0 to 333, 333 to
        // 666 and 666 to 1000, the end left out. Each range has its own Made, so no lock is
        // needed.
        for (std::size_t range; (range = nextRange++) < ranges;)
            for (std::size_t i = cases.size() * range / ranges;
                 i < cases.size() * (range + 1) / ranges; ++i)
                make(cases[i], results[i], program, made[range]);
    });
    // Goes by range, not by which thread ended first, so the output does not depend on the number
    // of jobs.
    for (const Made &m : made) {
        out << m.json;
        if (reports_)
            reports_->append(m.reports);
        if (rows_) {
            rows_->append(m.rows);
            why_->append(m.why);
            // A range knows only its own widths; the table takes the greatest of each column over
            // all ranges and blocks.
            widths_.resize(std::max(widths_.size(), m.widths.size()));
            for (std::size_t i = 0; i < m.widths.size(); ++i)
                widths_[i] = std::max(widths_[i], m.widths[i]);
        }
    }
}

void StreamedOutputs::endProgram(std::ostream &out)
{
    Kept &kept = kept_.back();
    // Taken after the program's last block: the size is what the file has grown by since
    // beginProgram.
    if (junit_)
        kept.junit.size = junit_->size() - kept.junit.from;
    if (reports_)
        kept.report.size = reports_->size() - kept.report.from;
    if (settings_.format == Format::Json)
        out << programJson(programs_.back());
}

void StreamedOutputs::finish(std::ostream &out)
{
    switch (settings_.format) {
    case Format::Json:
        // Nothing is left to write: the cases went out in addBlock and each program's line in
        // endProgram.
        break;
    case Format::Csv:
        out << summaryCsv(programs_);
        break;
    case Format::Text:
        if (!oneTable()) {
            out << summaryTable(programs_);
            break;
        }
        // Only now are the widths final, so no line of the table could be written earlier.
        out << TextTable::line(caseTableHeader(), widths_);
        std::string row;
        // A chunk may end inside a row. The piece is kept in row and the next chunk completes it:
        // "ab", LF, "cd" and then "ef", LF give the rows "ab" and "cdef".
        rows_->read(0, rows_->size(), [&](std::string_view chunk) {
            for (std::size_t end; !chunk.empty(); chunk.remove_prefix(end + 1)) {
                end = chunk.find('\n');
                if (end == std::string_view::npos) {
                    row += chunk;
                    return;
                }
                row += chunk.substr(0, end);
                out << TextTable::line(rowKept(row), widths_);
                row.clear();
            }
        });
        if (why_->size() > 0) {
            out << "\n";
            why_->copyTo(out, 0, why_->size());
            out << "\n";
        }
        out << countsLine(programs_.front().counts);
        break;
    }
}

void StreamedOutputs::writeJunit(const std::string &path, const std::vector<std::string> &inputs)
{
    // The pieces below read the file through its descriptor, so what was appended must have
    // reached it first.
    junit_->flush();
    // The report's head stands first in the file but shows the sums of all suites, so they are
    // added up before any piece is made.
    JunitTotals all;
    for (const Kept &kept : kept_)
        all.add(kept.totals);
    // The pieces view these texts, which a deque never moves.
    std::deque<std::string> heads;
    heads.push_back(junitHead(all));
    std::vector<ContentPiece> pieces{ContentPiece::of(heads.back())};
    // The pieces are listed in the order of the finished file: a suite's head, its testcases from
    // the temporary file, its end.
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        heads.push_back(junitSuiteHead(programs_[i].name, programs_[i].path, kept_[i].totals));
        pieces.push_back(ContentPiece::of(heads.back()));
        pieces.push_back(
            ContentPiece::ofFile(junit_->descriptor(), kept_[i].junit.from, kept_[i].junit.size));
        pieces.push_back(ContentPiece::of(kJunitSuiteEnd));
    }
    pieces.push_back(ContentPiece::of(kJunitEnd));
    writeFileReplacing(path, pieces, inputs);
}

// One text file a program, named after it (its folders below the report
// folder as they are below the programs' shared one).
void StreamedOutputs::writeReports(const std::string &folder,
                                   const std::vector<std::string> &inputs)
{
    reports_->flush();
    makeFolder(folder);
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        const ProgramSummary &p = programs_[i];
        // The name must be relative, as reportFileOf makes it: joining an absolute path would
        // replace the folder.
        const std::filesystem::path file = std::filesystem::path(folder) / reportFileOf(p.name);
        // A name can hold folders of its own: "rossi_mario/somma" needs rossi_mario made below the
        // report folder.
        makeFolder(file.parent_path());
        // Kept in a variable because the piece only views the text, which has to last until the
        // file is written.
        const std::string head = reportHead(p);
        writeFileReplacing(file.string(),
                           {ContentPiece::of(head),
                            ContentPiece::ofFile(reports_->descriptor(), kept_[i].report.from,
                                                 kept_[i].report.size)},
                           inputs);
    }
}

} // namespace zam::cli
