// A run of at most a few thousand steps over an arbitrary program and tape.
// The input is split at its first byte 0xFF: program text, then tape input;
// its first two bytes choose the blank and the handler played at event points.

#include "fuzz_check.h"
#include "machine/run.h"
#include "support/fake_editor.h"

#include <cstdint>
#include <memory>

namespace {

// Plays a roll, a stop or a change of the final state at some event points.
class PlayingHost : public zam::RunHost {
public:
    PlayingHost(zam::Machine &m, std::uint8_t script) : m_(m), script_(script) {}
    void handlePendingEvents() override
    {
        ++points_;
        if (points_ >= 6000)
            m_.Running = false; // keeps each input short
        switch ((script_ + points_) % 11) {
        case 3:
            zam::ROLLASINISTRA(m_);
            break;
        case 5:
            zam::ROLLADESTRA(m_);
            break;
        case 7:
            if (script_ & 1)
                m_.Qend = m_.NextState;
            break;
        default:
            break;
        }
    }
    void showTape() override { ZAM_CHECK(m_.Tape.size() == tapeSize_); }
    void expectTapeSize(std::size_t size) { tapeSize_ = size; }

private:
    zam::Machine &m_;
    std::uint8_t script_;
    int points_ = 0;
    std::size_t tapeSize_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    static auto machine = std::make_unique<zam::Machine>();
    zam::Machine &m = *machine;
    zam::startUp(m);
    std::string_view rest(reinterpret_cast<const char *>(data + 2), size - 2);
    std::size_t split = rest.find('\xff');
    zam::testing_support::FakeEditor editor(&m);
    editor.setText(zam::Text(rest.substr(0, split)));
    zam::LEGGIPROG(m);

    const zam::Text blank(data[0] % 3, static_cast<char>(data[0] >> 2));
    m.TapeInput = split == std::string_view::npos ? "" : zam::Text(rest.substr(split + 1, 80));
    zam::loadTape(m, blank, "000");
    PlayingHost host(m, data[1]);
    host.expectTapeSize(m.Tape.size());
    ZAM_CHECK(m.Tape.size() == (blank.empty() ? 0 : 10002 * blank.size()));

    m.Running = true;
    std::int16_t steps = zam::runMachine(m, "001", "000", host);
    ZAM_CHECK(steps >= 0 && steps <= zam::kMaxSteps);
    ZAM_CHECK(!m.Running);
    ZAM_CHECK(m.Tape.size() == (blank.empty() ? 0 : 10002 * blank.size()));
    return 0;
}
