/*
 * Checks the locale scope by what number formatting and the decimal point show inside and after
 * it. Each test starts from a German locale, whose comma makes a switch to the "C" point visible.
 */
#include "zk/platform/c_locale.h"

#include "zk/value/number_print.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <future>
#include <langinfo.h>
#include <string>
#include <thread>

namespace zk {
namespace {

TEST(CLocaleScope, SwitchesToCAndBack)
{
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(CurrentDecimalPoint(), ',');
    {
        CLocaleScope outer(LocaleCategory::All);
        EXPECT_EQ(CurrentDecimalPoint(), '.');
        {
            // Leaving this inner scope must lead back to the outer scope's "C" locale, not to
            // German.
            CLocaleScope inner(LocaleCategory::Numeric);
            EXPECT_EQ(DoubleToText(2.5), L"2.5");
        }
        EXPECT_EQ(CurrentDecimalPoint(), '.');
    }
    EXPECT_EQ(CurrentDecimalPoint(), ',');
    EXPECT_EQ(DoubleToText(2.5), L"2,5");
}

TEST(CLocaleScope, NumericKeepsTheOtherCategories)
{
    ZK_USE_GERMAN_LOCALE(german);
    const std::string germanMonth = nl_langinfo(MON_1);
    CLocaleScope scope(LocaleCategory::Numeric);
    EXPECT_EQ(CurrentDecimalPoint(), '.');
    EXPECT_EQ(nl_langinfo(MON_1), germanMonth);
    // Were the German name the English one, the comparison above would pass even if every category
    // had been switched.
    EXPECT_NE(germanMonth, "January");
}

TEST(CLocaleScope, RestoreEndsTheSwitchEarly)
{
    ZK_USE_GERMAN_LOCALE(german);
    CLocaleScope scope(LocaleCategory::All);
    scope.Restore();
    EXPECT_EQ(CurrentDecimalPoint(), ',');
    scope.Apply();
    EXPECT_EQ(CurrentDecimalPoint(), '.');
}

// A device thread formats numbers for the user while the GUI thread saves a
// file: the save's scope must not reach the other thread.
TEST(CLocaleScope, SwitchesOnlyTheCallingThread)
{
    ZK_USE_GERMAN_LOCALE(german);
    std::promise<void> entered;
    std::promise<void> checked;
    std::wstring insideScope;
    std::wstring afterScope;
    std::thread saver([&] {
        // A new thread does not take over its creator's uselocale setting, so it needs its own
        // German locale for the comma expected after the scope.
        zktest::UserLocale saverLocale(zktest::kGermanLocale);
        {
            CLocaleScope scope(LocaleCategory::All);
            entered.set_value();
            // Holds the scope open until the main thread has formatted its number, so the two
            // really overlap.
            checked.get_future().wait();
            insideScope = DoubleToText(2.5);
        }
        afterScope = DoubleToText(2.5);
    });
    entered.get_future().wait();
    EXPECT_EQ(DoubleToText(2.5), L"2,5");
    checked.set_value();
    saver.join();
    EXPECT_EQ(insideScope, L"2.5");
    EXPECT_EQ(afterScope, L"2,5");
}

} // namespace
} // namespace zk
