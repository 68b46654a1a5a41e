#include "model/NameCollator.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace velmora {

namespace {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// UTF-16 text of a name for the collator; invalid bytes become U+FFFD so the
// collator always sees a well-formed string.
std::u16string ToUtf16(std::string_view name) {
    std::u16string out(name.size() + 1, u'\0');
    int32_t length = 0;
    int32_t substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, name.data(),
                         static_cast<int32_t>(name.size()), 0xFFFD, &substitutions, &status);
    if (U_FAILURE(status))
        throw std::runtime_error("cannot convert a name for collation");
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Appends a 3-byte big-endian value: code points (up to 0x10FFFF) and
// invalid bytes (0x110000 + byte) keep their order.
void AppendTie(std::string& key, uint32_t value) {
    key += static_cast<char>((value >> 16) & 0xFF);
    key += static_cast<char>((value >> 8) & 0xFF);
    key += static_cast<char>(value & 0xFF);
}

// The case folding of the tie breaker: the locale's, so that names its
// collator calls equal up to letter case are equal keys. Turkish and
// Azerbaijani pair i with İ and ı with I; every other locale folds as
// Unicode's default does.
uint32_t FoldOptionsOf(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
    return language == "tr" || language == "az" ? U_FOLD_CASE_EXCLUDE_SPECIAL_I
                                                : U_FOLD_CASE_DEFAULT;
}

} // namespace

struct NameCollator::Impl {
    std::unique_ptr<UCollator, CollatorCloser> Collator;
    uint32_t FoldOptions = U_FOLD_CASE_DEFAULT;
};

std::string NameCollator::LocaleFromEnvironment() {
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* v = std::getenv(variable);
        if (v != nullptr && *v != '\0') {
            value = v;
            break;
        }
    }
    std::string id = value == nullptr ? std::string() : std::string(value);
    // "de_DE.UTF-8@euro" -> "de_DE"
    id = id.substr(0, id.find_first_of(".@"));
    if (id == "C" || id == "POSIX")
        id.clear();
    return id;
}

NameCollator::NameCollator(const std::string& locale) : Self(std::make_unique<Impl>()) {
    Locale = locale.empty() ? LocaleFromEnvironment() : locale;
    if (Locale == "C" || Locale == "POSIX" || Locale == "en_US_POSIX")
        Locale.clear();
    UErrorCode status = U_ZERO_ERROR;
    // An empty id would open ICU's default locale, which for "C" is
    // en_US_POSIX (code point order, case significant); "root" is the
    // locale-neutral order.
    Self->Collator.reset(ucol_open(Locale.empty() ? "root" : Locale.c_str(), &status));
    if (U_FAILURE(status) || !Self->Collator) {
        status = U_ZERO_ERROR;
        Locale.clear();
        Self->Collator.reset(ucol_open("root", &status));
    }
    if (U_FAILURE(status) || !Self->Collator)
        throw std::runtime_error("cannot open a collator");
    // Secondary strength: base letters and accents count, letter case does not.
    ucol_setStrength(Self->Collator.get(), UCOL_SECONDARY);
    Self->FoldOptions = FoldOptionsOf(Locale);
}

NameCollator::~NameCollator() = default;

std::string NameCollator::Key(std::string_view name) const {
    std::u16string text = ToUtf16(name);
    std::string key;
    std::vector<uint8_t> sortKey(text.size() * 4 + 16);
    for (;;) {
        int32_t needed =
            ucol_getSortKey(Self->Collator.get(), text.data(), static_cast<int32_t>(text.size()),
                            sortKey.data(), static_cast<int32_t>(sortKey.size()));
        if (needed <= static_cast<int32_t>(sortKey.size())) {
            // The sort key ends with its own 0 byte and contains no other 0,
            // so whatever follows only decides between collator-equal names.
            key.assign(reinterpret_cast<const char*>(sortKey.data()),
                       static_cast<std::size_t>(needed));
            break;
        }
        sortKey.resize(static_cast<std::size_t>(needed));
    }
    key.reserve(key.size() + name.size() * 3);
    int32_t i = 0;
    const auto length = static_cast<int32_t>(name.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    while (i < length) {
        int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Each invalid byte stands for itself, above every code point.
            for (int32_t b = start; b < i; ++b)
                AppendTie(key, 0x110000u + bytes[b]);
        } else {
            AppendTie(key, static_cast<uint32_t>(u_foldCase(c, Self->FoldOptions)));
        }
    }
    return key;
}

int NameCollator::Compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result =
        ucol_strcollUTF8(Self->Collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), &status);
    return U_FAILURE(status) ? 0 : static_cast<int>(result);
}

} // namespace velmora
