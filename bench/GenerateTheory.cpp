// Prints a benchmark theory in the input notation, for trying one by hand:
//   theory_generator dense ARGUMENTS PROBABILITY SEED
//   theory_generator attackers ARGUMENTS ATTACKERS SEED
//   theory_generator chain LENGTH
//   theory_generator cycles PAIRS
//   theory_generator wide ATTACKERS DEFENDERS
//   theory_generator reinstatements COUNT

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "TheoryFamilies.h"

namespace {

// Returns the exit status for main to pass on, so a caller can write `return Usage()`.
int Usage() {
    std::cerr << "usage: theory_generator dense ARGUMENTS PROBABILITY SEED |\n"
                 "       attackers ARGUMENTS ATTACKERS SEED | chain LENGTH |\n"
                 "       cycles PAIRS | wide ATTACKERS DEFENDERS | reinstatements COUNT\n";
    return 2;
}

// Takes whole numbers from 1 to 10,000,000 and leaves `value` alone on failure.
bool ToInt(const std::string& text, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // `end` must have reached the end of the text, so "12x" is refused. A number too large for
    // long comes back as the type's limit and fails the range check.
    if (text.empty() || *end != '\0' || parsed < 1 || parsed > 10'000'000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace velmora::bench;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    const std::string& family = args[0];
    int a = 0;
    int b = 0;
    // The size is tested before any argument is read. Here `b` holds the seed, which therefore
    // cannot be 0.
    if (family == "dense" && args.size() == 4 && ToInt(args[1], a) && ToInt(args[3], b)) {
        char* end = nullptr;
        double p = std::strtod(args[2].c_str(), &end);
        // Written as a negated range because every comparison with NaN is false, so "nan" is
        // refused too.
        if (*end != '\0' || !(p >= 0.0 && p <= 1.0))
            return Usage();
        std::cout << DenseTheory(a, p, static_cast<std::uint64_t>(b));
    } else if (family == "attackers" && args.size() == 4 && ToInt(args[1], a) &&
               ToInt(args[2], b)) {
        // Both numbers are taken by the sizes here, so the seed needs a variable of its own.
        int seed = 0;
        if (!ToInt(args[3], seed))
            return Usage();
        std::cout << FixedAttackersTheory(a, b, static_cast<std::uint64_t>(seed));
    } else if (family == "chain" && args.size() == 2 && ToInt(args[1], a)) {
        std::cout << ChainTheory(a);
    } else if (family == "cycles" && args.size() == 2 && ToInt(args[1], a)) {
        std::cout << EvenCycles(a);
    } else if (family == "wide" && args.size() == 3 && ToInt(args[1], a) && ToInt(args[2], b)) {
        std::cout << WideDefence(a, b);
    } else if (family == "reinstatements" && args.size() == 2 && ToInt(args[1], a)) {
        std::cout << Reinstatements(a);
    } else {
        // An unknown family, a wrong number of arguments and a number ToInt refuses in a condition
        // above all end here.
        return Usage();
    }
    return 0;
}
