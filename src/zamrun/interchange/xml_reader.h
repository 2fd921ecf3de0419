#pragma once

// The part of XML that JFLAP's files use: a prolog, elements with attributes,
// character data with the five named entities and numeric character
// references, CDATA sections and comments. A document type declaration is
// refused (its entities could expand without end).

#include "zamrun/interchange/diagnostics.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zam::interchange {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;                  // the character data directly inside
    std::vector<std::string> comments; // the comments directly inside
    int line = 0;

    const XmlElement *child(std::string_view childName) const;
    std::vector<const XmlElement *> childrenNamed(std::string_view childName) const;
    std::optional<std::string> attribute(std::string_view attributeName) const;
};

// The root element of a UTF-8 document; comments before it are counted among
// its own. Throws FormatError at the line of the first fault.
XmlElement readXml(std::string_view document);

} // namespace zam::interchange
