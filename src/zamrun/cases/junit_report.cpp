#include "zamrun/cases/junit_report.h"

#include "charset/cp1252.h"
#include "zamrun/cases/case_reasons.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/shown_path.h"

#include <algorithm>
#include <charconv>

namespace zam::cli {
namespace {

// UTF-8 text as XML character data or an attribute's value. A TAB, LF and
// CR are written as references, which an attribute keeps as they are (a
// plain one would be read as a blank); the other control characters XML 1.0
// does not allow become "?".
std::string xmlText(std::string_view utf8)
{
    std::string out;
    for (char ch : utf8) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += codeOf(ch) < 0x20 ? '?' : ch;
        }
    }
    return out;
}

std::string seconds(double s)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, s, std::chars_format::fixed, 6);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// A report reader splits a class name at its last dot: the name has none.
std::string className(const std::string &shownName)
{
    std::string name = shownName;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::Interrupted:
        return "interrupted";
    case Fault::StepLimit:
        return "step-limit";
    case Fault::TapeLimit:
        return "tape-limit";
    case Fault::Halted:
        return "halted";
    case Fault::Tape:
        return "tape";
    case Fault::Transitions:
        return "transitions";
    case Fault::Head:
        return "head";
    case Fault::LostCells:
        return "lost-cells";
    }
    return "failure";
}

struct Totals {
    std::size_t tests = 0, failures = 0, errors = 0, skipped = 0;
    double time = 0;

    std::string attributes() const
    {
        return " tests=\"" + decimal(tests) + "\" failures=\"" + decimal(failures) +
               "\" errors=\"" + decimal(errors) + "\" skipped=\"" + decimal(skipped) +
               "\" time=\"" + seconds(time) + "\"";
    }
    void add(const Totals &t)
    {
        tests += t.tests, failures += t.failures, errors += t.errors, skipped += t.skipped;
        time += t.time;
    }
};

std::string testcase(const std::string &cls, const TestCase &c, const CaseResult *r,
                     const std::optional<std::string> &error, Totals &totals)
{
    ++totals.tests;
    std::string xml = "    <testcase classname=\"" + xmlText(cls) + "\" name=\"" +
                      xmlText(caseLabel(c)) + ": " + xmlText(utf8FromBytes(c.input)) +
                      "\" time=\"" + seconds(r ? r->seconds : 0) + "\"";
    if (error) {
        ++totals.errors;
        const std::string why = xmlText(*error);
        return xml + ">\n      <error message=\"" + why + "\" type=\"program file\">" + why +
               "</error>\n    </testcase>\n";
    }
    totals.time += r->seconds;
    if (r->passed())
        return xml + "/>\n";
    const std::string why =
        xmlText(reasonText(c, *r) + (c.hint.empty() ? "" : "; hint: " + utf8FromBytes(c.hint)));
    // Ctrl-C stops the cases that are running: they did not fail, they were
    // not let finish.
    if (r->skipped() || r->faults.front() == Fault::Interrupted) {
        ++totals.skipped;
        return xml + ">\n      <skipped message=\"" + why + "\"/>\n    </testcase>\n";
    }
    ++totals.failures;
    return xml + ">\n      <failure message=\"" + why + "\" type=\"" +
           faultName(r->faults.front()) + "\">" + why + "</failure>\n    </testcase>\n";
}

} // namespace

std::string junitReport(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs)
{
    Totals all;
    std::string suites;
    for (const ProgramResult &p : programs) {
        const std::string name = shownPath(p.name);
        const std::string cls = className(name);
        Totals totals;
        std::string body;
        for (std::size_t i = 0; i < cases.size(); ++i)
            body += testcase(cls, cases[i], p.error ? nullptr : &p.results[i], p.error, totals);
        suites += "  <testsuite name=\"" + xmlText(name) + "\"" + totals.attributes() +
                  ">\n    <properties>\n      <property name=\"file\" value=\"" +
                  xmlText(shownPath(p.path)) + "\"/>\n    </properties>\n" + body +
                  "  </testsuite>\n";
        all.add(totals);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"zam-run\"" +
           all.attributes() + ">\n" + suites + "</testsuites>\n";
}

} // namespace zam::cli
