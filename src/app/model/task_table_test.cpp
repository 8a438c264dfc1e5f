/*
 * Checks which task groups a document is offered and which pane command goes out when the open
 * group changes. The first tests turn a document's facts, an access level and a vendor into the
 * offered groups and compare their ids or descriptions in order, so a group in the wrong place
 * fails as surely as a missing one. The later tests put the same offered groups into a switch
 * under made-up handles and feed it the handles a task bar would report. The switch remembers the
 * last group between calls, so the order of the calls is part of what they check.
 */
#include "app/model/task_table.h"

#include "app/model/document_facts_test_support.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using fixtures::ConnectedDevice;
using fixtures::Ready;

// Joins the offered ids with single spaces and none at the ends, so one string comparison covers
// both the choice and the order. A document without groups gives an empty text.
std::wstring OfferedIds(const DocumentFacts& document, int level, const wchar_t* vendor = L"example.com",
                        bool cockpitLayout = true)
{
    WindowFacts window;
    window.accessLevel_ = level;
    window.vendor_ = vendor;
    std::wstring ids;
    for (const TaskGroup& group : OfferedTaskGroups(document, window, cockpitLayout))
        ids += (ids.empty() ? L"" : L" ") + std::to_wstring(group.id_);
    return ids;
}

// Every capability, so the level, the brand and the port alone decide.
DocumentFacts FullDevice()
{
    DocumentFacts d = ConnectedDevice();
    d.hasIotData_ = true;
    d.hasInternalScope_ = true;
    // Byte 2 holds 0x20 and 0x02 together, so cases can drop one and keep the other. With 0x02
    // alone the parameter document still gets 7055; with 0x20 alone the device keeps 7060 but
    // loses 7055.
    d.featureFlags_ = {0, 0, 0x22, 0, 0, 0x01};
    return d;
}

DocumentFacts FullFile()
{
    // The same capabilities without a port or connection, so a group that disappears against
    // FullDevice depends on one of these two facts. At level 5 these are 7050, 7058 and 7053.
    DocumentFacts d = FullDevice();
    d.hasDevicePort_ = false;
    d.connected_ = false;
    return d;
}

