/*
 * Decides what a side bar shows, moves, stores and logs, working on values passed in and keeping
 * no state of its own. Ids go through the group exchange before they are compared with those
 * already shown, so a list built this way holds ids in the form the drive uses. A restore reads a
 * count and then numbered ids through the settings source, and hands them back unexchanged and
 * unfiltered for repeats. For the log, a value id is first turned into a column, from which the
 * header field is then made.
 */
#include "app/model/side_bar_rules.h"

#include "app/model/side_bar_texts.h"
#include "model/parameter_attribute_names.h"
#include "zk/format/value_format.h"
#include "zk/value/number_parse.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

namespace names = zkx::ParameterAttributeNames;


// Looks at the low 16 bits alone, so 0x6006B and 0x24006B both match whichever group they are in.
bool IsExchangedIndex(zkx::NativeID id)
{
    const uint32_t index = id & 0xFFFF;
    return index == 0x006B || index == 0x00EA;
}

// A whole number of the store, read in the "C" form it was written in.
std::optional<int64_t> ParseStoredNumber(const std::wstring& text)
{
    // The whole text must be a number: a partly read one such as "7x" counts as none, not as 7.
    const zk::Int64ParseResult result = zk::ParseInt64Text(text, 10, 0);
    if (result.error || !result.complete || !result.digits)
        return std::nullopt;
    return result.value;
}

} // namespace

zkx::NativeID ExchangeSideBarId(zkx::NativeID id, bool relocatedActualValues)
{
    if (!IsExchangedIndex(id))
        return id;
    if (relocatedActualValues)
        return zkx::ReplaceNativeIdGroup(id, zkx::kActualValueGroup, zkx::kSignedValueGroup);
    return zkx::ReplaceNativeIdGroup(id, zkx::kSignedValueGroup, zkx::kActualValueGroup);
}

std::optional<zkx::NativeID> SideBarIdToAdd(zkx::NativeID id, bool relocatedActualValues,
                                            const std::vector<zkx::NativeID>& shown)
{
    if (id == 0)
        return std::nullopt;
    // The exchange must come before the search, since the list holds exchanged ids. With relocated
    // values 0x6006B becomes 0x24006B and is refused if that is already shown.
    const zkx::NativeID exchanged = ExchangeSideBarId(id, relocatedActualValues);
    if (std::find(shown.begin(), shown.end(), exchanged) != shown.end())
        return std::nullopt;
    return exchanged;
}

std::vector<zkx::NativeID> CollectSideBarIds(const std::vector<zkx::NativeID>& ids, bool relocatedActualValues)
{
    std::vector<zkx::NativeID> shown;
    // Each accepted id joins the list before the next is checked, which is how repeats within the
    // input are caught.
    for (const zkx::NativeID id : ids)
        if (const std::optional<zkx::NativeID> added = SideBarIdToAdd(id, relocatedActualValues, shown))
            shown.push_back(*added);
    return shown;
}

int SideBarMoveTarget(SideBarMove move, int from, const std::vector<bool>& real)
{
    const int count = static_cast<int>(real.size());
    // Also keeps the indexing below within the vector.
    if (count < 2 || from < 0 || from >= count)
        return -1;
    int target = -1;
    switch (move) {
    case SideBarMove::kUp:
        if (from < 1)
            return -1;
        target = from - 1;
        // Stops at index 0 without asking whether that control is real, so the result can be a
        // placeholder. From 3 in real, placeholder, placeholder, real it steps 2, 1, 0.
        while (target > 0 && !real[static_cast<size_t>(target)])
            --target;
        break;
    case SideBarMove::kDown:
        if (from + 1 >= count)
            return -1;
        target = from + 1;
        while (target < count - 1 && !real[static_cast<size_t>(target)])
            ++target;
        break;
    case SideBarMove::kTop:
        // Top and Bottom go to the very end of the list and take no notice of placeholders.
        target = from > 0 ? 0 : -1;
        break;
    case SideBarMove::kBottom:
        target = from < count - 1 ? count - 1 : -1;
        break;
    }
    return target;
}

