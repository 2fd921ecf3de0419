#include "zamrun/cases/cases_file.h"

#include "zamrun/cases/cases_format_text.h"

#include "charset/cp1252.h"
#include "machine/text_lines.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/common/step_limit.h"
#include "zamrun/common/utf16_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace zam::cli {

const char *const kCasesFormatHelp = kCasesFormatText;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field as written: its text, and whether it was in quotes. The text of
// a field without quotes is its characters in the line; that of a quoted
// one, with each doubled quote made one, lives in the reader until it reads
// the next quoted field.
struct Field {
    std::string_view text;
    bool quoted = false;
    std::size_t at = 0; // byte index of its first character in the line
};

class LineReader {
public:
    LineReader(std::string_view line, int number) : s_(line), number_(number) {}

    bool atEnd()
    {
        skipBlanks();
        return i_ >= s_.size();
    }
    std::size_t at() const { return i_; }
    // Whether a blank, a "|" or the end comes next: an empty value.
    bool atValueEnd() const { return i_ >= s_.size() || isBlank(s_[i_]) || s_[i_] == '|'; }
    [[noreturn]] void fail(const std::string &why) const { failAt(i_, why); }
    // The column counts characters, not bytes: every byte but a UTF-8
    // continuation byte starts one.
    [[noreturn]] void failAt(std::size_t byte, const std::string &why) const
    {
        const std::string_view before = s_.substr(0, std::min(byte, s_.size()));
        const auto column = 1 + std::count_if(before.begin(), before.end(), [](char c) {
                                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                            });
        throw CommandError("cases file line " + decimal(number_) + ", column " + decimal(column) +
                           ": " + why);
    }
    // A field up to the next "|" (not taken) or the end; a setting's value
    // also ends at a blank.
    Field field(bool stopAtBlank = false)
    {
        skipBlanks();
        Field f;
        f.at = i_;
        if (i_ < s_.size() && s_[i_] == '"') {
            f.text = quoted();
            f.quoted = true;
            return f;
        }
        const std::size_t from = i_;
        // A field that may hold blanks ends at the next "|", which memchr
        // finds faster than a loop; the blanks before it are not its own.
        if (!stopAtBlank) {
            const std::size_t bar = s_.find('|', from);
            const std::size_t end = bar == std::string_view::npos ? s_.size() : bar;
            std::size_t to = end;
            while (to > from && isBlank(s_[to - 1]))
                --to;
            i_ = end;
            f.text = s_.substr(from, to - from);
            return f;
        }
        // Settings' values are short: one pass finds both the end and the
        // last character that is not a blank. The index is a local one,
        // which the compiler need not store for every character it reads.
        std::size_t to = i_;
        std::size_t i = i_;
        for (; i < s_.size() && s_[i] != '|'; ++i) {
            if (!isBlank(s_[i]))
                to = i + 1;
            else if (stopAtBlank)
                break;
        }
        i_ = i;
        f.text = s_.substr(from, to - from);
        return f;
    }
    bool take(char c)
    {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    std::string key()
    {
        skipBlanks();
        std::size_t from = i_;
        while (i_ < s_.size() && s_[i_] != '=' && s_[i_] != '|' && !isBlank(s_[i_]))
            ++i_;
        return std::string(s_.substr(from, i_ - from));
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    void skipBlanks()
    {
        while (i_ < s_.size() && isBlank(s_[i_]))
            ++i_;
    }
    std::string_view quoted()
    {
        const std::size_t opening = i_;
        std::string &out = unquoted_;
        out.clear();
        for (++i_; i_ < s_.size(); ++i_) {
            if (s_[i_] != '"') {
                out += s_[i_];
            } else if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                out += '"';
                ++i_;
            } else {
                ++i_;
                return out;
            }
        }
        failAt(opening, "the quote opened here is not closed on its line");
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int number_;
    std::string unquoted_; // the last quoted field's text
};

// Most fields are ASCII, the same in both character sets.
bool isAscii(std::string_view utf8)
{
    // Every byte looked at, eight at a time, so that the loop needs no
    // early exit.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, utf8.data() + i, 8);
        high |= eight;
    }
    for (; i < utf8.size(); ++i)
        high |= static_cast<unsigned char>(utf8[i]);
    return (high & 0x8080808080808080u) == 0;
}

// A case's line is seldom shorter.
constexpr std::size_t kBytesACase = 16;
constexpr std::size_t kCasesReservedAtMost = std::size_t{1} << 16;

// Where the cases' texts are kept; most files are ASCII throughout, which
// is looked at once.
struct Store {
    CaseTexts &texts;
    bool asciiFile;
};

// A field's machine bytes: the field itself where the file holds them as
// they are, else a converted copy kept in the store.
std::string_view machineBytes(const Field &f, Store &store)
{
    if (!f.quoted && (store.asciiFile || isAscii(f.text)))
        return f.text;
    return store.texts.converted.emplace_back(bytesFromUtf8(f.text));
}

// What settings give a case: the window's fields and its own limits.
struct Settings {
    const Fields *fields = nullptr;
    std::optional<std::uint64_t> stepLimit;
    std::optional<std::int64_t> head;
    bool stepsWritten = false; // steps= was among them
    std::string_view hint;
    std::uint64_t weight = 1;
    std::string_view name; // on a case's own line only
};

// A case's weight is at most this: a class's sum of them stays far from
// the limit of its count.
constexpr std::uint64_t kHeaviestWeight = 1'000'000'000;

// A whole number of at most `most`; counts of transitions and step limits
// take the bound of --max-steps.
template <typename N>
N wholeNumber(const LineReader &r, const Field &f, std::string_view text, const char *what,
              N most = static_cast<N>(kMostSteps))
{
    N n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) ||
        end != text.data() + text.size())
        r.failAt(f.at,
                 std::string(what) + " is not a whole number: \"" + std::string(f.text) + "\"");
    if (ec == std::errc::result_out_of_range && text.front() == '-')
        r.failAt(f.at, std::string(what) + " is too small: \"" + std::string(f.text) +
                           "\" (at least " + decimal(std::numeric_limits<N>::min()) + ")");
    if (ec == std::errc::result_out_of_range || n > most)
        r.failAt(f.at, std::string(what) + " is too large: \"" + std::string(f.text) +
                           "\" (at most " + decimal(most) + ")");
    return n;
}

