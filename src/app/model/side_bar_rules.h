#pragma once

// What the side bar decides without a window: which id a control shows,
// where the sort commands move a control, which of them the context menu
// offers, the list a new side bar starts with, the settings keys its list
// is stored under, and the columns and fields of its value log.

#include "model/native_id.h"
#include "model/parameter_object.h"
#include "zk/value/variant_value.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A count larger than any side bar a user builds; a stored count beyond it
// is taken as this, so a damaged settings file cannot stall the start.
inline constexpr int kMaxSideBarControls = 1000;

// Drives with the relocated actual values (bit 0x04 of feature byte 7) keep
// two actual values in the signed-dword group; others keep them in group 6. An id of
// the wrong group becomes the one the drive has.
zkx::NativeID ExchangeSideBarId(zkx::NativeID id, bool relocatedActualValues);
inline constexpr int kRelocatedActualValuesFeatureBit = 7 * 8 + 2;

// The id a control would be added for, or none: id 0, or an id (after the
// exchange) already in the list.
std::optional<zkx::NativeID> SideBarIdToAdd(zkx::NativeID id, bool relocatedActualValues,
                                            const std::vector<zkx::NativeID>& shown);

// The ids in the order the side bar would hold them after adding each:
// exchanged, without 0 and without repeats.
std::vector<zkx::NativeID> CollectSideBarIds(const std::vector<zkx::NativeID>& ids, bool relocatedActualValues);

enum class SideBarMove { kUp, kDown, kTop, kBottom };

// Where the control at `from` goes; -1 when the command does nothing there.
// `real` tells for each control whether it is real (not a placeholder): Up
// and Down pass over placeholders.
int SideBarMoveTarget(SideBarMove move, int from, const std::vector<bool>& real);

// Up and Top only with a real control above, Down and Bottom only with one
// below.
struct SideBarMenuEnabling {
    bool up = false;
    bool down = false;
    bool top = false;
    bool bottom = false;
    bool operator==(const SideBarMenuEnabling&) const = default;
};
SideBarMenuEnabling GetSideBarMenuEnabling(int index, const std::vector<bool>& real);

// The list of a side bar that has none stored: the family's default list,
// only under the name "SideBar".
std::vector<zkx::NativeID> DefaultSideBarIds(std::span<const zkx::NativeID> familyIds, const std::wstring& windowName);

// Empty where one list serves every drive of the family; else the device
// name, so each device kind keeps its own list. "/", "\" and a leading "."
// become "_": a name read from a drive must not reach another settings group.
std::wstring SideBarSettingsPrefix(bool sharedSettings, const std::wstring& deviceName);
std::wstring SideBarCountKey(const std::wstring& prefix);
std::wstring SideBarIdKey(const std::wstring& prefix, size_t index);

// The stored values of one side bar, as text: none for a missing key.
class SideBarSettingsSource {
public:
    virtual ~SideBarSettingsSource() = default;
    virtual std::optional<std::wstring> Read(const std::wstring& key) const = 0;
};

// The ids to add, in stored order (duplicates and 0 are refused when they
// are added). No stored count gives the default list; a count that is no
// number gives none; ids that are no number are skipped.
std::vector<zkx::NativeID> PlanSideBarRestore(const SideBarSettingsSource& source, const std::wstring& prefix,
                                              std::span<const zkx::NativeID> familyIds,
                                              const std::wstring& windowName);

// A value log column: a group-16 id logs "value_2" of its group-2 parameter,
// any other id its own "value".
struct SideBarLogColumn {
    zkx::NativeID parameterId = 0;
    std::wstring_view valueKey = zkx::kValueKey;
};
SideBarLogColumn GetSideBarLogColumn(zkx::NativeID valueId);

// The label, for a drive parameter " (Value 1)" or " (Value 2)" by the value
// key, then " [unit]" when there is a unit.
std::wstring SideBarLogHeaderField(const SideBarLogColumn& column, const std::wstring& label,
                                   const std::wstring& unit);

// A double in the parameter's precision (negative: automatic) without unit;
// any other value as its text.
std::wstring SideBarLogValueField(const zk::VariantValue& value, int32_t precision);

} // namespace app
