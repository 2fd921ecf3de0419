/*
 * Builds the JUnit XML, either whole through junitReport or from parts that a caller puts
 * together. Each junitTestcase call adds its case to the totals it is given, and the heads print
 * those totals as attributes. So the text is made in another order than it is read: a suite's
 * testcases first, then its head, and the report's head after the last suite.
 */
#include "zamrun/cases/junit_report.h"

#include "charset/cp1252.h"
#include "zamrun/cases/case_reasons.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/common/xml_text.h"

#include <algorithm>
#include <charconv>

namespace zam::cli {
namespace {

std::string seconds(double s)
{
    // to_chars writes a point whatever the locale, and no closing NUL, hence the string made from
    // two pointers. 1.5 gives "1.500000"; a number too long for the buffer gives "0".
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
    // Reached only by a value that none of the cases above names.
    return "failure";
}

} // namespace

std::string JunitTotals::attributes() const
{
    // Starts with a blank so that it can follow an element's name or its last attribute directly.
    return " tests=\"" + decimal(tests) + "\" failures=\"" + decimal(failures) + "\" errors=\"" +
           decimal(errors) + "\" skipped=\"" + decimal(skipped) + "\" time=\"" + seconds(time) +
           "\"";
}

void JunitTotals::add(const JunitTotals &t)
{
    tests += t.tests, failures += t.failures, errors += t.errors, skipped += t.skipped;
    time += t.time;
}

std::string junitClassName(const std::string &programName)
{
    return className(shownPath(programName));
}

std::string junitTestcase(const std::string &cls, const TestCase &c, const CaseResult *r,
                          const std::optional<std::string> &error, JunitTotals &totals)
{
    // Each case counts as a test, and in at most one of errors, skipped and failures, according to
    // the branch that returns.
    ++totals.tests;
    std::string xml = "    <testcase classname=\"" + xmlText(cls) + "\" name=\"" +
                      xmlText(caseLabel(c)) + ": " + xmlText(utf8FromBytes(c.input)) +
                      "\" time=\"" + seconds(r ? r->seconds : 0) + "\"";
    // This must come before r is used: r is null for a program not read. Such a case adds no time.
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
    // The type comes from the first fault alone, while the text is the whole reason with its hint.
    return xml + ">\n      <failure message=\"" + why + "\" type=\"" +
           faultName(r->faults.front()) + "\">" + why + "</failure>\n    </testcase>\n";
}

std::string junitSuiteHead(const std::string &programName, const std::string &path,
                           const JunitTotals &totals)
{
    return "  <testsuite name=\"" + xmlText(shownPath(programName)) + "\"" + totals.attributes() +
           ">\n    <properties>\n      <property name=\"file\" value=\"" +
           xmlText(shownPath(path)) + "\"/>\n    </properties>\n";
}

std::string junitHead(const JunitTotals &all)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"zam-run\"" +
           all.attributes() + ">\n";
}

std::string junitReport(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs)
{
    JunitTotals all;
    std::string suites;
    for (const ProgramResult &p : programs) {
        const std::string cls = junitClassName(p.name);
        JunitTotals totals;
        std::string body;
        // A program without an error must hold a result for each case, as the index is not checked
        // here.
        for (std::size_t i = 0; i < cases.size(); ++i)
            body +=
                junitTestcase(cls, cases[i], p.error ? nullptr : &p.results[i], p.error, totals);
        // The head is made only now, when the loop above has filled totals.
        suites += junitSuiteHead(p.name, p.path, totals) + body + kJunitSuiteEnd;
        all.add(totals);
    }
    return junitHead(all) + suites + kJunitEnd;
}

} // namespace zam::cli