// A number setting's value; nothing, the default again, for "steps=" with
// nothing after the "=".
template <typename N>
std::optional<N> optionalNumber(const LineReader &r, const Field &f, const char *what)
{
    if (f.text.empty() && !f.quoted)
        return std::nullopt;
    return wholeNumber<N>(r, f, f.text, what);
}

std::uint64_t weightOf(const LineReader &r, const Field &f)
{
    const std::optional<std::uint64_t> w = optionalNumber<std::uint64_t>(r, f, "weight");
    if (w && *w > kHeaviestWeight)
        r.failAt(f.at, "weight is larger than " + decimal(kHeaviestWeight));
    return w.value_or(1);
}

// Settings as the rest of the line changes them; new fields are kept in
// texts, and so are names and hints.
void readSettings(LineReader &r, Settings &settings, Store &store, bool caseLine)
{
    CaseTexts &texts = store.texts;
    Fields *changed = nullptr;
    auto fields = [&]() -> Fields & {
        if (!changed) {
            changed = &texts.fields.emplace_back(*settings.fields);
            settings.fields = changed;
        }
        return *changed;
    };
    while (!r.atEnd()) {
        const std::size_t at = r.at();
        const std::string key = r.key();
        if (key.empty())
            r.failAt(at, "unexpected text after the last field");
        if (!r.take('='))
            r.failAt(at, "a setting is written NAME=VALUE, got \"" + key + "\"");
        const Field value = r.atValueEnd() ? Field{{}, false, r.at()} : r.field(true);
        if (key == "qinit")
            fields().qinit = bytesFromUtf8(value.text);
        else if (key == "qend")
            fields().qend = bytesFromUtf8(value.text);
        else if (key == "blank")
            fields().blank = bytesFromUtf8(value.text);
        else if (key == "steps")
            settings.stepLimit = optionalNumber<std::uint64_t>(r, value, "steps"),
            settings.stepsWritten = true;
        else if (key == "head")
            settings.head = optionalNumber<std::int64_t>(r, value, "head");
        else if (key == "weight")
            settings.weight = weightOf(r, value);
        else if (key == "hint")
            settings.hint = machineBytes(value, store);
        else if (key == "name" && caseLine)
            settings.name = machineBytes(value, store);
        else if (key == "name")
            r.failAt(at, "name= names one case: write it on the case's line");
        else
            r.failAt(at, "unknown setting \"" + key +
                             "\" (qinit, qend, blank, steps, head, weight, name or hint)");
    }
}

