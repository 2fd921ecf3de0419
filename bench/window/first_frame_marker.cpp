// Preloaded (LD_PRELOAD) into each program that start_up_from_outside.py
// times: writes one line to standard error when the program first flushes a
// top-level window's backing store, its first painted frame, and then
// passes the flush on to Qt. One write in each program, the same for the
// window timed and for its baseline, where Qt's own painting log writes a
// line for every widget marked dirty.
//
// With ZAM_BENCH_EXIT_AT_FIRST_FRAME set the program ends right after that
// flush, so that a profiler sees exactly the start-up.

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

constexpr char kMarker[] = "zam-bench: first frame\n";
constexpr char kFlush[] = "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint";

using Flush = void (*)(void *store, const void *region, void *window, const void *offset);

Flush qtFlush()
{
    static const Flush flush = [] {
        void *found = dlvsym(RTLD_NEXT, kFlush, "Qt_6");
        return reinterpret_cast<Flush>(found != nullptr ? found : dlsym(RTLD_NEXT, kFlush));
    }();
    return flush;
}

} // namespace

// QBackingStore::flush(const QRegion &, QWindow *, const QPoint &), which the
// widgets call from their library into Qt's, so that this definition comes
// first.
extern "C" void firstFrameFlush(
    void *store, const void *region, void *window,
    const void *offset) __asm__("_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");

extern "C" void firstFrameFlush(void *store, const void *region, void *window, const void *offset)
{
    static std::atomic<bool> marked{false};
    qtFlush()(store, region, window, offset);
    if (marked.exchange(true))
        return;
    if (write(STDERR_FILENO, kMarker, sizeof kMarker - 1) < 0) {
        // Nothing to tell it to: the benchmark then sees no frame and says so.
    }
    if (std::getenv("ZAM_BENCH_EXIT_AT_FIRST_FRAME") != nullptr)
        _exit(0);
}
