/*
 * Turns case results into the counts, scores and names that the outputs show. A program's summary
 * is reached in two ways that must agree: summaryOf takes all the results at once, addBlock is
 * repeated over blocks on a summary that starts at zero. Both tally with count, and both fail
 * every case of a program that holds an error. programNames gives distinct names made from the
 * paths, and reportFileOf turns such a name into a relative file path.
 */
#include "zamrun/cases/class_results.h"

#include "charset/cp1252.h"
#include "zamrun/common/decimal.h"

#include <algorithm>
#include <set>

namespace zam::cli {

namespace {

void count(const CaseResult &r, ProgramResult::Counts &n)
{
    if (r.skipped())
        ++n.skipped;
    else if (r.passed())
        ++n.passed;
    else
        ++n.failed;
    // Counted beside the three above, not instead of one of them: a case at the step limit adds to
    // two counts, so the four need not sum to the number of cases.
    if (std::find(r.faults.begin(), r.faults.end(), Fault::StepLimit) != r.faults.end())
        ++n.limit;
}

} // namespace

ProgramResult::Counts ProgramResult::counts(std::size_t cases) const
{
    Counts n;
    if (error) {
        n.failed = cases;
        return n;
    }
    for (const CaseResult &r : results)
        count(r, n);
    return n;
}

Score scoreOf(const std::vector<TestCase> &cases, const ProgramResult &p)
{
    Score s;
    // A case without a result still adds its weight to maxScore: weights 2, 3 and 5 with only the
    // second not passed give 7 of 10.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        s.maxScore += cases[i].weight;
        if (!p.error && i < p.results.size() && p.results[i].passed())
            s.score += cases[i].weight;
    }
    return s;
}

ProgramSummary summaryOf(const std::vector<TestCase> &cases, const ProgramResult &p)
{
    return {p.path, p.name, p.error, p.counts(cases.size()), scoreOf(cases, p)};
}

void addBlock(ProgramSummary &summary, const std::vector<TestCase> &cases,
              const std::vector<CaseResult> &results)
{
    if (summary.error)
        summary.counts.failed += cases.size();
    // Both vectors start at the block's first case, so i is a place in the block, not in the file.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        summary.score.maxScore += cases[i].weight;
        if (summary.error || i >= results.size())
            continue;
        count(results[i], summary.counts);
        if (results[i].passed())
            summary.score.score += cases[i].weight;
    }
}

std::string caseLabel(const TestCase &c)
{
    std::string label = "line ";
    label += decimal(c.line);
    if (c.name.empty())
        return label;
    return utf8FromBytes(c.name) + " (" + label + ")";
}

namespace {

// A path's folders and file name, "." and empty components left out; an
// absolute path starts with an empty component.
std::vector<std::string> componentsOf(const std::string &path)
{
    std::vector<std::string> parts;
    // The empty first component keeps "/a/b" from sharing a folder with "a/b", and joined gives
    // the leading slash back from it.
    if (!path.empty() && path.front() == '/')
        parts.emplace_back();
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t to = path.find('/', from);
        if (to == std::string::npos)
            to = path.size();
        std::string part = path.substr(from, to - from);
        // Worked out on the text alone: "a/../b" becomes "b". A ".." with no named folder before
        // it (at the start, after the root or after another "..") is kept.
        if (part == ".." && !parts.empty() && !parts.back().empty() && parts.back() != "..")
            parts.pop_back();
        else if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        from = to + 1;
    }
    return parts;
}

std::string withoutExtension(std::string name)
{
    constexpr std::string_view extension = ".zam";
    // Compared from the end, with capitals lowered, so ".ZAM" goes too. A name that is nothing but
    // the extension is left whole, as it would become empty.
    if (name.size() > extension.size() &&
        std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, char b) {
            return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
        }))
        name.resize(name.size() - extension.size());
    return name;
}

std::string joined(const std::vector<std::string> &parts, std::size_t from)
{
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from)
            out += '/';
        out += parts[i];
    }
    return out;
}

// How many leading folders all the files share.
std::size_t sharedFolders(const std::vector<std::vector<std::string>> &files)
{
    if (files.empty())
        return 0;
    // The last component is the file's own name and never counts as shared, so a single path still
    // keeps a name. Each entry must hold at least one component, or the subtraction wraps round.
    std::size_t shared = files.front().size() - 1;
    for (const std::vector<std::string> &f : files) {
        shared = std::min(shared, f.size() - 1);
        // shared only shrinks, so the first file always has enough components to compare. For
        // class/rossi_mario/somma.zam and class/bianchi_anna/somma.zam it starts at 2 and ends at
        // 1.
        const auto differ = std::mismatch(
            f.begin(), f.begin() + static_cast<std::ptrdiff_t>(shared), files.front().begin());
        shared = static_cast<std::size_t>(differ.first - f.begin());
    }
    return shared;
}

} // namespace

std::vector<std::string> programNames(const std::vector<std::string> &paths)
{
    std::vector<std::vector<std::string>> files;
    for (const std::string &path : paths)
        if (path != "-") {
            files.push_back(componentsOf(path));
            // A path such as "." or "a/.." leaves no component; it stands for itself, which keeps
            // the entry non-empty for sharedFolders.
            if (files.back().empty())
                files.back().push_back(path);
        }
    const std::size_t shared = sharedFolders(files);
    std::vector<std::string> names;
    std::set<std::string> taken;
    std::size_t file = 0;
    for (const std::string &path : paths) {
        // files has no entry for "-", so its index moves on only for the other paths.
        const std::string base =
            path == "-" ? std::string("stdin") : withoutExtension(joined(files[file++], shared));
        std::string name = base;
        // The first path keeps the plain name. A numbered name is tried against the set as well:
        // if "a-2" is already taken, a second "a" becomes "a-3".
        for (int n = 2; !taken.insert(name).second; ++n) {
            name = base;
            name += '-';
            name += decimal(n);
        }
        names.push_back(std::move(name));
    }
    return names;
}

std::string reportFileOf(const std::string &name)
{
    std::string file;
    std::size_t from = 0;
    // The bound is inclusive so that an empty name, or the nothing after a final slash, still
    // yields a component: "" gives "_.txt".
    while (from <= name.size()) {
        std::size_t to = name.find('/', from);
        if (to == std::string::npos)
            to = name.size();
        std::string part = name.substr(from, to - from);
        // An absolute name such as "/x" begins with an empty component and becomes "_/x.txt",
        // which is relative again.
        if (part.empty() || part == "." || part == "..")
            part = "_";
        if (!file.empty())
            file += '/';
        file += part;
        from = to + 1;
    }
    file += ".txt";
    return file;
}

} // namespace zam::cli
