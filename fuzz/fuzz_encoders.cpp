// Both Tool commands over arbitrary editor text: what they leave in the
// editor is what the editor keeps of the whole encoding built over every
// line; their line pieces hold no blanks where the rewrites remove them; and
// the binary encoding does not depend on the current states and read symbols.

#include "encoders/binary_encoding.h"
#include "encoders/reference_rewrites.h"
#include "encoders/unary_encoding.h"
#include "fuzz_check.h"
#include "machine/machine.h"
#include "support/fake_editor.h"

#include <cstdint>
#include <memory>

namespace {

using zam::Text;

zam::Machine &machine()
{
    static auto m = [] {
        auto record = std::make_unique<zam::Machine>();
        zam::startUp(*record);
        return record;
    }();
    return *m;
}

Text editorTextAfter(void (*command)(zam::Machine &, zam::EditorAccess &), const Text &program)
{
    zam::testing_support::FakeEditor editor(&machine());
    editor.setText(program);
    command(machine(), editor);
    const Text text = editor.text();
    ZAM_CHECK(text.size() <= zam::kEditorCapacity);
    ZAM_CHECK(machine().LineCount >= 1);
    return text;
}

// The program with columns 1 to 3 and 5 of every line that has them changed
// to other characters (never a line break or a NUL, so the lines stay).
Text withOtherStatesAndSymbols(const Text &kept)
{
    Text changed = kept;
    std::size_t lineStart = 0;
    for (;;) {
        std::size_t lineEnd = changed.find("\r\n", lineStart);
        const std::size_t end = lineEnd == Text::npos ? changed.size() : lineEnd;
        for (std::size_t column : {0, 1, 2, 4})
            if (lineStart + column < end) {
                char &c = changed[lineStart + column];
                c = static_cast<char>('a' + zam::codeOf(c) % 26);
            }
        if (lineEnd == Text::npos)
            return changed;
        lineStart = lineEnd + 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Text input(reinterpret_cast<const char *>(data), size);

    // Any 80 characters, line breaks and NULs included, as a line.
    const Text line = zam::editorLine(input);
    ZAM_CHECK(zam::unaryPiece(line).find(' ') == Text::npos);
    const Text rewritten = zam::binaryRewrittenLine(line);
    ZAM_CHECK(rewritten.empty() || (rewritten.front() != ' ' && rewritten.back() != ' '));
    ZAM_CHECK(zam::binaryIntermediateLine(line).size() >= 3);

    const Text unary = editorTextAfter(zam::convertiP, input);
    ZAM_CHECK(unary == zam::reference::unaryEncodingKept(input));
    ZAM_CHECK(!unary.empty() && unary.front() == 'B');

    const Text binary = editorTextAfter(zam::convertib, input);
    ZAM_CHECK(binary == zam::reference::binaryEncodingKept(input));
    ZAM_CHECK(editorTextAfter(zam::convertib,
                              withOtherStatesAndSymbols(zam::editorTextOf(input))) == binary);
    return 0;
}
