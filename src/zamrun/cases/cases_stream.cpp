#include "zamrun/cases/cases_stream.h"

#include "machine/tape.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"

#include <algorithm>

namespace zam::cli {
namespace {

// The file is read this many bytes at a time, more where a line is longer.
constexpr std::size_t kBytesARead = std::size_t{1} << 20;
// The cases of the first block, at most; each block after it holds twice
// the one before, up to the most a block holds.
constexpr std::size_t kFirstBlock = 1024;

// Said once a file: the run goes on.
std::string longInputWarning(const CasesFile &file)
{
    if (!file.longInputLine)
        return {};
    const TestCase &c = *std::find_if(file.cases.begin(), file.cases.end(), [&](const TestCase &t) {
        return t.line == file.longInputLine;
    });
    const std::size_t lastCell = static_cast<std::size_t>(kHeadPosition) + c.input.size() - 1;
    return "zam-run: warning: cases file line " + decimal(c.line) + ": the input has " +
           decimal(c.input.size()) + " characters, more than the " + decimal(kTapeInputLength) +
           " of the window's tape-input line" +
           (lastCell > kLoadedTapeCopies * c.fields->blank.size()
                ? "; those past the tape's end are lost"
                : "") +
           " (said for the first such line only)\n";
}

// Said once a file: a cases file saved in Windows-1252 reads its accented
// letters as "?".
std::string notUtf8Warning(const CasesFile &file)
{
    if (!file.notUtf8Line)
        return {};
    return "zam-run: warning: cases file line " + decimal(file.notUtf8Line) + ", column " +
           decimal(file.notUtf8Column) +
           ": the text is not UTF-8 (a file saved as Windows-1252?): each byte that is not "
           "part of a UTF-8 character is read as \"?\"; save the cases file as UTF-8 "
           "(said for the first such line only)\n";
}

} // namespace

CasesSource::CasesSource(const std::string &path, std::uint64_t longest)
    : in_(path, "cases file"), longest_(longest)
{
    if (!in_.canRewind())
        kept_ = std::make_unique<TemporaryFile>();
}

bool CasesSource::read(Text &bytes, std::size_t most)
{
    // What a pipe gave the reading before, then what it gives after that.
    if (fromKept_ && keptRead_ < kept_->size()) {
        const off_t want = std::min<off_t>(kept_->size() - keptRead_, static_cast<off_t>(most));
        kept_->read(keptRead_, want, [&](std::string_view chunk) { bytes += chunk; });
        keptRead_ += want;
        return true;
    }
    const std::size_t had = bytes.size();
    const std::size_t n = in_.read(bytes, most);
    read_ += n;
    keptRead_ += static_cast<off_t>(n);
    if (read_ > longest_)
        throw CommandError(in_.name() + " is longer than zam-run reads (" +
                           decimal(longest_ >> 20) + " MiB)");
    if (kept_)
        kept_->append(std::string_view(bytes).substr(had, n));
    return n > 0;
}

void CasesSource::rewind()
{
    if (kept_) {
        kept_->flush();
        fromKept_ = true;
        keptRead_ = 0;
        return;
    }
    in_.rewind();
    read_ = 0;
}

void forEachBlock(CasesSource &source, const Fields &defaults, std::size_t casesABlock,
                  const std::function<void(CasesFile &)> &each)
{
    CasesParser parser(defaults);
    Text bytes;
    bool atEnd = false;
    std::size_t wanted = kBytesARead;
    // The first blocks are smaller: the threads start sooner, and a short
    // file's cases take less memory.
    std::size_t most = std::min(casesABlock, kFirstBlock);
    for (;;) {
        while (!atEnd && bytes.size() < wanted)
            atEnd = !source.read(bytes, wanted - bytes.size());
        std::size_t consumed = 0;
        const bool last = atEnd;
        CasesFile block = parser.next(std::move(bytes), last, most, consumed);
        if (!block.cases.empty())
            most = std::min(casesABlock, 2 * most);
        bytes = block.texts->file.substr(consumed);
        // No whole line yet: a longer one, read on until it ends.
        wanted = consumed == 0 && !last ? 2 * bytes.size() : kBytesARead;
        each(block);
        if (last && bytes.empty())
            return;
    }
}

namespace {

// A NUL byte anywhere in the file is said before a malformed line, as
// parseCases says it: the file is read through again for one, a chunk at a
// time, its lines counted.
void refuseNulBytes(CasesSource &source)
{
    source.rewind();
    Text bytes;
    int lines = 0;
    for (bool first = true, atEnd = false; !atEnd; first = false) {
        atEnd = !source.read(bytes, kBytesARead);
        if (bytes.find('\0') != Text::npos)
            refuseWhatIsNotText(bytes, lines, first);
        // The whole lines read are counted and let go.
        const std::size_t lastLf = bytes.rfind('\n');
        const std::size_t whole = lastLf == Text::npos ? 0 : lastLf + 1;
        for (std::size_t i = 0; i < whole; ++i)
            lines += bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n');
        bytes.erase(0, whole);
    }
}

} // namespace

CasesCheck checkCases(CasesSource &source, const Fields &defaults, std::size_t casesABlock,
                      const std::function<void(CasesFile &)> &each)
{
    CasesCheck check;
    bool inEach = false; // an error of each's own is none of the file's
    try {
        forEachBlock(source, defaults, casesABlock, [&](CasesFile &block) {
            check.cases += block.cases.size();
            if (check.longInputWarning.empty())
                check.longInputWarning = longInputWarning(block);
            if (check.notUtf8Warning.empty())
                check.notUtf8Warning = notUtf8Warning(block);
            if (each) {
                inEach = true;
                each(block);
                inEach = false;
            }
        });
    } catch (const CommandError &) {
        if (!inEach)
            refuseNulBytes(source);
        throw;
    }
    if (check.cases == 0)
        throw CommandError("the cases file holds no case (see zam-run test --help)");
    return check;
}

} // namespace zam::cli
