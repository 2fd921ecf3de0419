/*
 * Runs one task on several threads at once, either on threads started for that call or on a pool
 * kept from task to task. Both ways, when the system refuses a thread, let the upper half of those
 * started leave and join them before a task begins. Both keep the first exception under a mutex
 * and throw it again in the calling thread. A pool is used by calling start, then wait, for each
 * task.
 */
#include "zamrun/common/worker_threads.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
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
        // Until decide is called working_ is 0, so each thread waits for decided_; after that,
        // those below working_ wait for open_ and the rest return false.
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
    // With count 8, 7 threads are to be started; if the sixth is refused, 5 / 2 leaves 2 working
    // beside the caller, and threads 2 to 4 leave.
    const auto working = static_cast<unsigned>(refused ? threads.size() / 2 : threads.size());
    gate.decide(working);
    for (std::size_t t = working; t < threads.size(); ++t)
        threads[t].join();
    gate.open();
    failure.run(task);
    for (std::size_t t = 0; t < working; ++t)
        threads[t].join();
    // Thrown only after the joins: destroying a joinable std::thread while unwinding would end the
    // program.
    failure.rethrow();
}

WorkerThreads::WorkerThreads(unsigned count)
{
    bool refused = false;
    // Set before the first thread starts: with kept_ still 0, a new thread would find its index
    // past the limit and return.
    kept_ = count;
    try {
        threads_.reserve(count);
        for (unsigned t = 0; t < count; ++t)
            threads_.emplace_back([this, t] { work(t); });
    } catch (const std::system_error &) {
        refused = true;
    } catch (const std::bad_alloc &) {
        refused = true;
    }
    if (!refused)
        return;
    const auto kept = static_cast<unsigned>(threads_.size() / 2);
    {
        const std::lock_guard lock(mutex_);
        kept_ = kept;
    }
    wake_.notify_all();
    for (std::size_t t = kept; t < threads_.size(); ++t)
        threads_[t].join();
    threads_.resize(kept);
}

WorkerThreads::~WorkerThreads()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread &t : threads_)
        t.join();
}

unsigned WorkerThreads::count() const
{
    return std::max<unsigned>(1, static_cast<unsigned>(threads_.size()));
}

void WorkerThreads::work(unsigned index)
{
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || index >= kept_ || started_ != seen; });
        // stopping_ is tested before a new task is taken, so a task started but not yet picked up
        // is dropped on destruction.
        if (stopping_ || index >= kept_)
            return;
        // Noting the number under the lock keeps a thread from running one task twice, and lets it
        // notice a task started before it first waited.
        seen = started_;
        lock.unlock();
        try {
            // task_ is read without the lock, so start must not replace it until wait has returned
            // for the task before.
            task_(index);
        } catch (...) {
            lock.lock();
            if (!failure_)
                failure_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        if (--running_ == 0)
            done_.notify_all();
    }
}

void WorkerThreads::start(std::function<void(unsigned)> task)
{
    {
        const std::lock_guard lock(mutex_);
        task_ = std::move(task);
        failure_ = nullptr;
        running_ = static_cast<unsigned>(threads_.size());
        ++started_;
    }
    wake_.notify_all();
}

void WorkerThreads::wait()
{
    // With no threads the task runs here as index 0, at each call of wait, and its exception
    // passes straight through.
    if (threads_.empty()) {
        task_(0);
        return;
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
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
        // EINVAL means that the kernel's mask is larger than the set, so the size, counted in
        // processors, doubles; another error will not go away with a larger set.
        if (errno != EINVAL)
            break;
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace zam::cli
