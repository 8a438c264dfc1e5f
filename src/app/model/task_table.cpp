/*
 * Holds the fixed table of task groups and picks those that suit the open document and the window.
 * A group pairs an id and a label with a command word, which becomes a call such as "cockpit()".
 * The switch then links the handles given for the groups to those entries, and turns a change of
 * the expanded handle into the command to run.
 */
#include "app/model/task_table.h"

#include "app/model/brand_file_texts.h"
#include "app/model/task_bar_texts.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

namespace text = texts::task_bar;
namespace id = task_bar_id;

constexpr int kDeveloperTasksLevel = 4;
// Feature-flag bits: byte 2 multi-pump and internal oscilloscope, byte 5 simulation.
constexpr std::size_t kPumpAndScopeByte = 2;
constexpr std::uint8_t kMultiPumpBit = 0x02;
constexpr std::uint8_t kInternalScopeBit = 0x20;
constexpr std::size_t kSimulationByte = 5;
constexpr std::uint8_t kSimulationBit = 0x01;

constexpr wchar_t kEmptyPanel[] = L"emptypanel";

// The order here is the order in which groups are offered. A new entry needs the array size raised
// in both places and a case in IsOffered.
const std::array<TaskGroup, 11>& AllTaskGroups()
{
    // Stores just the addresses of the labels, so their text is fetched when needed and follows
    // the language.
    static const std::array<TaskGroup, 11> groups{{
        {id::kCockpit, &text::Cockpit, L"cockpit"},
        {id::kParameter, &text::Parameter, kEmptyPanel},
        {id::kActualValues, &text::ActualValues, L"actualvaluespanel"},
        {id::kError, &text::Error, L"errorpanel"},
        {id::kControl, &text::Control, L"controlpanel"},
        {id::kDeviceUtilization, &text::DeviceUtilization, L"deviceutilization"},
        {id::kMultiPump, &text::Multipump, L"multipump"},
        {id::kDeveloper, &text::Developer, L"developer"},
        {id::kSimulation, &text::Simulation, L"simulation"},
        {id::kOscilloscope, &text::Oscilloscope, L"scopepanel"},
        {id::kInternalOscilloscope, &text::InternalOscilloscope, L"internalscopepanel"},
    }};
    return groups;
}

bool IsOffered(int groupId, const DocumentFacts& d, const WindowFacts& w, bool cockpitLayoutExists)
{
    // Levels of 4 and above count as developer.
    const bool developer = w.accessLevel_ >= kDeveloperTasksLevel;
    switch (groupId) {
    case id::kCockpit: return d.hasDevicePort_ && cockpitLayoutExists;
    case id::kParameter: return d.hasParameters_;
    case id::kActualValues: return d.hasActualValues_;
    case id::kError: return d.hasErrorHistory_;
    case id::kControl:
        return d.hasDevicePort_ && d.hasControlValues_ && BrandOffersControl(w.vendor_, w.accessLevel_);
    case id::kDeviceUtilization: return d.hasIotData_;
    case id::kMultiPump: return d.hasParameters_ && d.HasFeatureFlag(kPumpAndScopeByte, kMultiPumpBit);
    case id::kDeveloper: return developer;
    case id::kSimulation: return d.hasDevicePort_ && d.HasFeatureFlag(kSimulationByte, kSimulationBit) && developer;
    case id::kOscilloscope: return d.hasDeviceScope_ && d.hasParameters_;
    case id::kInternalOscilloscope:
        // All four conditions must hold; the feature flag alone does not show the group.
        return d.hasInternalScope_ && d.hasParameters_ && developer &&
               d.HasFeatureFlag(kPumpAndScopeByte, kInternalScopeBit);
    // An id without a case stays hidden.
    default: return false;
    }
}

} // namespace

std::wstring TaskGroup::GetCommandText() const
{
    return std::wstring(command_) + L"()";
}

std::vector<TaskGroup> OfferedTaskGroups(const DocumentFacts& document, const WindowFacts& window,
                                         bool cockpitLayoutExists)
{
    std::vector<TaskGroup> offered;
    for (const TaskGroup& group : AllTaskGroups()) {
        if (IsOffered(group.id_, document, window, cockpitLayoutExists))
            offered.push_back(group);
    }
    return offered;
}

std::wstring DescribeTaskGroup(const TaskGroup& group)
{
    return std::to_wstring(group.id_) + L" " + group.text_->GetText() + L" " + group.command_;
}

void TaskGroupSwitch::AddGroup(const TaskGroup& group, std::int32_t handle)
{
    groups_.push_back({group, handle});
}

// Returns 0 for a group that was not added, the same value that Change treats as no handle.
std::int32_t TaskGroupSwitch::GetHandle(int groupId) const
{
    const auto found =
        std::find_if(groups_.begin(), groups_.end(), [groupId](const Entry& e) { return e.group_.id_ == groupId; });
    return found == groups_.end() ? 0 : found->handle_;
}

std::optional<std::wstring> TaskGroupSwitch::Change(std::int32_t expandedHandle)
{
    // Reporting the same handle again yields no command, so a panel is not opened twice in a row.
    if (expandedHandle == lastGroup_)
        return std::nullopt;
    // Remembered before the lookup, so an unknown handle also counts as a change and gives its
    // command once.
    lastGroup_ = expandedHandle;
    // A group the task bar never numbered (handle 0) cannot match.
    const auto found = std::find_if(groups_.begin(), groups_.end(), [expandedHandle](const Entry& e) {
        return e.handle_ != 0 && e.handle_ == expandedHandle;
    });
    // No match leads to "emptypanel()", the same command the Parameter group has.
    if (found == groups_.end())
        return std::wstring(kEmptyPanel) + L"()";
    return found->group_.GetCommandText();
}

} // namespace app
