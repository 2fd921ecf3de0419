/*
 * Registers the options that describe a machine and its output format, and works out the three
 * fields from them. Parsing only records the typed values and whether each was given; the
 * accessors choose between value and preset when called, so the order of options on the command
 * line does not matter. The callbacks hold a reference to the options object, which must therefore
 * outlive the parse.
 */
#include "zamrun/machine_options.h"

#include "charset/cp1252.h"

#include <map>
#include <vector>

namespace zam::cli {
namespace {

// The two buttons "Default T" and "Default U".
const Fields *presetNamed(const std::string &name)
{
    if (name == "T")
        return &kDefaultT;
    if (name == "U")
        return &kDefaultU;
    // No preset: the accessors then use their own member, typed or default.
    return nullptr;
}

} // namespace

Text MachineOptions::qinitBytes() const
{
    const Fields *p = presetNamed(preset);
    // A typed value beats the preset, and the preset beats the default. With --preset U --qinit
    // 005 this gives 005, while the other two fields still come from Default U.
    return bytesFromUtf8(p && !qinitGiven ? p->qinit : qinit);
}

Text MachineOptions::qendBytes() const
{
    const Fields *p = presetNamed(preset);
    return bytesFromUtf8(p && !qendGiven ? p->qend : qend);
}

Text MachineOptions::blankBytes() const
{
    const Fields *p = presetNamed(preset);
    return bytesFromUtf8(p && !blankGiven ? p->blank : blank);
}

void addMachineOptions(CLI::App &command, MachineOptions &options, FormatChoice formats)
{
    command
        .add_option_function<std::string>(
            "--qinit",
            [&options](const std::string &v) {
                options.qinit = v;
                // The value alone cannot tell a typed "001" from the default; without the flag,
                // --preset U --qinit 001 would lose the typed value.
                options.qinitGiven = true;
            },
            "Initial state, as typed in the Qinit field (default \"001\")")
        ->type_name("TEXT");
    command
        .add_option_function<std::string>(
            "--qend",
            [&options](const std::string &v) {
                options.qend = v;
                options.qendGiven = true;
            },
            "Final state, as typed in the Qend field (default \"000\")")
        ->type_name("TEXT");
    command
        .add_option_function<std::string>(
            "--blank",
            [&options](const std::string &v) {
                options.blank = v;
                // Keeps an empty blank typed on purpose apart from one not given.
                options.blankGiven = true;
            },
            "Blank symbol, as typed in the Blank field (default \"-\"; may be empty)")
        ->type_name("TEXT");
    command
        .add_option("--preset", options.preset,
                    "Fill the three fields as \"Default T\" (001 000 -) or \"Default U\" "
                    "(000 028 -) does; --qinit, --qend, --blank still win")
        ->check(CLI::IsMember({"T", "U"}).description(""))
        ->type_name("T|U");
    // names and words must list the same formats: the check lets through what is in words, and
    // names.at throws for a word it lacks. The callback copies names, as this local is gone by the
    // time of parsing.
    std::map<std::string, Format> names{{"text", Format::Text}, {"json", Format::Json}};
    std::vector<std::string> words{"text", "json"};
    const bool csv = formats == FormatChoice::WithCsv;
    if (csv) {
        names.emplace("csv", Format::Csv);
        words.emplace_back("csv");
    }
    command
        .add_option_function<std::string>(
            "--format", [&options, names](const std::string &v) { options.format = names.at(v); },
            csv ? "Output: text for people, json for JSON Lines, csv for a table of the programs"
                : "Output: text for people, json for JSON Lines")
        // The check's own description would show its internals.
        ->check(CLI::IsMember(words).description(""))
        ->type_name(csv ? "text|json|csv" : "text|json");
}

} // namespace zam::cli