// TRANSITIONS: N, <=N or >N.
void readCount(const LineReader &r, const Field &f, TestCase &c)
{
    std::string_view t = f.text;
    if (t.empty())
        return;
    const char *what = "the transitions field";
    if (t.substr(0, 2) == "<=")
        c.atMost = wholeNumber<std::uint64_t>(r, f, t.substr(2), what);
    else if (t.front() == '>')
        c.noHaltWithin = wholeNumber<std::uint64_t>(r, f, t.substr(1), what);
    else
        c.transitions = wholeNumber<std::uint64_t>(r, f, t, what);
}

bool isLong(const TestCase &c)
{
    return c.input.size() > kTapeInputLength;
}

// Fills c, a fresh case, from the rest of the line.
void readCase(LineReader &r, int number, const Settings &current, TestCase &c, Store &store)
{
    c.line = number;
    c.input = machineBytes(r.field(), store);
    if (!r.take('|'))
        r.fail("a case is INPUT | EXPECTED [| TRANSITIONS [| SETTINGS]]");
    const Field expected = r.field();
    if (expected.quoted || expected.text != "*")
        c.expected = machineBytes(expected, store);
    c.fields = current.fields;
    c.stepLimit = current.stepLimit;
    c.head = current.head;
    c.hint = current.hint;
    c.weight = current.weight;
    bool ownSteps = false;
    if (r.take('|')) {
        readCount(r, r.field(), c);
        if (r.take('|')) {
            Settings own = current;
            own.stepsWritten = false;
            readSettings(r, own, store, true);
            c.fields = own.fields;
            c.stepLimit = own.stepLimit;
            c.head = own.head;
            c.hint = own.hint;
            c.weight = own.weight;
            c.name = own.name;
            ownSteps = own.stepsWritten;
        }
    }
    if (!r.atEnd())
        r.fail("unexpected text after the last field");
    // An "@ steps=" above does not count: the case's own >N decides.
    if (c.noHaltWithin && ownSteps)
        r.fail(">N gives the case its step limit: steps= is not needed with it");
}

