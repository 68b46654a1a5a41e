#pragma once
// A watchdog for the fuzz targets that run a whole analysis: it asks the
// run to stop when the run has not ended within its time, so that a slow
// input ends as a stopped run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora::fuzz {

class TWatchdog {
public:
    // Sets `stop` once `time` has passed, unless Finish came first.
    TWatchdog(std::atomic<bool>& stop, std::chrono::milliseconds time)
        : Thread([this, &stop, time] {
              std::unique_lock lock(Mutex);
              if (!Done.wait_for(lock, time, [this] { return Finished; }))
                  stop = true;
          }) {}

    ~TWatchdog() { Finish(); }

    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;

    // The run has ended: the watchdog goes.
    void Finish() {
        {
            std::lock_guard lock(Mutex);
            Finished = true;
        }
        Done.notify_one();
        if (Thread.joinable())
            Thread.join();
    }

private:
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::thread Thread; // last, so that it starts after the rest is made
};

} // namespace velmora::fuzz
