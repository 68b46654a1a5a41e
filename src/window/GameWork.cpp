/*
 * Runs each piece of work on its own thread and hands its outcome back to the window by polling.
 * Start asks the current piece to stop and adds a new one to Pieces; the thread sets Ended under
 * the lock; TakeEnded, called by the timer, then joins it and calls Done if it is still Current.
 * Pieces and Current belong to the window's thread alone, so they need no lock.
 */
#include "window/GameWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QTimer>

#include "base/RunControl.h"
#include "run/Limits.h"
#include "run/MemoryGuard.h"

namespace velmora {

namespace {

// How often the window looks for work that has ended.
constexpr int kWatchMilliseconds = 10;

} // namespace

// What the thread and the window share; the last of them frees it.
struct TGameWork::TShared {
    std::atomic<bool> StopRequest{false};
    std::mutex Lock;
    std::condition_variable EndedSignal;
    bool Ended = false;
    bool OverBound = false;
};

struct TGameWork::TPiece {
    std::shared_ptr<TShared> Shared = std::make_shared<TShared>();
    std::function<void(bool)> Done;
    std::thread Thread;

    bool HasEnded() {
        const std::lock_guard<std::mutex> guard(Shared->Lock);
        return Shared->Ended;
    }
};

TGameWork::TGameWork(QObject* parent) : QObject(parent), Watch(new QTimer(this)) {
    Watch->setInterval(kWatchMilliseconds);
    connect(Watch, &QTimer::timeout, this, [this] { TakeEnded(); });
}

TGameWork::~TGameWork() {
    for (const auto& piece : Pieces)
        piece->Shared->StopRequest.store(true);
    // One deadline for all pieces, so that three slow ones hold up closing for 200 ms together,
    // not 600.
    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    for (const auto& piece : Pieces) {
        std::unique_lock<std::mutex> lock(piece->Shared->Lock);
        const bool ended = piece->Shared->EndedSignal.wait_until(
            lock, deadline, [&piece] { return piece->Shared->Ended; });
        lock.unlock();
        if (ended)
            piece->Thread.join();
        else
            piece->Thread.detach(); // it ends on its own, with what it shares
    }
}

void TGameWork::Start(std::function<void(const TRunControl&)> work,
                      std::function<void(bool)> done) {
    Stop();
    auto piece = std::make_unique<TPiece>();
    piece->Done = std::move(done);
    piece->Thread = std::thread([shared = piece->Shared, work = std::move(work)] {
        const TRunControl outer(&shared->StopRequest, nullptr);
        bool overBound = false;
        {
            TMemoryGuard guard(kMemoryBudget, outer);
            work(guard.Control());
            // Read while the guard still lives; the block then ends it before Ended is set.
            overBound = guard.Exceeded();
        }
        {
            const std::lock_guard<std::mutex> guard(shared->Lock);
            shared->Ended = true;
            shared->OverBound = overBound;
        }
        shared->EndedSignal.notify_all();
    });
    Current = piece.get();
    Pieces.push_back(std::move(piece));
    Watch->start();
}

void TGameWork::Stop() {
    if (Current != nullptr)
        Current->Shared->StopRequest.store(true);
    // Forgetting the piece here is what drops its news; it stays in Pieces until its thread can be
    // joined.
    Current = nullptr;
}

void TGameWork::TakeEnded() {
    for (std::size_t i = 0; i < Pieces.size();) {
        if (!Pieces[i]->HasEnded()) {
            ++i;
            continue;
        }
        // Taken out of Pieces first, as Done may call Start, which adds to Pieces.
        std::unique_ptr<TPiece> ended = std::move(Pieces[i]);
        Pieces.erase(Pieces.begin() + static_cast<std::ptrdiff_t>(i));
        ended->Thread.join(); // what the work wrote is now the window's to read
        if (ended.get() == Current) {
            // Cleared before Done, so that work started there becomes Current and stays so.
            Current = nullptr;
            ended->Done(ended->Shared->OverBound);
        }
    }
    // Checked after the loop, since Done may have started new work that the timer must watch.
    if (Pieces.empty())
        Watch->stop();
}

} // namespace velmora
