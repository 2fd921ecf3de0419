#include "zamrun/common/worker_threads.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace zam::cli {
namespace {

// Holds the started threads until it is known how many of them are to work.
class StartingGate {
public:
    // Waits until the gate opens; false when thread `index` is to leave.
    bool waitToWork(unsigned index)
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [&] { return index >= working_ ? decided_ : open_; });
        return index < working_;
    }
    // The first `working` threads will work; the others leave now.
    void decide(unsigned working)
    {
        {
            const std::lock_guard lock(mutex_);
            working_ = working;
            decided_ = true;
        }
        opened_.notify_all();
    }
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    unsigned working_ = 0;
    bool decided_ = false;
    bool open_ = false;
};

// The first exception the tasks throw, kept to be thrown again.
class FirstFailure {
public:
    void run(const std::function<void()> &task)
    {
        try {
            task();
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
        }
    }
    void rethrow() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::mutex mutex_;
    std::exception_ptr failure_;
};

} // namespace

void runOnThreads(unsigned count, const std::function<void()> &task)
{
    StartingGate gate;
    FirstFailure failure;
    std::vector<std::thread> threads;
    const unsigned others = count > 1 ? count - 1 : 0;
    bool refused = false;
    try {
        threads.reserve(others);
        for (unsigned t = 0; t < others; ++t)
            threads.emplace_back([&, t] {
                if (gate.waitToWork(t))
                    failure.run(task);
            });
    } catch (const std::system_error &) {
        refused = true;
    } catch (const std::bad_alloc &) {
        refused = true;
    }
    const auto working = static_cast<unsigned>(refused ? threads.size() / 2 : threads.size());
    gate.decide(working);
    for (std::size_t t = working; t < threads.size(); ++t)
        threads[t].join();
    gate.open();
    failure.run(task);
    for (std::size_t t = 0; t < working; ++t)
        threads[t].join();
    failure.rethrow();
}

unsigned usableProcessors()
{
    // A set as large as the kernel's, grown until it takes the whole mask.
    for (int size = 1024; size <= (1 << 20); size *= 2) {
        cpu_set_t *set = CPU_ALLOC(static_cast<std::size_t>(size));
        if (set == nullptr)
            break;
        const std::size_t bytes = CPU_ALLOC_SIZE(static_cast<std::size_t>(size));
        const bool taken = ::sched_getaffinity(0, bytes, set) == 0;
        const int count = taken ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (taken)
            return static_cast<unsigned>(std::max(count, 1));
        if (errno != EINVAL)
            break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace zam::cli
