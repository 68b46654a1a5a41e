// Any bytes as the Input pane's text, run as a whole analysis under a memory
// bound: whatever the theory, the peak of what the run allocates may pass
// the bound by no more than a tenth. The first byte chooses the depth
// and the trace switch. A watchdog asks the run to stop after a fraction of
// a second, so a slow theory ends as a stopped run; the bound must hold
// either way.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "AllocationPeak.h"
#include "Watchdog.h"
#include "base/Lines.h"
#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"

namespace {

// Small enough that many inputs reach it within the watchdog's time, large
// enough against the steps by which memory grows (a list doubling its room)
// and, where the peak is that of the resident memory, against the pages the
// allocator keeps beside what is in use. Under the sanitizers, which count
// every block and run the code some twenty times slower, 16 MB: a run
// reaches it four times sooner, and the target runs about three times as
// many inputs a second as at 64 MB.
constexpr std::size_t kBound = std::size_t{velmora::fuzz::kExactPeak ? 16 : 64} << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int depth = data[0] % 12;
    const bool showTrace = (data[0] & 0x80) != 0;

    velmora::TTheory theory("C");
    velmora::TRunInput input;
    input.Lines =
        velmora::SplitLines(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                            velmora::TLineBreaks::LineFeed);
    input.Depth = depth;
    input.ShowTrace = showTrace;
    input.MemoryBudget = kBound;
    velmora::MemoryPane rephrased, trace, options, extensions;
    velmora::TRunPanes panes{rephrased, trace, options, extensions};

    std::atomic<bool> stop{false};
    velmora::fuzz::TWatchdog watchdog(stop, std::chrono::milliseconds(300));

    const bool measured = velmora::fuzz::StartAllocationPeak();
    velmora::TRunControl control(&stop, nullptr);
    velmora::TRunOutcome outcome = velmora::RunAnalysis(theory, input, panes, control);
    const std::optional<std::size_t> peak = velmora::fuzz::AllocationPeak();

    watchdog.Finish();

    if (measured && peak && *peak > kBound / 10 * 11) {
        std::fprintf(stderr, "peak %zu MB over the start, bound %zu MB\n", *peak >> 20,
                     kBound >> 20);
        std::abort();
    }
    // A run the bound stopped says so, and only such a run does.
    const std::string bound =
        std::string(velmora::kMemoryStoppedPrefix) + std::to_string(kBound >> 20) + " MB";
    const bool saysBound = extensions.Count() > 0 && extensions.Lines.back().starts_with(bound);
    if (saysBound != outcome.MemoryExceeded())
        std::abort();
    return 0;
}
