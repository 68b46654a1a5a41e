// Any bytes as the Input pane's text, run as a whole analysis with a small
// depth and combination bound. A watchdog asks the run to stop after a
// fraction of a second, so a slow input shows as a stop the run must obey
// at once; a run that does not stop in time is a finding.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Watchdog.h"
#include "base/Lines.h"
#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the depth and the trace switch.
    const int depth = data[0] % 12;
    const bool showTrace = (data[0] & 0x80) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::atomic<bool> stop{false};
    velmora::fuzz::TWatchdog watchdog(stop, std::chrono::milliseconds(300));

    velmora::TTheory theory("C");
    velmora::TRunInput input;
    input.Lines = velmora::SplitLines(text, velmora::TLineBreaks::LineFeed);
    input.Depth = depth;
    input.ShowTrace = showTrace;
    input.CombinationBound = 2000;
    input.TraceByteBudget = 1 << 20;
    velmora::MemoryPane rephrased, trace, options, extensions;
    velmora::TRunPanes panes{rephrased, trace, options, extensions};
    velmora::TRunControl control(&stop, nullptr);
    velmora::TRunOutcome outcome = velmora::RunAnalysis(theory, input, panes, control);

    watchdog.Finish();

    if (outcome.Depth != depth)
        std::abort();
    if (extensions.Count() < 4 || extensions.Line(0) != "Grounded extension")
        std::abort();
    if (outcome.Stopped() != (extensions.Lines.back() == velmora::kRunStoppedLine))
        std::abort();
    return 0;
}
