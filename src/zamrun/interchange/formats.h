#pragma once

// The three formats of the other simulators that zam-run reads and writes.

#include "zamrun/interchange/diagnostics.h"
#include "zamrun/interchange/foreign_machine.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam::interchange {

enum class Format {
    Jff,   // JFLAP's XML, <structure><type>turing</type>
    Lines, // the web simulator's "state symbol new-symbol direction new-state"
    Yaml,  // the web visualiser's YAML with a table:
};

// "jff", "lines", "yaml": as --from and --to name them.
std::optional<Format> formatNamed(std::string_view name);
std::string nameOf(Format format);
// The format, for the Zam note that says where a program came from.
std::string titleOf(Format format);

// The format a file's name gives (.jff; .yaml or .yml; .txt or .tm), if any.
std::optional<Format> formatOfPath(std::string_view path);
// The format of a file's text: XML opens with '<', YAML has a top-level
// "table:" key; anything else is taken as lines.
Format formatOfContent(std::string_view text);

// Each reader fills a machine from a UTF-8 file, with its faults at their
// lines; each writer gives a machine with no wildcards in its format, or
// errors for what the format cannot say.
ForeignMachine readJff(std::string_view text, Diagnostics &diagnostics);
ForeignMachine readLines(std::string_view text, Diagnostics &diagnostics);
ForeignMachine readYaml(std::string_view text, Diagnostics &diagnostics);
std::string writeJff(const ForeignMachine &machine, Diagnostics &diagnostics);
std::string writeLines(const ForeignMachine &machine, Diagnostics &diagnostics);
std::string writeYaml(const ForeignMachine &machine, Diagnostics &diagnostics);

ForeignMachine readFormat(Format format, std::string_view text, Diagnostics &diagnostics);
std::string writeFormat(Format format, const ForeignMachine &machine, Diagnostics &diagnostics);

// The note the writers put at the top of what they write.
inline constexpr std::string_view kExportedBy = "Exported from Zam by zam-run export";
// The comment that carries the tape input through the formats with no place
// for one (jff, lines): "input: 11+1".
inline constexpr std::string_view kInputComment = "input:";

} // namespace zam::interchange
