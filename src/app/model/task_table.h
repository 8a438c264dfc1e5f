#pragma once

#include "app/model/document_facts.h"
#include "zk/restext/res_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Window ids of the task bar: its listener event, its groups and the
// entries of the Parameter group.
namespace task_bar_id {
inline constexpr int kDocumentEvent = 7049;
inline constexpr int kCockpit = 7050;
inline constexpr int kParameter = 7051;
inline constexpr int kDeveloper = 7052;
inline constexpr int kSimulation = 7053;
inline constexpr int kDeviceUtilization = 7054;
inline constexpr int kMultiPump = 7055;
inline constexpr int kActualValues = 7056;
inline constexpr int kError = 7057;
inline constexpr int kControl = 7058;
inline constexpr int kOscilloscope = 7059;
inline constexpr int kInternalOscilloscope = 7060;
inline constexpr int kFirstParameterEntry = 7061;
inline constexpr int kLastParameterEntry = 7161;
inline constexpr int kMaxParameterEntries = kLastParameterEntry - kFirstParameterEntry + 1;
} // namespace task_bar_id

struct TaskGroup {
    int id_ = 0;
    const zkx::ResText* text_ = nullptr;
    // The pane command its opening sends; the Parameter group's pane comes
    // from its entries, so opening it clears the centre.
    const wchar_t* command_ = nullptr;

    std::wstring GetCommandText() const;  // "cockpit()"
};

// The cockpit task needs the layout file besides a device port.
inline constexpr wchar_t kCockpitLayout[] = L"schematics/cockpit.xml";

// The task groups a document offers, in the order the task bar shows them;
// chosen once, when the task bar is made.
std::vector<TaskGroup> OfferedTaskGroups(const DocumentFacts& document, const WindowFacts& window,
                                         bool cockpitLayoutExists);

// "7050 Cockpit cockpit"
std::wstring DescribeTaskGroup(const TaskGroup& group);

// Which command a group's opening or closing sends. The task bar reports
// every change, also both halves of a switch between groups; a command goes
// out only when the open group differs from the one whose command went last.
class TaskGroupSwitch {
public:
    // The groups the task bar made, with the handle it gave each.
    void AddGroup(const TaskGroup& group, std::int32_t handle);
    // 0 for a group the task bar does not hold.
    std::int32_t GetHandle(int groupId) const;

    std::int32_t GetLastGroup() const { return lastGroup_; }
    // Opening a group on the program's own behalf: its command is not sent.
    void SetLastGroup(std::int32_t handle) { lastGroup_ = handle; }

    // The command text for the group now open (handle 0 for none), or
    // nothing when that group's command went last.
    std::optional<std::wstring> Change(std::int32_t expandedHandle);

private:
    struct Entry {
        TaskGroup group_;
        std::int32_t handle_ = 0;
    };
    std::vector<Entry> groups_;
    std::int32_t lastGroup_ = 0;
};

} // namespace app
