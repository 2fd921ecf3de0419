/*
 * Builds the results of a test run as one JUnit XML string. A first pass over the results sums
 * failures and times, since those totals stand in the opening tags; a second writes a testcase for
 * each case, with a failure element where it did not pass. Machine bytes become UTF-8 first and
 * are escaped after that, once, on their way into the XML.
 */
#include "zamrun/junit_report.h"

#include "charset/cp1252.h"
#include "zamrun/decimal.h"

#include <charconv>

namespace zam::cli {
namespace {

// UTF-8 text as XML character data; characters XML 1.0 does not allow become "?".
std::string xmlText(std::string_view utf8)
{
    std::string out;
    for (char ch : utf8) {
        // Bytes from 0x80 up are parts of UTF-8 sequences: as unsigned values they pass the test
        // against 0x20 below, where a negative char would turn into "?".
        unsigned char c = codeOf(ch);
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
        default:
            // Only the tab survives among the control characters; a line feed or carriage return
            // becomes "?" too, which keeps attribute values on one line.
            out += (c < 0x20 && ch != '\t') ? '?' : ch;
        }
    }
    return out;
}

std::string xmlBytes(std::string_view bytes)
{
    return xmlText(utf8FromBytes(bytes));
}

std::string seconds(double s)
{
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign stays a point: 0.25 gives "0.250000". A
    // number too long for the buffer gives "0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, s, std::chars_format::fixed, 6);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Why a case failed, for people (UTF-8).
std::string failureReason(const TestCase &c, const CaseResult &r)
{
    if (r.report.end == RunEnd::Interrupted)
        return "interrupted after " + decimal(r.report.transitions) + " transitions";
    if (r.report.end == RunEnd::Limit)
        return "the step limit was reached after " + decimal(r.report.transitions) +
               " transitions, in state \"" + utf8FromBytes(r.report.state) + "\"";
    // Compared only after the ends above, so a run that was cut short is reported as such and not
    // as a wrong tape.
    if (r.report.tape != c.expected)
        return "expected the tape \"" + utf8FromBytes(c.expected) + "\", got \"" +
               utf8FromBytes(r.report.tape) + "\"";
    return "expected " + decimal(*c.transitions) + " transitions, got " +
           decimal(r.report.transitions);
}

} // namespace

std::string junitReport(const std::string &suiteName, const std::vector<TestCase> &cases,
                        const std::vector<CaseResult> &results)
{
    std::size_t failures = 0;
    double total = 0;
    for (const CaseResult &r : results) {
        failures += !r.passed;
        total += r.seconds;
    }
    const std::string name = xmlText(suiteName);
    const std::string counts = " tests=\"" + decimal(cases.size()) + "\" failures=\"" +
                               decimal(failures) + "\" errors=\"0\"";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites name=\"zam-run\"" + counts + " time=\"" + seconds(total) + "\">\n";
    xml += "  <testsuite name=\"" + name + "\"" + counts + " skipped=\"0\" time=\"" +
           seconds(total) + "\">\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TestCase &c = cases[i];
        // Paired by index: results needs an entry for every case, in the same order.
        const CaseResult &r = results[i];
        xml += "    <testcase classname=\"" + name + "\" name=\"line " + decimal(c.line) + ": " +
               xmlBytes(c.input) + "\" time=\"" + seconds(r.seconds) + "\"";
        if (r.passed) {
            xml += "/>\n";
            continue;
        }
        const std::string why = xmlText(failureReason(c, r));
        xml += ">\n      <failure message=\"" + why + "\" type=\"mismatch\">" + why +
               "</failure>\n    </testcase>\n";
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

} // namespace zam::cli
