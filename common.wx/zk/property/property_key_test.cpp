#include "zk/property/property_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zk {
namespace {

// Texts that differ only in letter case, at the very end, in an embedded
// null or in length make distinct keys; equal texts made apart are one key.
TEST(PropertyKey, EqualTextsShareOneKeyAndOthersStayApart)
{
    const std::wstring texts[] = {
        L"value", L"Value", L"values", L"valu", std::wstring(L"val\0e", 5), std::wstring(L"value\0", 6),
        std::wstring(40, L'k') + L'a', std::wstring(40, L'k') + L'b', L"ä€\U0001F600",
    };
    for (const std::wstring& text : texts) {
        const PropertyKey made(text);
        EXPECT_EQ(made.View(), text);
        EXPECT_EQ(made.size(), text.size());
        EXPECT_EQ(made, PropertyKey(std::wstring(text)));
        for (const std::wstring& other : texts) {
            if (other != text) {
                EXPECT_FALSE(made == PropertyKey(other)) << other.size();
            }
        }
    }
    EXPECT_TRUE(PropertyKey().empty());
    EXPECT_EQ(PropertyKey(), PropertyKey(L""));
    EXPECT_EQ(PropertyKey().View(), L"");
}

TEST(PropertyKey, FindExistingNeverAddsATextAndFindsWhatWasMade)
{
    const std::wstring text = L"a key no other test makes: FindExisting";
    EXPECT_FALSE(PropertyKey::FindExisting(text).has_value());
    EXPECT_FALSE(PropertyKey::FindExisting(text).has_value()) << "a failed look-up added the text";
    const PropertyKey made(text);
    const std::optional<PropertyKey> found = PropertyKey::FindExisting(text);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, made);
    EXPECT_EQ(PropertyKey::FindExisting(L""), PropertyKey());

    PropertyKey renamed(L"first");
    renamed = std::wstring_view(made).substr(0, 5);
    EXPECT_EQ(renamed, PropertyKey(L"a key"));
}

// Lookups remember keys by the address of their text: a buffer that holds
// another text by now, of the same length or not, must give that text's key.
TEST(PropertyKey, ABufferRewrittenWithAnotherTextGivesThatTextsKey)
{
    std::wstring buffer = L"rewritten key one";
    buffer.reserve(64);
    const wchar_t* const address = buffer.data();
    const PropertyKey first(buffer);
    ASSERT_EQ(PropertyKey::FindExisting(buffer), first);

    buffer = L"rewritten key two";  // same length, same place
    ASSERT_EQ(buffer.data(), address);
    EXPECT_FALSE(PropertyKey::FindExisting(buffer).has_value());
    const PropertyKey second(buffer);
    EXPECT_EQ(second.View(), L"rewritten key two");
    EXPECT_FALSE(second == first);

    buffer = L"rewritten key";  // shorter, same place
    ASSERT_EQ(buffer.data(), address);
    EXPECT_EQ(PropertyKey(buffer).View(), L"rewritten key");
    buffer = L"rewritten key one";
    EXPECT_EQ(PropertyKey::FindExisting(buffer), first);
    EXPECT_EQ(PropertyKey(std::wstring_view(buffer).substr(0, 9)).View(), L"rewritten");
}

// Threads make the same texts at once, enough of them that the registry
// replaces its table several times while others look texts up: every
// thread must get the one key of each text, and find what another made.
TEST(PropertyKeyThreads, ThreadsMakeAndFindTheSameTextsAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kTexts = 5000;
    std::vector<std::wstring> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(L"thread key " + std::to_wstring(i));

    std::vector<std::vector<PropertyKey>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTexts; ++i) {
                // Each thread walks the texts from its own start.
                const int at = (i + t * kTexts / kThreads) % kTexts;
                made[t].emplace_back(texts[at]);
                const std::optional<PropertyKey> again = PropertyKey::FindExisting(texts[at]);
                if (!again.has_value() || !(*again == made[t].back()))
                    ADD_FAILURE() << "thread " << t << " lost text " << at;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 1; t < kThreads; ++t) {
        for (int i = 0; i < kTexts; ++i) {
            // Thread 0 started at the first text: its n-th key is text n's.
            const int at = (i + t * kTexts / kThreads) % kTexts;
            ASSERT_EQ(made[t][i], made[0][at]) << "thread " << t << " text " << at;
            ASSERT_EQ(made[t][i].View(), texts[at]);
        }
    }
}

} // namespace
} // namespace zk