TEST(TaskTable, GroupsFollowDocumentLevelAndBrand)
{
    DocumentFacts scopeFile = Ready(DocumentClass::kDravikOscilloscope);
    scopeFile.hasParameters_ = false;
    // The scope fact is set on purpose: even with it and at level 5, this document gets 7052 alone
    // and no 7059.
    scopeFile.hasDeviceScope_ = true;
    DocumentFacts pumpOnly = Ready(DocumentClass::kDravikDevice);
    pumpOnly.featureFlags_ = {0, 0, 0x02};
    DocumentFacts pumpWithoutParameters = pumpOnly;
    pumpWithoutParameters.hasParameters_ = false;
    DocumentFacts noControlValues = FullDevice();
    noControlValues.hasControlValues_ = false;
    DocumentFacts scopeBitOnly = FullDevice();
    // The list ends at byte 2, so the bit that FullDevice sets in byte 5 is gone as well; the
    // expected ids lack 7053 besides 7055.
    scopeBitOnly.featureFlags_ = {0, 0, 0x20};

    // The vendor rows pin the brand match: "Kelvash" and "KELVASH" both count as the brand
    // whatever the case, while "kelvash " with a trailing space is another vendor and keeps 7058
    // at level 2.
    struct Case {
        const char* name;
        DocumentFacts document;
        int level;
        const wchar_t* vendor;
        bool cockpitLayout;
        std::wstring ids;
    } cases[] = {
        {"device at user level", FullDevice(), 2, L"example.com", true, L"7050 7051 7056 7057 7058 7054 7055 7059"},
        {"device at developer level", FullDevice(), 4, L"example.com", true,
         L"7050 7051 7056 7057 7058 7054 7055 7052 7053 7059 7060"},
        {"file never cockpit control simulation", FullFile(), 5, L"example.com", true,
         L"7051 7056 7057 7054 7055 7052 7059 7060"},
        {"no cockpit layout", FullDevice(), 2, L"example.com", false, L"7051 7056 7057 7058 7054 7055 7059"},
        {"kelvash below OEM", FullDevice(), 2, L"Kelvash", true, L"7050 7051 7056 7057 7054 7055 7059"},
        {"kelvash at OEM", FullDevice(), 3, L"KELVASH", true, L"7050 7051 7056 7057 7058 7054 7055 7059"},
        {"other brand at user level", FullDevice(), 2, L"kelvash ", true,
         L"7050 7051 7056 7057 7058 7054 7055 7059"},
        {"control needs its values", noControlValues, 5, L"example.com", true,
         L"7050 7051 7056 7057 7054 7055 7052 7053 7059 7060"},
        {"scope file without parameters", scopeFile, 5, L"example.com", true, L"7052"},
        {"multi-pump bit", pumpOnly, 2, L"example.com", true, L"7051 7055"},
        {"multi-pump needs parameters", pumpWithoutParameters, 2, L"example.com", true, L""},
        {"internal scope needs its bit", scopeBitOnly, 4, L"example.com", true,
         L"7050 7051 7056 7057 7058 7054 7052 7059 7060"},
        {"no document", fixtures::NoDocument(), 3, L"example.com", true, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferedIds(c.document, c.level, c.vendor, c.cockpitLayout), c.ids) << c.name;
}

TEST(TaskTable, DeveloperTasksWaitForLevelFour)
{
    // Levels 2 and 3 must lack all three groups and levels 4 and 5 must have them, which pins the
    // border from both sides. Searching the joined text is exact enough here, since the ids all
    // have four digits and a space between them.
    for (int level = 2; level <= 5; ++level) {
        const std::wstring ids = OfferedIds(FullDevice(), level);
        const bool developer = level >= 4;
        EXPECT_EQ(ids.find(L"7052") != std::wstring::npos, developer) << level;
        EXPECT_EQ(ids.find(L"7053") != std::wstring::npos, developer) << level;
        EXPECT_EQ(ids.find(L"7060") != std::wstring::npos, developer) << level;
    }
}

TEST(TaskTable, DescribesGroupWithTextAndCommand)
{
    WindowFacts window;
    window.accessLevel_ = 5;
    std::vector<std::wstring> lines;
    for (const TaskGroup& group : OfferedTaskGroups(FullDevice(), window, true))
        lines.push_back(DescribeTaskGroup(group));
    // The order is not numeric: 7054 and 7055 come after 7058, and 7052 and 7053 before 7059. The
    // command appears here without the parentheses that the switch adds when it sends it.
    const std::vector<std::wstring> expected{
        L"7050 Cockpit cockpit",
        L"7051 Parameter emptypanel",
        L"7056 Actual Values actualvaluespanel",
        L"7057 Error errorpanel",
        L"7058 Control controlpanel",
        L"7054 Device Utilization deviceutilization",
        L"7055 Multipump multipump",
        L"7052 Developer developer",
        L"7053 Simulation simulation",
        L"7059 Oscilloscope scopepanel",
        L"7060 Internal Oscilloscope internalscopepanel",
    };
    EXPECT_EQ(lines, expected);
}

// The task bar numbers its groups from 1 in the order they were added.
TaskGroupSwitch SwitchFor(const DocumentFacts& document)
{
    WindowFacts window;
    window.accessLevel_ = 5;
    TaskGroupSwitch groups;
    std::int32_t handle = 0;
    // Counting before the call makes the first handle 1 and leaves 0 free to mean that no group is
    // open. At level 5 FullDevice yields eleven groups, so handles 1 to 11 are in use.
    for (const TaskGroup& group : OfferedTaskGroups(document, window, true))
        groups.AddGroup(group, ++handle);
    return groups;
}

TEST(TaskGroupSwitch, SendsCommandOnlyWhenOpenGroupChanges)
{
    TaskGroupSwitch groups = SwitchFor(FullDevice());
    const std::int32_t cockpit = groups.GetHandle(task_bar_id::kCockpit);
    const std::int32_t error = groups.GetHandle(task_bar_id::kError);
    const std::int32_t parameter = groups.GetHandle(task_bar_id::kParameter);
    // A missing group would return 0, and its rows below would then silently test "nothing open"
    // instead of a switch between two groups.
    ASSERT_NE(cockpit, 0);
    ASSERT_NE(error, 0);

    using Answer = std::optional<std::wstring>;
    // Each row: the group the task bar reports open after one change, and what goes out.
    const struct {
        const char* step;
        std::int32_t expanded;
        Answer command;
    } steps[] = {
        {"open cockpit", cockpit, L"cockpit()"},
        {"cockpit reported again", cockpit, std::nullopt},
        // Switching reports the collapse and the expand, both seeing the new group open.
        {"switch to error: collapse half", error, L"errorpanel()"},
        {"switch to error: expand half", error, std::nullopt},
        {"back to cockpit", cockpit, L"cockpit()"},
        {"collapse the only open group", 0, L"emptypanel()"},
        {"nothing open again", 0, std::nullopt},
        {"parameter clears the centre", parameter, L"emptypanel()"},
        {"a handle no task has", 99, L"emptypanel()"},
    };
    // All rows run on one switch, so each answer depends on the rows before it and they cannot be
    // reordered. The last row shows that handles are compared and not texts: 99 sends
    // "emptypanel()" although the Parameter group has just sent the same text.
    for (const auto& s : steps)
        EXPECT_EQ(groups.Change(s.expanded), s.command) << s.step;
}

TEST(TaskGroupSwitch, GroupOpenedOnProgramsBehalfSendsNothing)
{
    TaskGroupSwitch groups = SwitchFor(FullDevice());
    const std::int32_t scope = groups.GetHandle(task_bar_id::kOscilloscope);
    // Recording the handle first makes the report that follows look like a repeat, so nothing is
    // sent for it. Closing the group afterwards is a real change from that handle to 0 and does
    // send.
    groups.SetLastGroup(scope);
    EXPECT_EQ(groups.Change(scope), std::nullopt);
    EXPECT_EQ(groups.Change(0), std::optional<std::wstring>(L"emptypanel()"));
}

TEST(TaskGroupSwitch, MissingGroupsHaveNoHandleAndNeverMatch)
{
    TaskGroupSwitch groups = SwitchFor(FullFile());
    EXPECT_EQ(groups.GetHandle(task_bar_id::kCockpit), 0);
    // A new switch starts with 0 as its last group, so without this call the change to 0 would
    // count as a repeat and answer nothing. In the level 5 file list, 5 is the handle of 7055.
    groups.SetLastGroup(5);
    // A group left at handle 0 is not chosen for "nothing open".
    EXPECT_EQ(groups.Change(0), std::optional<std::wstring>(L"emptypanel()"));
}

} // namespace
} // namespace app
