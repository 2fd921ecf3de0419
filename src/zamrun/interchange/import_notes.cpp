/*
 * Writes the facts about an imported program into note lines and parses them back. Both directions
 * share the label constants and the quoting rules of noteValue and readValue, so a change to one
 * side must be matched on the other. The origin and blankMoved are written for the reader of the
 * program and are not recovered by readNotes.
 */
#include "zamrun/interchange/import_notes.h"

namespace zam::interchange {
namespace {

constexpr std::string_view kNote = "999 # ";
constexpr std::string_view kFields = "Campi:";
constexpr std::string_view kStates = "Stati:";
constexpr std::string_view kBlankSpelling = "Blank nel file:";
constexpr std::string_view kTape = "Nastro=";
// A note line is read up to column 80, as the editor's line fetch gives it.
constexpr std::size_t kNoteWidth = 78;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A value as a note writes it: as it is, or in double quotes (a quote
// doubled) when it is empty, holds a blank or opens with a quote.
Text noteValue(std::string_view value)
{
    // A quote inside a plain value stays as it is, since readValue looks for quoting only when the
    // first character is a quote. The value say "hi" holds a blank and becomes "say ""hi""".
    bool plain = !value.empty() && value.front() != '"';
    for (char c : value)
        plain = plain && !isBlank(c);
    if (plain)
        return Text(value);
    Text out = "\"";
    for (char c : value)
        out += c == '"' ? Text("\"\"") : Text(1, c);
    return out + "\"";
}

// The value at the start of s, and how many characters it took.
std::pair<Text, std::size_t> readValue(std::string_view s)
{
    if (s.empty() || s.front() != '"') {
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end]))
            ++end;
        return {Text(s.substr(0, end)), end};
    }
    Text value;
    // A doubled quote stands for one and a single quote closes the value. The count includes both
    // outer quotes, so "a b" takes 5 characters. A value never closed runs to the end of s.
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != '"') {
            value += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '"') {
            value += '"';
            ++i;
        } else {
            return {value, i + 1};
        }
    }
    return {value, s.size()};
}

// The NAME=VALUE pairs of s.
std::vector<std::pair<Text, Text>> pairsOf(std::string_view s)
{
    std::vector<std::pair<Text, Text>> pairs;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i]))
            ++i;
        const std::size_t from = i;
        while (i < s.size() && !isBlank(s[i]) && s[i] != '=')
            ++i;
        // A word without = is not a pair and is skipped, which is how labels such as Campi: and
        // the remark in parentheses drop out.
        if (i >= s.size() || s[i] != '=') {
            while (i < s.size() && !isBlank(s[i]))
                ++i;
            continue;
        }
        Text key(s.substr(from, i - from));
        auto [value, taken] = readValue(s.substr(i + 1));
        // The 1 is for the = sign; an = followed by a blank gives an empty value.
        i += 1 + taken;
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return pairs;
}

} // namespace

std::vector<Text> noteLines(const ImportNotes &n)
{
    std::vector<Text> lines;
    lines.push_back(Text(kNote) + "Importato con zam-run import da " + n.origin + ".");
    Text fields = Text(kNote) + Text(kFields) + " Qinit=" + n.qinit + " Qend=" + n.qend +
                  " Blank=" + noteValue(n.blank) + " (Default T";
    if (n.blankMoved)
        fields += ", poi Blank " + n.blank + ": - \xE8 un simbolo della macchina";
    lines.push_back(fields + ")");
    Text line = Text(kNote) + Text(kStates);
    for (const auto &[state, name] : n.names) {
        const Text pair = " " + state + "=" + noteValue(name);
        // The second condition keeps a pair too wide for the limit from leaving a bare label line
        // before it: such a pair gets an overlong line of its own.
        if (line.size() + pair.size() > kNoteWidth && line.size() > kNote.size() + kStates.size()) {
            lines.push_back(line);
            line = Text(kNote) + Text(kStates);
        }
        line += pair;
    }
    // Pushes the line still being filled, or the bare label when there are no names.
    lines.push_back(line);
    if (n.blankSpelling)
        lines.push_back(Text(kNote) + Text(kBlankSpelling) + " " + noteValue(*n.blankSpelling));
    if (n.tape)
        lines.push_back(Text(kNote) + Text(kTape) + *n.tape);
    return lines;
}

ImportNotes readNotes(const std::vector<std::string_view> &notes)
{
    ImportNotes n;
    for (std::string_view note : notes) {
        if (note.substr(0, kNote.size()) != kNote)
            continue;
        const std::string_view text = note.substr(kNote.size());
        if (text.substr(0, kStates.size()) == kStates) {
            // Names add up over several Stati: lines, in the order of the notes.
            for (auto &pair : pairsOf(text.substr(kStates.size())))
                n.names.push_back(std::move(pair));
            continue;
        }
        // This label contains blanks, so pairsOf would split it; it is matched whole instead.
        if (text.substr(0, kBlankSpelling.size()) == kBlankSpelling) {
            std::string_view rest = text.substr(kBlankSpelling.size());
            while (!rest.empty() && isBlank(rest.front()))
                rest.remove_prefix(1);
            n.blankSpelling = readValue(rest).first;
            continue;
        }
        // Qinit, Qend and Blank count only in a Campi: note, while the tape is taken from any note
        // that gets this far. A later value replaces an earlier one.
        const bool fields = text.substr(0, kFields.size()) == kFields;
        for (auto &[key, value] : pairsOf(text)) {
            if (fields && key == "Qinit")
                n.qinit = value;
            else if (fields && key == "Qend")
                n.qend = value;
            else if (fields && key == "Blank")
                n.blank = value;
            else if (key + "=" == kTape)
                n.tape = value;
        }
    }
    return n;
}

std::optional<Text> originalName(const ImportNotes &notes, std::string_view state)
{
    // A state with several names gives the one noted first.
    for (const auto &[s, name] : notes.names)
        if (s == state)
            return name;
    return std::nullopt;
}

} // namespace zam::interchange
