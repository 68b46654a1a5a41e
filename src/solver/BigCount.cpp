/*
 * Wraps a GMP integer behind an owned pointer, so that GMP's header is needed here alone. Copies
 * duplicate the digits and moves hand the pointer over, which leaves the source without digits: it
 * may then only be assigned to or destroyed.
 */
#include "solver/BigCount.h"

#include <ostream>

#include <gmpxx.h>

namespace velmora {

struct TBigCount::TDigits {
    mpz_class Value;
};

TBigCount::TBigCount(std::uint64_t value) : Digits(std::make_unique<TDigits>()) {
    // mpz_class takes unsigned long, which holds 64 bits on every platform we build on.
    static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t));
    Digits->Value = static_cast<unsigned long>(value);
}

TBigCount::TBigCount(const TBigCount& other) : Digits(std::make_unique<TDigits>(*other.Digits)) {}

TBigCount& TBigCount::operator=(const TBigCount& other) {
    if (this != &other)
        Digits = std::make_unique<TDigits>(*other.Digits);
    return *this;
}

// Defaulted here, where TDigits is complete, because unique_ptr must be able to delete it.
TBigCount::TBigCount(TBigCount&& other) noexcept = default;
TBigCount& TBigCount::operator=(TBigCount&& other) noexcept = default;
TBigCount::~TBigCount() = default;

TBigCount& TBigCount::operator*=(const TBigCount& other) {
    Digits->Value *= other.Digits->Value;
    return *this;
}

TBigCount& TBigCount::operator-=(std::uint64_t value) {
    // GMP integers are signed, so taking away too much would give a negative count, not wrap
    // around.
    Digits->Value -= static_cast<unsigned long>(value);
    return *this;
}

bool TBigCount::operator==(const TBigCount& other) const {
    return Digits->Value == other.Digits->Value;
}

TBigCount TBigCount::Power(std::uint64_t base, std::uint64_t exponent) {
    TBigCount power;
    // Writes straight into the fresh count's integer; an exponent of 0 gives 1, also for base 0.
    mpz_ui_pow_ui(power.Digits->Value.get_mpz_t(), static_cast<unsigned long>(base),
                  static_cast<unsigned long>(exponent));
    return power;
}

std::string TBigCount::Decimal() const {
    return Digits->Value.get_str();
}

std::ostream& operator<<(std::ostream& out, const TBigCount& count) {
    return out << count.Decimal();
}

} // namespace velmora
