#pragma once
// The process's peak resident memory, for tests that check a bound held.

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::test {

// The peak resident memory (VmHWM) in bytes, or nothing when it cannot be
// read.
inline std::optional<std::size_t> PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::size_t kilobytes = 0;
            if (status >> kilobytes)
                return kilobytes * 1024;
            return std::nullopt;
        }
        std::getline(status, key);
    }
    return std::nullopt;
}

// Sets the peak back to the resident memory of now; false when the system
// does not allow it.
inline bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Whether the resident memory is what the process holds: not so under
// AddressSanitizer, whose quarantine keeps freed memory resident for a
// while, unless its options turn the quarantine off (the sanitizer build
// runs the tests that need it once more that way).
inline bool ResidentIsHeldMemory() {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    return options != nullptr && std::string_view(options).ends_with("quarantine_size_mb=0");
#else
    return true;
#endif
}

} // namespace velmora::test
