/*
 * Registers the machine and format options on a subcommand and works out the fields the machine
 * gets. Parsing only stores the UTF-8 values and notes which were given; the choice between them
 * and a preset is made when qinitBytes, qendBytes or blankBytes is called, so these belong after
 * parsing. The callbacks keep references to the caller's options, which therefore must live until
 * parsing is over.
 */
#include "zamrun/common/machine_options.h"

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
    // No preset: the callers then use the stored value, which starts as that of kDefaultT.
    return nullptr;
}

} // namespace

// A preset counts only for a field not given. With "--preset U --qinit 005" the initial state is
// 005 and the other two fields come from kDefaultU, in whatever order the options stand, because
// nothing is decided while parsing.
Text MachineOptions::qinitBytes() const
{
    const Fields *p = presetNamed(preset);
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

namespace {

// A field option: value takes what the command line gives, and given
// records that it gave it.
void addFieldOption(CLI::App &command, const std::string &name, std::string &value, bool &given,
                    const std::string &description)
{
    command
        .add_option_function<std::string>(
            name,
            [&value, &given](const std::string &v) {
                value = v;
                // The value alone cannot show this: a user who types the default text together
                // with a preset must still win over the preset.
                given = true;
            },
            description)
        ->type_name("TEXT");
}

// How a preset fills the fields, as its button's help says: 001 000 -.
std::string presetText(const Fields &f)
{
    return f.qinit + " " + f.qend + " " + f.blank;
}

} // namespace

void addMachineOptions(CLI::App &command, MachineOptions &options, FormatChoice formats)
{
    addFieldOption(command, "--qinit", options.qinit, options.qinitGiven,
                   "Initial state, as typed in the Qinit field (default \"" + kDefaultT.qinit +
                       "\")");
    addFieldOption(command, "--qend", options.qend, options.qendGiven,
                   "Final state, as typed in the Qend field (default \"" + kDefaultT.qend + "\")");
    addFieldOption(command, "--blank", options.blank, options.blankGiven,
                   "Blank symbol, as typed in the Blank field (default \"" + kDefaultT.blank +
                       "\"; may be empty)");
    command
        .add_option("--preset", options.preset,
                    "Fill the three fields as \"Default T\" (" + presetText(kDefaultT) +
                        ") or \"Default U\" (" + presetText(kDefaultU) +
                        ") does; --qinit, --qend, --blank still win")
        ->check(CLI::IsMember({"T", "U"}).description(""))
        ->type_name("T|U");
    addFormatOption(command, options.format, formats);
}

void addFormatOption(CLI::App &command, Format &format, FormatChoice formats)
{
    std::map<std::string, Format> names{{"text", Format::Text}, {"json", Format::Json}};
    std::vector<std::string> words{"text", "json"};
    const bool csv = formats == FormatChoice::WithCsv;
    // The word goes into both the map and the list, since one converts it and the other admits it.
    // Without WithCsv, "--format csv" is refused as an unknown word.
    if (csv) {
        names.emplace("csv", Format::Csv);
        words.emplace_back("csv");
    }
    command
        .add_option_function<std::string>(
            "--format", [&format, names](const std::string &v) { format = names.at(v); },
            csv ? "Output: text for people, json for JSON Lines, csv for a table of the programs"
                : "Output: text for people, json for JSON Lines")
        // The check's own description would show its internals.
        ->check(CLI::IsMember(words).description(""))
        ->type_name(csv ? "text|json|csv" : "text|json");
}

} // namespace zam::cli
