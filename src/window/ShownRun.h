#pragma once
// The run that the main window's panes show, as one read-only value, and
// the link through which the views beside the panes (the graph window and
// what it holds) follow it: a view reads the value and is told by a signal
// when it changes, and clicks on the panes' lines come to it as signals.
// Nothing in a view reads the panes themselves.
//
// The value holds the run once: the theory with the options the run left on
// its arguments, the run's structured outcome, what the run read, and the
// lines of its four panes, which the panes show without a copy. A new run
// takes the value away first (the views let go of it then) and frees it on
// the run's own thread, before the new run is measured against its memory
// bound.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "model/Theory.h"
#include "run/RunOutcome.h"

namespace velmora {

using TSharedLines = std::shared_ptr<const std::vector<std::string>>;

// Work that ends within this time is shown as if the window's thread had done
// it; longer work shows its progress and can be stopped. Well below the tenth
// of a second in which the window answers whatever happens. A sanitizer
// build's code runs several times slower, so it waits as long for as much
// work.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr std::chrono::milliseconds kQuietTime{200};
#else
inline constexpr std::chrono::milliseconds kQuietTime{40};
#endif

struct TShownRun {
    // The theory first: the outcome's labelings refer to its arguments.
    std::unique_ptr<const TTheory> Theory;
    TRunOutcome Outcome;
    std::vector<std::string> Input; // the Input pane's lines the run read
    TSharedLines Rephrased, Trace, Options, Extensions;
};

enum class TPaneKind { Rephrased, Trace, Options, Extensions };

class TMainPanes final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The run the panes show; none before the first run and while a run is
    // under way.
    const std::shared_ptr<const TShownRun>& Run() const { return Shown; }

    // For the main window: the run its panes now show, and a click on a
    // line of one of them.
    void SetRun(std::shared_ptr<const TShownRun> run);
    void TellLineClicked(TPaneKind pane, std::size_t line);

    // For a view: asks the main window to show line `line` of the Trace pane
    // at its top.
    void ShowTraceLine(std::size_t line);

signals:
    void RunChanged();
    void LineClicked(TPaneKind pane, std::size_t line);
    void TraceLineWanted(std::size_t line);

private:
    std::shared_ptr<const TShownRun> Shown;
};

} // namespace velmora
