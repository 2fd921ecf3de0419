// The editor's cut, its line cache and the loader over arbitrary editor text.

#include "fuzz_check.h"
#include "machine/editor_access.h"
#include "machine/machine.h"
#include "support/fake_editor.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Built and started up once, then reused by every later input, so state left by one input can
    // reach the next.
    static auto machine = [] {
        auto m = std::make_unique<zam::Machine>();
        zam::startUp(*m);
        return m;
    }();
    zam::Machine &m = *machine;
    zam::testing_support::FakeEditor editor(&m);
    editor.setText(zam::Text(reinterpret_cast<const char *>(data), size));

    const zam::Text kept = editor.text();
    ZAM_CHECK(kept.size() <= zam::kEditorCapacity);
    ZAM_CHECK(kept.find('\0') == zam::Text::npos);
    ZAM_CHECK(zam::editorTextOf(kept) == kept); // the cut is idempotent
    ZAM_CHECK(m.LineCount >= 1);
    // LineCount may exceed the cache's kProgLines entries, so the second bound keeps the index
    // inside ProgLines.
    for (std::int32_t i = 0; i < m.LineCount && i < zam::Machine::kProgLines; ++i)
        ZAM_CHECK(m.ProgLines[i].size() == zam::kEditorLineLength);
    // Asking for the line just past the last one must give the empty line.
    ZAM_CHECK(editor.fGetLine(m.LineCount) == zam::emptyEditorLine());

    zam::LEGGIPROG(m);
    ZAM_CHECK(m.StateNo == 0 && m.SymbolCode == 0);
    // Runs last because the machine outlives this call.
    zam::clearForNew(m);
    return 0;
}
