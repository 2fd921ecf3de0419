/*
 * Picks one of the three formats by option name, file extension or content, and passes reading and
 * writing on to that format's own functions. The path gives no format when its extension is
 * unknown, whereas the content check always settles on one.
 */
#include "zamrun/interchange/formats.h"

namespace zam::interchange {

std::optional<Format> formatNamed(std::string_view name)
{
    if (name == "jff")
        return Format::Jff;
    if (name == "lines")
        return Format::Lines;
    if (name == "yaml")
        return Format::Yaml;
    return std::nullopt;
}

std::string nameOf(Format format)
{
    switch (format) {
    case Format::Jff:
        return "jff";
    case Format::Lines:
        return "lines";
    case Format::Yaml:
        return "yaml";
    }
    return {};
}

std::string titleOf(Format format)
{
    switch (format) {
    case Format::Jff:
        return "JFLAP (.jff)";
    case Format::Lines:
        return "righe di regole (.txt)";
    case Format::Yaml:
        return "YAML (table:)";
    }
    return {};
}

namespace {

// Only s is folded to lower case, and only its ASCII letters, so end must be given in lower case:
// "A.JFF" ends with ".jff".
bool endsWith(std::string_view s, std::string_view end)
{
    if (s.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = s[s.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<Format> formatOfPath(std::string_view path)
{
    if (endsWith(path, ".jff"))
        return Format::Jff;
    if (endsWith(path, ".yaml") || endsWith(path, ".yml"))
        return Format::Yaml;
    if (endsWith(path, ".txt") || endsWith(path, ".tm"))
        return Format::Lines;
    return std::nullopt;
}

Format formatOfContent(std::string_view text)
{
    // A UTF-8 byte order mark would otherwise hide a '<' or a "table:" at the very start.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '<')
        return Format::Jff;
    for (std::size_t from = 0; from < text.size();) {
        // A last line without a newline makes find return npos, which min cuts down to the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line = text.substr(from, end - from);
        // Matches at the start of the line only, so an indented "table:" does not count.
        if (line.rfind("table:", 0) == 0)
            return Format::Yaml;
        from = end + 1;
    }
    return Format::Lines;
}

ForeignMachine readFormat(Format format, std::string_view text, Diagnostics &diagnostics)
{
    switch (format) {
    case Format::Jff:
        return readJff(text, diagnostics);
    case Format::Yaml:
        return readYaml(text, diagnostics);
    case Format::Lines:
        break;
    }
    // Reached for Lines; leaving the switch by break gives the function a return on every path.
    return readLines(text, diagnostics);
}

std::string writeFormat(Format format, const ForeignMachine &machine, Diagnostics &diagnostics)
{
    switch (format) {
    case Format::Jff:
        return writeJff(machine, diagnostics);
    case Format::Yaml:
        return writeYaml(machine, diagnostics);
    case Format::Lines:
        break;
    }
    return writeLines(machine, diagnostics);
}

} // namespace zam::interchange
