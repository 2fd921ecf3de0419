#include "zamrun/cases/class_results.h"

#include <algorithm>

namespace zam::cli {

ProgramResult::Counts ProgramResult::counts(std::size_t cases) const
{
    Counts n;
    if (error) {
        n.failed = cases;
        return n;
    }
    for (const CaseResult &r : results) {
        if (r.skipped())
            ++n.skipped;
        else if (r.passed())
            ++n.passed;
        else
            ++n.failed;
        if (std::find(r.faults.begin(), r.faults.end(), Fault::StepLimit) != r.faults.end())
            ++n.limit;
    }
    return n;
}

std::string programName(const std::string &path)
{
    if (path == "-")
        return "stdin";
    std::string name = path.substr(path.find_last_of('/') + 1);
    constexpr std::string_view extension = ".zam";
    if (name.size() > extension.size() &&
        std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, char b) {
            return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
        }))
        name.resize(name.size() - extension.size());
    return name;
}

} // namespace zam::cli
