#include "parameters/model/property_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each answer is what Find gives: keys of one length and one last letter,
// keys the map lacks, the empty key, long keys, a key wanted twice, and
// more keys than there are slots, so that keys share them; one finder
// serves maps of other contents.
TEST(EntryFinder, EachAnswerIsWhatFindGives)
{
    zk::PropertyMap map;
    const std::wstring longKey(40, L'k');
    for (const std::wstring& key : {std::wstring(L"value"), std::wstring(L"label"), std::wstring(L"unit"),
                                    std::wstring(L"prec"), std::wstring(L"limit_hi"), std::wstring(L"limit_lo"),
                                    std::wstring(L"value_2"), longKey, std::wstring(L"no_data_set")})
        map.Add(key, zk::VariantValue(static_cast<int32_t>(key.size())));
    map.Add(L"", zk::VariantValue(0));
    zk::PropertyMap other;
    other.Add(L"prec", zk::VariantValue(1));
    other.Add(L"value", zk::VariantValue(2));
    std::vector<std::wstring> few = {L"value", L"label", L"unit", L"value_table", L"limit_lo", L"", longKey,
                                     L"limit_hi", L"value", std::wstring(39, L'k'), L"valuf"};
    std::vector<std::wstring> many = few;
    for (int i = 0; i < 100; ++i)
        many.push_back(L"key" + std::to_wstring(i));
    many.push_back(L"prec");
    for (const std::vector<std::wstring>* texts : {&few, &many}) {
        const std::vector<zk::PropertyKey> keys(texts->begin(), texts->end());
        const zkx::EntryFinder finder(keys);
        for (const zk::PropertyMap* searched : {&map, &other}) {
            std::vector<const zk::PropertyMapEntry*> found(keys.size(), map.GetAt(0));
            finder.Find(*searched, found);
            for (size_t k = 0; k < keys.size(); ++k)
                EXPECT_EQ(found[k], searched->Find(keys[k])) << "'" << std::string(keys[k].View().begin(), keys[k].View().end())
                                                            << "' of " << keys.size();
        }
    }
}

} // namespace
