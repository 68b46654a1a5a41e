#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "model/NameCollator.h"

namespace velmora {
namespace {

// The orders of names hold in the C locale, where ICU's own default would
// order by code point, and in real locales alike.
class CollatorOrder : public ::testing::TestWithParam<const char*> {};

TEST_P(CollatorOrder, DigitsBlankAndCase) {
    NameCollator collator(GetParam());
    auto less = [&](const char* a, const char* b) { return collator.Key(a) < collator.Key(b); };
    EXPECT_TRUE(less("b ", "B1 "));
    EXPECT_TRUE(less("B1 ", "b10 "));
    EXPECT_TRUE(less("b10 ", "b2 "));
    EXPECT_TRUE(less("a ", "B "));
    EXPECT_TRUE(less("A ", "b "));
    EXPECT_TRUE(less("1 ", "a "));
    EXPECT_EQ(collator.Key("a "), collator.Key("A "));
    EXPECT_EQ(collator.Key("Ab1 "), collator.Key("aB1 "));
    EXPECT_EQ(collator.Compare("a ", "A "), 0);
    EXPECT_LT(collator.Compare("b ", "B1 "), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, CollatorOrder,
                         ::testing::Values("C", "POSIX", "en_US_POSIX", "en_US", "de_DE"));

TEST(NameCollator, CLocaleFromEnvironmentCollatesAsRoot) {
    // CTest runs this suite with LANG=C.
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_COLLATE");
    EXPECT_EQ(NameCollator::LocaleFromEnvironment(), "");
    NameCollator collator;
    EXPECT_LT(collator.Key("b "), collator.Key("B1 "));
    EXPECT_EQ(collator.Key("a "), collator.Key("A "));
    ::setenv("LANG", "de_DE.UTF-8@euro", 1);
    EXPECT_EQ(NameCollator::LocaleFromEnvironment(), "de_DE");
    ::setenv("LC_ALL", "sv_SE", 1);
    EXPECT_EQ(NameCollator::LocaleFromEnvironment(), "sv_SE");
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "C", 1);
}

TEST(NameCollator, IgnorableCharactersStillTellNamesApart) {
    NameCollator collator("C");
    // The collator alone calls these equal.
    EXPECT_EQ(collator.Compare("a\x01 ", "a "), 0);
    EXPECT_NE(collator.Key("a\x01 "), collator.Key("a "));
    EXPECT_NE(collator.Key("a\x01 "), collator.Key("A "));
    EXPECT_NE(collator.Key("a\x02 "), collator.Key("a\x01 "));
    EXPECT_EQ(collator.Key("A\x01 "), collator.Key("a\x01 "));
}

TEST(NameCollator, InvalidUtf8IsOrderedDeterministically) {
    NameCollator collator("C");
    const std::string names[] = {"\xff ",     "\xfe ", "a\xc3 ", "a\xc3\xa9 ",
                                 "\xc3\xa9 ", "e ",    "\xe9 "};
    for (const auto& a : names) {
        EXPECT_EQ(collator.Key(a), collator.Key(a));
        for (const auto& b : names) {
            if (a != b) {
                EXPECT_NE(collator.Key(a), collator.Key(b)) << a << " vs " << b;
            }
        }
    }
}

TEST(NameCollator, AccentsCountWhileCaseDoesNot) {
    NameCollator collator("C");
    EXPECT_NE(collator.Key("\xc3\xa9 "), collator.Key("e "));        // é, e
    EXPECT_EQ(collator.Key("\xc3\xa9 "), collator.Key("\xc3\x89 ")); // é, É
    EXPECT_LT(collator.Key("e "), collator.Key("\xc3\xa9 "));
    EXPECT_LT(collator.Key("\xc3\xa9 "), collator.Key("f "));
}

// Names equal up to letter case are equal in the collator's own sense of
// case: in Turkish, i pairs with İ and ı with I, which elsewhere are other
// letters; no locale merges names that differ in more than case.
TEST(NameCollator, LetterCaseIsTheLocales) {
    const std::string i = "i ", dottedI = "\xC4\xB0 ", dotlessI = "\xC4\xB1 ", I = "I ";
    struct Case {
        const char* Locale;
        std::string A, B;
        bool Equal;
    };
    const Case cases[] = {
        {"tr_TR", i, dottedI, true},
        {"tr_TR", dotlessI, I, true},
        {"tr_TR", i, I, false},
        {"tr_TR", dotlessI, dottedI, false},
        {"az_Latn_AZ", i, dottedI, true},
        {"tr", "\xC4\xB0stanbul ", "istanbul ", true},
        {"en_US", i, I, true},
        {"en_US", i, dottedI, false},
        {"en_US", dotlessI, I, false},
        {"de_DE", i, dottedI, false},
        {"C", i, I, true},
        {"C", dotlessI, i, false},
    };
    for (const Case& c : cases) {
        NameCollator collator(c.Locale);
        EXPECT_EQ(collator.Key(c.A) == collator.Key(c.B), c.Equal)
            << c.Locale << ": " << c.A << " / " << c.B;
        // Equal keys only where the collator itself calls the names equal.
        if (c.Equal) {
            EXPECT_EQ(collator.Compare(c.A, c.B), 0) << c.Locale;
        }
    }
    // What the collator passes over still tells names apart, in any locale.
    NameCollator turkish("tr_TR");
    EXPECT_EQ(turkish.Compare("e\xCC\x81 ", "\xC3\xA9 "), 0); // e + combining acute, é
    EXPECT_NE(turkish.Key("e\xCC\x81 "), turkish.Key("\xC3\xA9 "));
    EXPECT_NE(turkish.Key("a\x01 "), turkish.Key("a "));
}

} // namespace
} // namespace velmora
