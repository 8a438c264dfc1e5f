#include "zkx/recent/recent_list.h"

#include <wx/fileconf.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zkx {
namespace {

class RecentListTest : public testing::Test {
protected:
    RecentListTest()
        : m_file(wxString(std::getenv("HOME")) + "/recent.conf"),
          m_config(std::make_unique<wxFileConfig>("test", "", m_file, "", wxCONFIG_USE_LOCAL_FILE))
    {
    }

    // A fresh store reads what the previous one flushed to the file.
    void Reopen()
    {
        m_config.reset();
        m_config = std::make_unique<wxFileConfig>("test", "", m_file, "", wxCONFIG_USE_LOCAL_FILE);
    }

    std::vector<wxString> Entries(std::initializer_list<const char*> texts)
    {
        std::vector<wxString> entries;
        for (const char* text : texts)
            entries.emplace_back(text);
        return entries;
    }

    wxInitializer m_wx;
    wxString m_file;
    std::unique_ptr<wxFileConfig> m_config;
};

TEST_F(RecentListTest, NewestFirstWithoutDuplicatesAndKeptInTheStore)
{
    {
        RecentList list("/LastRun/Files", m_config.get());
        EXPECT_EQ(list.GetMaximum(), 10);
        EXPECT_TRUE(list.GetEntries().empty());
        list.Add("a.inv");
        list.Add("b.inv");
        list.Add("a.inv");
        EXPECT_EQ(list.GetEntries(), Entries({"a.inv", "b.inv"}));
    }
    Reopen();
    EXPECT_EQ(m_config->ReadLong("/LastRun/Files/Number", 0), 10);
    RecentList reread("/LastRun/Files", m_config.get());
    EXPECT_EQ(reread.GetEntries(), Entries({"a.inv", "b.inv"}));
}

TEST_F(RecentListTest, TrimsToTheStoredMaximumAndStopsAtAGap)
{
    m_config->Write("/Recent/Number", 3L);
    m_config->Write("/Recent/Entry1", "one");
    m_config->Write("/Recent/Entry3", "three");   // after a gap: not part of the list
    {
        RecentList list("/Recent", m_config.get());
        EXPECT_EQ(list.GetEntries(), Entries({"one"}));
        list.Add("two");
        list.Add("four");
        list.Add("five");
        EXPECT_EQ(list.GetEntries(), Entries({"five", "four", "two"}));
    }
    Reopen();
    EXPECT_EQ(m_config->Read("/Recent/Entry3", ""), "two");
    EXPECT_FALSE(m_config->HasEntry("/Recent/Entry4"));
    EXPECT_EQ(RecentList("/Recent", m_config.get()).GetEntries(), Entries({"five", "four", "two"}));
}

TEST_F(RecentListTest, ClearDeletesTheGroup)
{
    RecentList list("/Recent", m_config.get());
    list.Add("x");
    list.Clear();
    EXPECT_TRUE(list.GetEntries().empty());
    Reopen();
    EXPECT_FALSE(m_config->HasGroup("/Recent"));
}

} // namespace
} // namespace zkx
