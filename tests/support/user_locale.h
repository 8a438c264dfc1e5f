#pragma once

// Puts the calling test thread on a named locale, as the program does when
// it takes the user's locale, and back at the end of the scope.

#include <gtest/gtest.h>

#include <locale.h>

namespace zktest {

class UserLocale {
public:
    explicit UserLocale(const char* name) : locale_(newlocale(LC_ALL_MASK, name, nullptr))
    {
        if (locale_ != nullptr)
            previous_ = uselocale(locale_);
    }
    ~UserLocale()
    {
        if (locale_ != nullptr) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    bool Available() const { return locale_ != nullptr; }

private:
    locale_t locale_;
    locale_t previous_ = nullptr;
};

inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

} // namespace zktest

// Skips the test when the German locale is missing (scripts/setup makes it).
#define ZK_USE_GERMAN_LOCALE(scope)                                                        \
    zktest::UserLocale scope(zktest::kGermanLocale);                                       \
    if (!scope.Available())                                                                \
    GTEST_SKIP() << "locale " << zktest::kGermanLocale << " is missing; run scripts/setup"