// The column counts characters, as an error's does: every byte but a UTF-8
// continuation byte starts one.
void noteIfNotUtf8(std::string_view line, int number, CasesFile &file)
{
    if (isAscii(line))
        return;
    const std::size_t at = firstNonUtf8(line);
    if (at == std::string_view::npos)
        return;
    const std::string_view before = line.substr(0, at);
    file.notUtf8Line = number;
    file.notUtf8Column =
        1 + static_cast<int>(std::count_if(before.begin(), before.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
}

} // namespace

// A cases file is text. A NUL byte says it is a file of another kind, or
// UTF-16 text, as the editors of other systems may save it. The text's
// first line has the number after `linesBefore`; where it starts the file,
// it is looked at for UTF-16 as a whole.
void refuseWhatIsNotText(std::string_view text, int linesBefore, bool startsTheFile)
{
    const std::size_t nul = text.find('\0');
    const bool utf16Mark =
        startsTheFile && (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF");
    if (nul == std::string_view::npos && !utf16Mark)
        return;
    if (startsTheFile && looksUtf16(text))
        throw CommandError("the cases file is UTF-16 text: save it as UTF-8");
    int number = linesBefore;
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
        ++number;
        if (const std::size_t at = line.find('\0'); at != std::string_view::npos)
            LineReader(line, number).failAt(at, "a NUL byte: the cases file is not a text file");
    }
}

// What a block leaves to the next: the settings of the lines read, their
// fields and hint kept here since the block that held them may be gone.
struct CasesParser::State {
    Fields fields;
    Text hint;
    Settings current;
    int lines = 0; // read so far
    bool first = true;
};

CasesParser::CasesParser(const Fields &defaults) : state_(std::make_unique<State>())
{
    state_->fields = defaults;
}

CasesParser::~CasesParser() = default;

namespace {

// The most lines a cases file may have: their numbers are ints.
constexpr int kMostLines = std::numeric_limits<int>::max();

// How many bytes end the line that ends at `at` (its CR LF, CR or LF).
std::size_t lineEndAt(std::string_view text, std::size_t at)
{
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

} // namespace

CasesFile CasesParser::next(std::string text, bool last, std::size_t mostCases,
                            std::size_t &consumed)
{
    State &state = *state_;
    auto texts = std::make_unique<CaseTexts>();
    texts->file = std::move(text);
    std::string_view rest = texts->file;
    // The byte-order mark is looked for once its three bytes are there.
    if (state.first && !last && rest.size() < kByteOrderMark.size()) {
        consumed = 0;
        CasesFile file;
        file.texts = std::move(texts);
        return file;
    }
    std::size_t skipped = 0;
    if (state.first && rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        rest.remove_prefix(kByteOrderMark.size());
        skipped = kByteOrderMark.size();
    }
    refuseWhatIsNotText(rest, state.lines, state.first);
    state.first = false;
    CasesFile file;
    // About one case for every kBytesACase bytes: a guess, so that the
    // vector mostly grows once or not at all.
    file.cases.reserve(std::min({rest.size() / kBytesACase + 1, kCasesReservedAtMost, mostCases}));
    Settings &current = state.current;
    current.fields = &texts->fields.emplace_back(state.fields);
    current.hint = state.hint.empty() ? std::string_view()
                                      : std::string_view(texts->converted.emplace_back(state.hint));
    int &number = state.lines;
    Store store{*texts, isAscii(rest)};
    consumed = texts->file.size();
    // Line by line as in a program file; a last empty line is skipped as
    // every empty line is.
    TextLines lines(rest);
    for (std::string_view line; lines.next(line);) {
        const std::size_t lineEnd =
            static_cast<std::size_t>(line.data() - rest.data()) + line.size();
        // A line without its line end, or a CR that may be the first half
        // of a CR LF, waits for what follows.
        if (!last && (!lines.ended() || (lineEnd + 1 == rest.size() && rest[lineEnd] == '\r'))) {
            consumed = skipped + static_cast<std::size_t>(line.data() - rest.data());
            break;
        }
        if (number == kMostLines)
            throw CommandError("the cases file has more lines than zam-run reads (" +
                               decimal(kMostLines) + ")");
        LineReader r(line, ++number);
        if (!store.asciiFile && !file.notUtf8Line)
            noteIfNotUtf8(line, number, file);
        if (r.atEnd() || r.take('#'))
            continue;
        if (r.take('@')) {
            readSettings(r, current, store, false);
            continue;
        }
        readCase(r, number, current, file.cases.emplace_back(), store);
        if (!file.longInputLine && isLong(file.cases.back()))
            file.longInputLine = number;
        if (file.cases.size() == mostCases && lines.ended()) {
            consumed = skipped + lineEnd + lineEndAt(rest, lineEnd);
            break;
        }
    }
    state.fields = *current.fields;
    state.hint = Text(current.hint);
    file.texts = std::move(texts);
    return file;
}

CasesFile parseCases(std::string text, const Fields &defaults)
{
    CasesParser parser(defaults);
    std::size_t consumed = 0;
    CasesFile file =
        parser.next(std::move(text), true, std::numeric_limits<std::size_t>::max(), consumed);
    if (file.cases.empty())
        throw CommandError("the cases file holds no case (see zam-run test --help)");
    return file;
}

} // namespace zam::cli
