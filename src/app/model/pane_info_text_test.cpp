/*
 * Compares the check's answers with a table of pane texts: those that pass cover the full key set,
 * an escaped ";" and a trailing one, and the others fail for one reason each.
 */
#include "app/model/pane_info_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PaneInfoText, OnlyTextsTheDockingManagerKnowsAreLoaded)
{
    struct Case {
        std::wstring text;
        bool readable;
    };
    // "caption=a;b" fails because its bare ";" splits off "b", a part without "=".
    const Case cases[] = {
        {L"name=SideBar;caption=My Controls;state=2099196;dir=2;layer=1;row=0;pos=1;prop=100000;bestw=180;"
         L"besth=400;minw=100;minh=100;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1",
         true},
        {L"name=SideBar;caption=a\\;b;dir=4", true},
        {L"dir=4;", true},
        {L"", false},
        {L"name=SideBar;colour=red", false},
        {L"name=SideBar;garbage", false},
        {L"caption=a;b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::IsReadablePaneInfoText(c.text), c.readable) << c.text;
}

} // namespace
