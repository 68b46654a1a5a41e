#pragma once
// The games' work off the window's thread: one piece at a time (the
// newest), on a thread of its own, within the run's memory bound and with a
// stop request it polls. The thread shares with the window only its stop
// request and an "ended" flag, which the window looks at on a timer; the
// window reads what the work wrote only once it has joined the thread.
// Work that later work has taken the place of is asked to stop, and its
// news is dropped. Going, the window asks all work to stop and waits a
// moment for it; work still under way then ends on its own.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>

class QTimer;

namespace velmora {

class TRunControl;

class TGameWork : public QObject {
    Q_OBJECT

public:
    // How long going waits for work that was asked to stop.
    static constexpr std::chrono::milliseconds kGrace{200};

    explicit TGameWork(QObject* parent = nullptr);
    ~TGameWork() override;
    TGameWork(const TGameWork&) = delete;
    TGameWork& operator=(const TGameWork&) = delete;

    // Starts `work` on a thread of its own, after asking the work under way
    // to stop. `done` runs on the window's thread once `work` has ended,
    // with true when the memory bound stopped it; not when later work was
    // started meanwhile, or Stop was asked for. What `work` writes must be
    // its own (captured by value), as it may outlive the window.
    void Start(std::function<void(const TRunControl&)> work, std::function<void(bool)> done);
    // Asks the work under way to stop; its `done` never runs.
    void Stop();
    bool Busy() const { return Current != nullptr; }

private:
    struct TShared;
    struct TPiece;
    void TakeEnded();

    std::vector<std::unique_ptr<TPiece>> Pieces; // under way or ending
    TPiece* Current = nullptr;                   // whose `done` is still wanted
    QTimer* Watch;
};

} // namespace velmora
