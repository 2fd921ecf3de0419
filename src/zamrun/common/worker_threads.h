#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zam::cli {

// Runs task on `count` threads at once, the calling one among them, and
// returns when every one has returned. Where the operating system refuses a
// thread (a memory or process limit), half of those started leave before the
// task begins anywhere, so that their stacks are given back for the others'
// work; the task then runs on the rest. An exception a task throws (out of memory)
// is thrown again here once all have returned.
void runOnThreads(unsigned count, const std::function<void()> &task);

// Threads kept for task after task, so that a long series of short tasks
// does not start threads for each: every task runs on all of them at once,
// while the thread that started it goes on with other work. Where the
// operating system refuses a thread, half of those started leave, as with
// runOnThreads; where it gives none, wait runs the task on its caller.
class WorkerThreads {
public:
    explicit WorkerThreads(unsigned count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    // How many run each task, at least 1.
    unsigned count() const;
    // Runs task(i) on each thread i, 0 to count() - 1; returns at once.
    void start(std::function<void(unsigned)> task);
    // Returns once every thread has finished the task started last; throws
    // again the first exception it threw on any.
    void wait();

private:
    void work(unsigned index);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::function<void(unsigned)> task_;
    std::uint64_t started_ = 0; // tasks started so far
    unsigned running_ = 0;
    unsigned kept_ = 0; // threads with an index below it stay
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};

// The processors this process may run on (its affinity, as taskset or a
// container's CPU set limits it), at least 1.
unsigned usableProcessors();

} // namespace zam::cli
