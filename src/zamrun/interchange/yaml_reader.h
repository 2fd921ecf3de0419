#pragma once

// The part of YAML that the visualiser's machines use: block mappings and
// sequences by indentation, flow sequences and mappings on one line ([1,0],
// {write: 1, L: done}), plain, single- and double-quoted scalars, comments.
// Anchors, tags, block scalars and multi-line flow collections are refused.

#include "zamrun/interchange/diagnostics.h"

#include <string>
#include <string_view>
#include <vector>

namespace zam::interchange {

struct YamlEntry;

struct YamlNode {
    enum class Kind { Null, Scalar, Sequence, Mapping };
    Kind kind = Kind::Null;
    std::string text; // a scalar, as written (quotes and escapes taken off)
    bool quoted = false;
    std::vector<YamlNode> items;    // a sequence
    std::vector<YamlEntry> entries; // a mapping, in order
    int line = 0;

    // The value of a key given as a scalar, or nullptr.
    const YamlNode *value(std::string_view key) const;
};

struct YamlEntry {
    YamlNode key;
    YamlNode value;
};

// The document of a UTF-8 text (a null node when it is empty). Throws
// FormatError at the line of the first fault.
YamlNode readYaml(std::string_view text);

} // namespace zam::interchange
