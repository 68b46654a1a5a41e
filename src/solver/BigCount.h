#pragma once
// An exact count of extensions, past any machine integer: disjoint parts
// multiply their counts, and a few thousand of them pass 64 bits. The digits
// are GMP's, which only the solver sees.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace velmora {

class TBigCount {
public:
    TBigCount(std::uint64_t value = 0); // NOLINT(google-explicit-constructor): a count is a number
    TBigCount(const TBigCount& other);
    TBigCount& operator=(const TBigCount& other);
    TBigCount(TBigCount&& other) noexcept;
    TBigCount& operator=(TBigCount&& other) noexcept;
    ~TBigCount();

    TBigCount& operator*=(const TBigCount& other);
    // Takes `value` away; the count must be at least `value`.
    TBigCount& operator-=(std::uint64_t value);
    bool operator==(const TBigCount& other) const;

    // `base` to the power `exponent`.
    static TBigCount Power(std::uint64_t base, std::uint64_t exponent);

    // In decimal, every digit.
    std::string Decimal() const;

private:
    struct TDigits;
    std::unique_ptr<TDigits> Digits;
};

std::ostream& operator<<(std::ostream& out, const TBigCount& count);

} // namespace velmora
