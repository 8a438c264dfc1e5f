/*
 * Tests the list against a real config file in the HOME folder. Each test changes the list, then
 * reopens the store, so that what it checks comes from the file and not from memory. The expected
 * lists are built by Entries.
 */
#include "zkx/recent/recent_list.h"

#include <wx/fileconf.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zkx {
namespace {

// The members' order matters: wx_ starts the library before config_ uses it and ends it
// afterwards, and file_ must be set before config_ opens it.
class RecentListTest : public testing::Test {
protected:
    RecentListTest()
        : file_(wxString(std::getenv("HOME")) + "/recent.conf"),
          config_(std::make_unique<wxFileConfig>("test", "", file_, "", wxCONFIG_USE_LOCAL_FILE))
    {
    }

    // A fresh store reads what the previous one flushed to the file.
    void Reopen()
    {
        // The old store goes first. Without this line the new one would be built, and would read
        // the file, before the assignment destroyed the old.
        config_.reset();
        config_ = std::make_unique<wxFileConfig>("test", "", file_, "", wxCONFIG_USE_LOCAL_FILE);
    }

    std::vector<wxString> Entries(std::initializer_list<const char*> texts)
    {
        std::vector<wxString> entries;
        for (const char* text : texts)
            entries.emplace_back(text);
        return entries;
    }

    wxInitializer wx_;
    wxString file_;
    std::unique_ptr<wxFileConfig> config_;
};

TEST_F(RecentListTest, NewestFirstWithoutDuplicatesAndKeptInTheStore)
{
    {
        RecentList list("/LastRun/Files", config_.get());
        EXPECT_EQ(list.GetMaximum(), 10);
        EXPECT_TRUE(list.GetEntries().empty());
        list.Add("a.inv");
        list.Add("b.inv");
        // Adding a.inv again moves it to the front instead of listing it twice.
        list.Add("a.inv");
        EXPECT_EQ(list.GetEntries(), Entries({"a.inv", "b.inv"}));
    }
    // The list's scope has ended by now, since it holds a plain pointer to the store that Reopen
    // destroys.
    Reopen();
    // The fallback of 0 tells a stored 10 from a missing key.
    EXPECT_EQ(config_->ReadLong("/LastRun/Files/Number", 0), 10);
    RecentList reread("/LastRun/Files", config_.get());
    EXPECT_EQ(reread.GetEntries(), Entries({"a.inv", "b.inv"}));
}

TEST_F(RecentListTest, TrimsToTheStoredMaximumAndStopsAtAGap)
{
    config_->Write("/Recent/Number", 3L);
    config_->Write("/Recent/Entry1", "one");
    config_->Write("/Recent/Entry3", "three");   // after a gap: not part of the list
    {
        RecentList list("/Recent", config_.get());
        EXPECT_EQ(list.GetEntries(), Entries({"one"}));
        list.Add("two");
        list.Add("four");
        // The list grows from one to two, one and then four, two, one; five makes a fourth entry,
        // so one drops out.
        list.Add("five");
        EXPECT_EQ(list.GetEntries(), Entries({"five", "four", "two"}));
    }
    Reopen();
    // The stale three was replaced, not kept behind the new entries.
    EXPECT_EQ(config_->Read("/Recent/Entry3", ""), "two");
    EXPECT_FALSE(config_->HasEntry("/Recent/Entry4"));
    EXPECT_EQ(RecentList("/Recent", config_.get()).GetEntries(), Entries({"five", "four", "two"}));
}

TEST_F(RecentListTest, ClearDeletesTheGroup)
{
    RecentList list("/Recent", config_.get());
    list.Add("x");
    list.Clear();
    EXPECT_TRUE(list.GetEntries().empty());
    Reopen();
    EXPECT_FALSE(config_->HasGroup("/Recent"));
}

} // namespace
} // namespace zkx