SideBarMenuEnabling GetSideBarMenuEnabling(int index, const std::vector<bool>& real)
{
    SideBarMenuEnabling enabling;
    const int count = static_cast<int>(real.size());
    if (index < 0 || index >= count)
        return enabling;
    const auto begin = real.begin();
    const bool realAbove = std::find(begin, begin + index, true) != begin + index;
    // For the last control the search starts at the end and finds nothing, so the range stays
    // valid.
    const bool realBelow = std::find(begin + index + 1, real.end(), true) != real.end();
    enabling.up = enabling.top = realAbove;
    enabling.down = enabling.bottom = realBelow;
    return enabling;
}

std::vector<zkx::NativeID> DefaultSideBarIds(std::span<const zkx::NativeID> familyIds, const std::wstring& windowName)
{
    // The comparison is exact, including case.
    if (windowName != L"SideBar")
        return {};
    return {familyIds.begin(), familyIds.end()};
}

std::wstring SideBarSettingsPrefix(bool sharedSettings, const std::wstring& deviceName)
{
    if (sharedSettings)
        return {};
    std::wstring prefix = deviceName;
    // Separators are replaced first, then a leading dot: "../up\x" becomes ".._up_x" and then
    // "_._up_x". Later dots stay.
    for (wchar_t& c : prefix)
        if (c == L'/' || c == L'\\')
            c = L'_';
    if (!prefix.empty() && prefix.front() == L'.')
        prefix.front() = L'_';
    return prefix;
}

std::wstring SideBarCountKey(const std::wstring& prefix)
{
    return prefix + L"NumberOfParameterControls";
}

// The index counts from 0 and follows a space, as in "ParameterId 3".
std::wstring SideBarIdKey(const std::wstring& prefix, size_t index)
{
    return prefix + L"ParameterId " + std::to_wstring(index);
}

std::vector<zkx::NativeID> PlanSideBarRestore(const SideBarSettingsSource& source, const std::wstring& prefix,
                                              std::span<const zkx::NativeID> familyIds,
                                              const std::wstring& windowName)
{
    const std::optional<std::wstring> countText = source.Read(SideBarCountKey(prefix));
    if (!countText)
        return DefaultSideBarIds(familyIds, windowName);
    // Clamped while still 64 bits wide, so a huge or negative count cannot wrap in the cast below:
    // 2147483647000 gives 1000 and -4 gives 0.
    const int64_t count = std::clamp<int64_t>(ParseStoredNumber(*countText).value_or(0), 0, kMaxSideBarControls);
    std::vector<zkx::NativeID> ids;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        const std::optional<std::wstring> idText = source.Read(SideBarIdKey(prefix, i));
        // A gap does not end the list; the ids after it are still read.
        if (!idText)
            continue;
        // For example, -2147483647 becomes 0x80000001, while 99999999999 fits no 32-bit id and is
        // dropped.
        const std::optional<int64_t> id = ParseStoredNumber(*idText);
        // Ids are written as signed 32-bit numbers, so the top group reads back negative.
        if (id && *id >= INT32_MIN && *id <= UINT32_MAX)
            ids.push_back(static_cast<zkx::NativeID>(*id));
    }
    return ids;
}

SideBarLogColumn GetSideBarLogColumn(zkx::NativeID valueId)
{
    // So 0x100012 is logged as "value_2" of 0x20012.
    if (zkx::NativeIdGroup(valueId) == zkx::kSecondDataSetGroup)
        return {zkx::ToParameterGroupId(valueId), names::kValue2};
    return {valueId, zkx::kValueKey};
}

std::wstring SideBarLogHeaderField(const SideBarLogColumn& column, const std::wstring& label,
                                   const std::wstring& unit)
{
    namespace texts = zkx::texts::side_bar;
    std::wstring field = label;
    // The column already names the mapped parameter, so both values of a drive parameter come here
    // and the key tells them apart.
    if (zkx::NativeIdGroup(column.parameterId) == zkx::kParameterGroup)
        field += column.valueKey == names::kValue2 ? texts::LogLabelValue2.GetText()
                                                                  : texts::LogLabelValue1.GetText();
    if (!unit.empty())
        field += L" [" + unit + L"]";
    return field;
}

std::wstring SideBarLogValueField(const zk::VariantValue& value, int32_t precision)
{
    if (value.GetKind() == zk::VariantKind::Double)
        return zk::FormatDoubleValue(value.ToDouble(0.0), precision, -1, L"", L"", L"", L"");
    return value.ToString();
}

} // namespace app
