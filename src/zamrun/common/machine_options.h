#pragma once

#include "machine/fields.h"
#include "machine/text.h"

#include <CLI/CLI.hpp>

#include <string>

namespace zam::cli {

enum class Format { Text, Json, Csv };

// Whether a subcommand offers --format csv (a table of results) too.
enum class FormatChoice { TextOrJson, WithCsv };

// The window's three fields and the output format, as the command line gives
// them (UTF-8) and as the machine takes them (machine bytes).
struct MachineOptions {
    std::string qinit = kDefaultT.qinit;
    std::string qend = kDefaultT.qend;
    std::string blank = kDefaultT.blank;
    std::string preset;
    Format format = Format::Text;

    // The fields in machine bytes, a preset filling those not given.
    Text qinitBytes() const;
    Text qendBytes() const;
    Text blankBytes() const;

    // Set while parsing: which fields the command line names itself.
    bool qinitGiven = false;
    bool qendGiven = false;
    bool blankGiven = false;
};

// --qinit, --qend, --blank, --preset and --format on a subcommand.
void addMachineOptions(CLI::App &command, MachineOptions &options,
                       FormatChoice formats = FormatChoice::TextOrJson);

// --format alone, for a subcommand without the three fields.
void addFormatOption(CLI::App &command, Format &format,
                     FormatChoice formats = FormatChoice::TextOrJson);

} // namespace zam::cli
