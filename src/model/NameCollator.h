#pragma once
// The order of names inside name sets: the user's locale, letter case ignored.
// Every name is turned once into a key whose byte order is that order, so the
// hot paths compare keys and never call the collator.

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class NameCollator {
public:
    // `locale` is an ICU locale id such as "de_DE"; empty takes the user's
    // locale from LC_ALL, LC_COLLATE or LANG. "C", "POSIX" and no locale at
    // all collate as ICU's root locale, not by code point.
    explicit NameCollator(const std::string& locale = {});
    ~NameCollator();
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    // The key of a name: the collator's sort key (case ignored), then a tie
    // breaker made of the code points folded as the locale folds letter case
    // (Turkish i with İ, ı with I). Two keys are equal exactly when the
    // collator calls the names equal and they differ in letter case alone:
    // characters that the collator ignores (control characters) and other
    // differences it passes over (a precomposed é against e and a combining
    // accent, full-width letters) still tell names apart. Bytes that are not
    // valid UTF-8 take part in the tie breaker by value.
    std::string Key(std::string_view name) const;

    // The collator's own verdict, <0, 0 or >0, without the tie breaker.
    int Compare(std::string_view a, std::string_view b) const;

    // The ICU locale the collator was opened for.
    const std::string& LocaleId() const { return Locale; }

    // The locale id that `NameCollator("")` would use, derived from the
    // environment as described above.
    static std::string LocaleFromEnvironment();

private:
    struct Impl;
    std::unique_ptr<Impl> Self;
    std::string Locale;
};

} // namespace velmora
