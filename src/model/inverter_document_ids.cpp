// The id lists the windows show or read, and their order.
// number-check: home. The lists are written out id by id as the windows show
// them; ids other files name too come from document_ids.h.

#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_ids.h"

#include "model/inverter_document_core.h"
#include "model/native_id_list.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_filter.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/property/value_table.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <iterator>
#include <set>
#include <utility>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

// Both ends belong to the range. Ids inside it have to pass ShowsTableParameter as well, unless
// the caller asks for everything.
constexpr NativeID kFirstTableParameter = 0x20100;
constexpr NativeID kLastTableParameter = 0x201C1;
constexpr int32_t kHiddenGroup = 31;
// Index 256 is bit 0 of the access maps and 455, with 200 bits, the last one covered. A missing
// index reads as -1, gives bit -257 and is therefore not shown.
constexpr int32_t kFirstTableIndex = 256;
constexpr int kTableBits = 200;
// The two numbers equal FLT_EPSILON and FLT_MIN, so the comparisons allow for about one rounding
// step of a float.
const double kRelTolerance = std::ldexp(1.0, -23);
const double kAbsTolerance = std::ldexp(1.0, -126);

// Ascending by key; stable, so equal keys keep the vector's order.
class SortedIds {
public:
    void Reserve(int count) { entries_.reserve(static_cast<size_t>(count)); }
    // The arguments come id first, the stored pair key first. Both are plain integers, so a swap
    // would compile without an error.
    void Insert(NativeID id, int32_t key) { entries_.push_back({key, id}); }
    // Compares the keys alone; comparing whole pairs would order equal keys by id. Ids A, B, C
    // with the keys 5, 0, 5 come out as B, A, C.
    std::vector<NativeID> Take()
    {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<NativeID> ids;
        ids.reserve(entries_.size());
        for (const auto& entry : entries_)
            ids.push_back(entry.second);
        return ids;
    }

private:
    std::vector<std::pair<int32_t, NativeID>> entries_;
};

// GetActualValueIds compares the vendor with lower-case names, so the spelling of the brand text
// must not matter.
std::wstring VendorLowerCase()
{
    std::wstring vendor = texts::brand::Vendor.GetText();
    for (wchar_t& c : vendor)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return vendor;
}

// Pads with a space and not with a zero: 7 becomes " 7" and 12 stays "12". Larger numbers are
// written in full and still fit the buffer.
std::wstring FormatTwoDigits(int32_t value)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%2d", value);
    return text;
}

} // namespace

// Bit n is bit n % 8 of byte n / 8, counted from the lowest: 42 is bit 2 of byte 5. A negative
// number or one behind the end of the block counts as not set, and that test has to stay in front
// of the access.
bool DocumentIdLists::HasFeatureBit(int bit) const
{
    const InverterDocumentCore::FeatureBlock block = core_.Features().GetFeatureBlock();
    return bit >= 0 && bit / 8 < static_cast<int>(block.size()) && (block[static_cast<size_t>(bit / 8)] >> (bit % 8) & 1);
}

// Shared by GetExtraReadIds and GetMotorParameterIds, so a change here alters both lists.
bool DocumentIdLists::IsExtraReadFilterGroup(int32_t group)
{
    return group == 9 || group == 33 || group == 34 || group == 61;
}

// Groups 0 and 1 are open to everyone; the others need a level above OEM.
bool DocumentIdLists::IsMmiGroupVisible(uint32_t group) const
{
    return group <= 1 || zk::CurrentAppServices().GetAccessLevel() > zk::kAccessOem;
}

int32_t DocumentIdLists::SortKey(const ParameterObject& object, uint32_t group, int32_t sortCriteria) const
{
    const ParameterObject::ListKeys& keys = object.GetListKeys();
    // Group 3 with group index 12 gives 3012, so a group stays together as long as its group
    // indexes are below 1000. The sum is formed unsigned because a large group may then wrap
    // without undefined behaviour.
    if (sortCriteria == kSortByGroupIndex)
        return static_cast<int32_t>(group * 1000 + static_cast<uint32_t>(keys.groupIndex));
    return keys.index;
}

// Which of the parameters of the table range the drive offers.
bool DocumentIdLists::ShowsTableParameter(const ParameterObject& object)
{
    // Three sources are tried in turn: the feature info if bit 42 is set, the motor type if bit 18
    // is not, and otherwise the access maps. Where the two stored types disagree, the entry is
    // shown rather than hidden.
    const int32_t index = object.GetLong(names::kIndex, -1);
    const int32_t bit = index - kFirstTableIndex;
    // The maps have one bit per index from 256; anything else names no entry.
    if (bit < 0 || bit >= kTableBits)
        return false;
    const size_t position = static_cast<size_t>(bit);
    // Both read as -1 when the drive type is absent. They then agree, and on the way through the
    // access maps the default of the switch shows the entry.
    const int32_t a = core_.Values().GetLong(kDriveTypeId, zkx::kValueKey, -1);
    const int32_t b = core_.Values().GetLong(kDriveTypeId, names::kValue2, -1);
    if (HasFeatureBit(42)) {
        InverterDocumentCore::FeatureInfo info = core_.Features().GetFeatureInfo();
        // The second value tells which drive type the info belongs to. If that is not the current
        // one, it is reset in the parameters and also in the local copy, which was fetched before.
        // Building a list can therefore write to the vector.
        if (core_.Values().HasProperty(kFeatureInfoId, zkx::kValueKey) &&
            core_.Values().GetULong(kFeatureInfoId, names::kValue2, 0) != static_cast<uint32_t>(a)) {
            Parameters()->SetProperty(kFeatureInfoId, names::kValue2, 0, zk::PropertySetMode::kCreateOrStore,
                                     nullptr);
            info.number = 0;
        }
        // The bits count only if both drive types agree and the info is for that type; otherwise
        // they say nothing about this drive and the entry stays visible.
        if (a != b || info.number != static_cast<uint32_t>(a))
            return true;
        return info.bits.test(position);
    }
    if (!HasFeatureBit(18)) {
        const int32_t c = core_.Values().GetLong(kMotorTypeId, zkx::kValueKey, -1);
        const int32_t d = core_.Values().GetLong(kMotorTypeId, names::kValue2, -1);
        const int32_t groupIndex = object.GetLong(names::kGroupIndex, -1);
        // Group indexes up to 99 do not depend on the motor type. Above that, type 1 keeps 100 to
        // 199 and type 2 keeps 200 to 255: with type 1, 150 is shown and 210 is not. Other types
        // show everything.
        if (groupIndex <= 99 || c != d)
            return true;
        if (c == 1)
            return groupIndex >= 100 && groupIndex <= 199;
        if (c == 2)
            return groupIndex >= 200 && groupIndex <= 255;
        return true;
    }
    if (a != b)
        return true;
    const InverterDocumentCore::TableAccessMaps maps = core_.Features().GetTableAccessMaps();
    // Several drive types share one map. Types 110 and 120 use that of type 100 but leave out four
    // indexes, so 271, which is bit 15, can be shown for 100 and is hidden for 110 whatever the
    // map says. A type not named here hides nothing.
    switch (a) {
    case 10:
        return maps[0].test(position);
    case 20:
    case 30:
    case 40:
        return maps[1].test(position);
    case 100:
        return maps[2].test(position);
    case 110:
    case 120:
        return maps[2].test(position) && index != 271 && index != 272 && index != 371 && index != 385;
    case 200:
    case 210:
        return maps[3].test(position);
    default:
        return true;
    }
}

// Takes each parameter through the tests for id group, access level, filter and visibility, then
// sorts what is left. Asking for everything skips the visibility tests only; the access level
// still applies.
std::vector<NativeID> DocumentIdLists::GetParameterIds(int32_t filterGroup, bool showAll, int32_t sortCriteria)
{
    if (!Parameters())
        return {};
    // An unknown order is reported but still gives a list: with -1 each entry gets the key 0, and
    // the stable sort keeps the order of the vector.
    if (sortCriteria != kSortByGroupIndex && sortCriteria != kSortByIndex) {
        zk::ReportUnexpectedCase(sortCriteria, __FILE__, __LINE__, zk::ReportRepeat::kLogEveryTimeBoxOnce);
        sortCriteria = -1;
    }
    // Only the compare list asks, and the lookup searches the vector.
    const bool selection = filterGroup == kValuesDifferent && core_.Values().HasDataSetSelection();
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    SortedIds sorted;
    sorted.Reserve(Parameters()->GetCount());
    for (int i = 0; i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        const NativeID id = object.GetId();
        // PC parameters appear in the list of all groups and in no other, not even in the two
        // lists of differences.
        const uint16_t group = NativeIdGroup(id);
        if (group != kParameterGroup && (group != kPcParameterGroup || filterGroup == kAllFilterGroups))
            continue;
        if (!IsReadableAt(object, level))
            continue;
        const uint32_t fg = object.GetListKeys().filterGroup;
        if (filterGroup == kDataSetsDifferent) {
            // A parameter without data sets has no second value worth comparing, so it is dropped
            // before the comparison.
            if (object.GetBool(names::kNoDataSet, false) ||
                object.ArePropertiesEqual(zkx::kValueKey, names::kValue2, kAbsTolerance, kRelTolerance))
                continue;
        } else if (filterGroup == kValuesDifferent) {
            // Without a compare value there was no counterpart in the other document, which does
            // not count as a difference.
            if (!object.GetProperties().Contains(names::kCompareValue))
                continue;
            const bool different = !object.ArePropertiesEqual(zkx::kValueKey, names::kCompareValue, kAbsTolerance, kRelTolerance);
            const bool secondDifferent =
                !object.ArePropertiesEqual(names::kValue2, names::kCompareValue2, kAbsTolerance, kRelTolerance);
            // The second values matter only if the document has a data set selection and the
            // parameter has data sets. With equal first values and second values of 3 and 5, the
            // parameter is listed with a selection and left out without one.
            const bool both = selection && !object.GetBool(names::kNoDataSet, false);
            if (!different && !(both && secondDifferent))
                continue;
        } else if (filterGroup != kAllFilterGroups && static_cast<uint32_t>(filterGroup) != fg) {
            continue;
        }
        // These two tests hide entries that exist and may be read but are not offered: the hidden
        // group, and table entries this drive does not have.
        if (!showAll) {
            if (object.GetListKeys().group == kHiddenGroup)
                continue;
            if (id >= kFirstTableParameter && id <= kLastTableParameter && !ShowsTableParameter(object))
                continue;
        }
        sorted.Insert(id, sortCriteria < 0 ? 0 : SortKey(object, fg, sortCriteria));
    }
    return sorted.Take();
}

// -1 asks for all visible groups. Naming a group does not get round the visibility test, so a
// group hidden from the user gives an empty list.
std::vector<NativeID> DocumentIdLists::GetMmiIds(int32_t mmiGroup, int32_t sortCriteria) const
{
    if (!Parameters())
        return {};
    if (sortCriteria != kSortByGroupIndex && sortCriteria != kSortByIndex) {
        zk::ReportUnexpectedCase(sortCriteria, __FILE__, __LINE__, zk::ReportRepeat::kLogEveryTimeBoxOnce);
        sortCriteria = -1;
    }
    SortedIds sorted;
    for (int i = 0; i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        const NativeID id = object.GetId();
        if (NativeIdGroup(id) != kMmiGroup || !core_.Values().IsReadable(id))
            continue;
        const uint32_t group = object.GetULong(names::kGroup, 0);
        if ((mmiGroup != -1 && group != static_cast<uint32_t>(mmiGroup)) || !IsMmiGroupVisible(group))
            continue;
        sorted.Insert(id, sortCriteria < 0 ? 0 : SortKey(object, group, sortCriteria));
    }
    return sorted.Take();
}

std::vector<NativeID> DocumentIdLists::GetActualValueIds() const
{
    if (!Parameters())
        return {};
    const std::wstring vendor = VendorLowerCase();
    // Decides about single ids by feature bit, vendor or type; an id not named here is shown. Bit
    // 58 swaps 0x6006B and 0x600EA for 0x24006B and 0x2400EA, so a value and its replacement are
    // not listed together.
    const auto shown = [&](NativeID id) {
        switch (id) {
        case 0x700B0:
        case 0x700B1:
        case 0x700B2:
            return HasFeatureBit(14);
        // Shown through their scaled values.
        case 0x60090:
        case 0x60091:
        case 0x600EB:
            return false;
        case 0x600E4:
        case 0x600E5:
            return vendor == L"vantrellico";
        case 0x6008F:
            return core_.Family().IsTypeMPP(core_) || core_.Family().IsTypeMC1(core_);
        case 0x60096:
        case 0x60097:
            return vendor == L"ruddex" || vendor == L"quimbel";
        case 0x600ED:
        case 0x600EE:
        case 0x600EF:
            return HasFeatureBit(53);
        case 0x6006B:
        case 0x600EA:
            return !HasFeatureBit(58);
        case 0x24006B:
        case 0x2400EA:
            return HasFeatureBit(58);
        default:
            return true;
        }
    };
    SortedIds sorted;
    for (int i = 0; i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        const NativeID id = object.GetId();
        const uint16_t group = NativeIdGroup(id);
        // Actual values are taken as they are. The integer and signed groups hold other things as
        // well, so there a group index has to mark what belongs in this list.
        const bool taken = group == kActualValueGroup || ((group == kIntegerValueGroup || group == kSignedValueGroup) &&
                                                         object.GetProperties().Contains(names::kGroupIndex));
        if (!taken || !core_.Values().IsReadable(id) || !shown(id))
            continue;
        // An actual value without a group index gets -1 and so stands before those numbered from
        // 0.
        sorted.Insert(id, object.GetLong(names::kGroupIndex, -1));
    }
    return sorted.Take();
}

// The set removes duplicates and puts the numbers in ascending order. The numbered form includes
// the hidden group but no PC parameters; the other form does the reverse.
std::vector<int32_t> DocumentIdLists::GetFilterGroups(bool numbered) const
{
    std::set<int32_t> groups;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        const NativeID id = object.GetId();
        const uint16_t group = NativeIdGroup(id);
        bool taken = false;
        if (group == kParameterGroup)
            taken = core_.Values().IsReadable(id) && (numbered || object.GetLong(names::kGroup, 0) != kHiddenGroup);
        else if (group == kPcParameterGroup)
            taken = !numbered;
        // The hidden test above looks at the group, while the number collected here is the filter
        // group; the two are separate properties.
        if (taken)
            groups.insert(object.GetLong(names::kFilterGroup, -1));
    }
    return {groups.begin(), groups.end()};
}

// The entry for all parameters comes first, then the real groups, then the lists of differences.
// The numbered form puts the number in front, as in " 7 : name".
std::wstring DocumentIdLists::GetFilterGroupTable(bool numbered, bool withoutSpecials) const
{
    zk::ValueTable table;
    if (!withoutSpecials)
        table.Add(kAllFilterGroups, GetFilterGroupName(kAllFilterGroups));
    for (const int32_t group : GetFilterGroups(numbered)) {
        const std::wstring name = GetFilterGroupName(group);
        table.Add(group, numbered ? FormatTwoDigits(group) + L" : " + name : name);
    }
    if (!withoutSpecials) {
        // The data set entry needs a selection or, in the numbered form, a document of the Dravik
        // family that belongs to a device. The entry for compare values is offered in the other
        // form only.
        if (core_.Values().HasDataSetSelection() || (numbered && core_.Family().IsDravikFamily() && core_.Features().IsDeviceDocument()))
            table.Add(kDataSetsDifferent, GetFilterGroupName(kDataSetsDifferent));
        if (!numbered && core_.Comparison().HasCompareValues())
            table.Add(kValuesDifferent, GetFilterGroupName(kValuesDifferent));
    }
    return table.ToString();
}

std::wstring DocumentIdLists::GetFilterGroupName(int32_t filterGroup) const
{
    switch (filterGroup) {
    case kAllFilterGroups:
        return texts::document::AllParameters.GetText();
    case kDataSetsDifferent:
        return texts::document::DataSetsDifferent.GetText();
    case kValuesDifferent:
        return texts::document::CompareValuesDifferent.GetText();
    default:
        break;
    }
    // A group without a name, or a document without parameters, falls back to a text made from the
    // number, so the result can still tell one group from another.
    std::wstring name = Parameters() ? Parameters()->Naming().GetFilterGroupName(filterGroup) : std::wstring();
    return name.empty() ? texts::document::Group.Format1(std::to_wstring(filterGroup)) : name;
}

// Group 7 gives "group7.png". The name is only put together; whether there is such an image is not
// checked.
std::wstring DocumentIdLists::GetFilterGroupImage(int32_t filterGroup)
{
    switch (filterGroup) {
    case kAllFilterGroups:
        return L"parameter.png";
    case kDataSetsDifferent:
        return L"groupdatasetdiff.png";
    case kValuesDifferent:
        return L"groupcomparediff.png";
    default:
        return L"group" + std::to_wstring(filterGroup) + L".png";
    }
}

std::vector<int32_t> DocumentIdLists::GetMmiGroups() const
{
    std::set<int32_t> groups;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        if (NativeIdGroup(object.GetId()) != kMmiGroup || !core_.Values().IsReadable(object.GetId()))
            continue;
        // A missing group reads as -1, which turns into the largest unsigned number in the
        // visibility test. It is therefore listed only above the OEM level.
        const int32_t group = object.GetLong(names::kGroup, -1);
        if (IsMmiGroupVisible(static_cast<uint32_t>(group)))
            groups.insert(group);
    }
    return {groups.begin(), groups.end()};
}

std::wstring DocumentIdLists::GetMmiGroupTable() const
{
    zk::ValueTable table;
    // The -1 is the value GetMmiIds takes for all groups, so a choice from this table can be
    // passed on unchanged.
    table.Add(-1, texts::document::MmiAllGroups.GetText());
    for (const int32_t group : GetMmiGroups())
        table.Add(group, texts::document::MmiGroup.Format2(FormatTwoDigits(group), std::to_wstring(group)));
    return table.ToString();
}

// Keeps the order of the vector and leaves out what the user's level may not read.
std::vector<NativeID> DocumentIdLists::GetSimulationIds() const
{
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const NativeID id = Parameters()->GetIdAt(i);
        if (NativeIdGroup(id) == kSimulationGroup && core_.Values().IsReadable(id))
            ids.push_back(id);
    }
    return ids;
}

// Starts with the parameters of the extra groups that the document holds, then adds fixed ids by
// feature bit. Those are added whether or not the document has them yet, as the list says what to
// read from the drive.
std::vector<NativeID> DocumentIdLists::GetExtraReadIds() const
{
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        if (NativeIdGroup(object.GetId()) == kParameterGroup && IsExtraReadFilterGroup(object.GetLong(names::kFilterGroup, -1)))
            ids.push_back(object.GetId());
    }
    if (HasFeatureBit(56))
        ids.push_back(kExtraMotorParameterId);
    if (HasFeatureBit(11)) {
        ids.insert(ids.end(), {0x190051, 0x190052, 0x190000, 0x19000A, 0x190014, 0x19001E, 0x190028, 0x190032,
                               0x19003C, 0x190046, 0x190064, 0x190190});
        // 0x1C0000 needs bits 11 and 12 together; 0x180000 follows it and needs bit 11 alone.
        if (HasFeatureBit(12))
            ids.push_back(0x1C0000);
        ids.push_back(0x180000);
    }
    return ids;
}

// Applies neither access level nor visibility, so unlike GetParameterIds it also returns what the
// user cannot see.
std::vector<NativeID> DocumentIdLists::GetAllParameterIds() const
{
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        if (NativeIdGroup(Parameters()->GetIdAt(i)) == kParameterGroup)
            ids.push_back(Parameters()->GetIdAt(i));
    }
    return ids;
}

// Returns only ids the document holds. The extra motor parameter is picked by its id, without the
// feature bit that GetExtraReadIds asks for.
std::vector<NativeID> DocumentIdLists::GetMotorParameterIds() const
{
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        const NativeID id = object.GetId();
        if (NativeIdGroup(id) == kParameterGroup && (IsExtraReadFilterGroup(object.GetLong(names::kFilterGroup, -1)) || id == kExtraMotorParameterId))
            ids.push_back(id);
    }
    return ids;
}

// Takes the headers, the data and the pulse maps in one pass, so they come mixed in the order of
// the vector and not group by group.
std::vector<NativeID> DocumentIdLists::GetLutIds() const
{
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const uint16_t group = NativeIdGroup(Parameters()->GetIdAt(i));
        if (group == kLutHeaderGroup || group == kLutDataGroup || group == kPulseMapGroup)
            ids.push_back(Parameters()->GetIdAt(i));
    }
    return ids;
}

// Takes everything in the vector except control values, PC parameters, tables and pulse maps, and
// the ids the drive family does not write.
std::vector<NativeID> DocumentIdLists::GetParameterFileIds() const
{
    std::vector<NativeID> removed;
    if (core_.Family().IsSolvaneVariant2())
        removed.assign(std::begin(kSolvaneVariant2UnwrittenIds), std::end(kSolvaneVariant2UnwrittenIds));
    // Appends where the test above assigns, so the first list would survive if both tests held.
    if (core_.Family().IsSolvaneVariant3())
        removed.insert(removed.end(), std::begin(kSolvaneVariant3UnwrittenIds), std::end(kSolvaneVariant3UnwrittenIds));
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const NativeID id = Parameters()->GetIdAt(i);
        const uint16_t group = NativeIdGroup(id);
        if (group == kControlGroup || group == kPcParameterGroup || group == kLutHeaderGroup || group == kLutDataGroup ||
            group == kPulseMapGroup || FindId(removed, id))
            continue;
        ids.push_back(id);
    }
    // The access stamp belongs in the list even if the document does not hold it; the search keeps
    // it from being added twice.
    if (!FindId(ids, kUserAccessStampId))
        ids.push_back(kUserAccessStampId);
    return ids;
}

// Chooses what may be written to the drive at the current write level. The defaults for missing
// properties decide the doubtful cases, so they are part of the rule.
std::vector<NativeID> DocumentIdLists::GetDownloadIds() const
{
    const int32_t level = core_.Values().GetWriteAccessLevel();
    std::vector<NativeID> ids;
    for (int i = 0; Parameters() && i < Parameters()->GetCount(); ++i) {
        const ParameterObject& object = *Parameters()->GetAt(i);
        const NativeID id = object.GetId();
        // A parameter without a write level counts as level 10 and is writable from there on.
        const bool writable = level >= object.GetLong(names::kPwlWr, 10);
        bool taken = false;
        if (NativeIdGroup(id) == kParameterGroup) {
            const int32_t group = object.GetLong(names::kGroup, 99);
            // The text language goes along whatever the write level. A missing group reads as 99,
            // which is neither 31 nor 63, so such a parameter is taken if it is writable.
            taken = id == kTextLanguageId || (writable && group != 31 && group != 63);
        } else if (NativeIdGroup(id) == kMmiGroup) {
            // A missing MMI group reads as 10 and is thus treated like the groups above 1, which
            // need developer level.
            const int32_t group = object.GetLong(names::kGroup, 10);
            taken = writable && (level >= zk::kAccessDeveloper || group == 0 || group == 1);
        }
        if (taken)
            ids.push_back(id);
    }
    return ids;
}

std::vector<NativeID> DocumentIdLists::GetDeviceInfoReadIds() const
{
    std::vector<NativeID> ids(std::begin(kDeviceInfoGroupIds), std::end(kDeviceInfoGroupIds));
    // While reconnecting, ids the document already holds are not read again; in the other states
    // the full list is read.
    if (core_.GetState() == DocumentState::kReconnecting)
        std::erase_if(ids, [this](NativeID id) { return core_.Values().HasParameter(id); });
    return ids;
}

// Can be null, so each user has to test it before the first access. The vector it returns can be
// changed even though this method is const.
InverterParameterObjectVector* DocumentIdLists::Parameters() const
{
    return core_.GetParameters();
}

// The relative tolerance comes before the absolute one here, while the calls of ArePropertiesEqual
// above pass the absolute one first. Both are doubles, so the compiler does not notice a swap.
std::vector<NativeID> DocumentIdLists::GetIdsWithDifferentDataSets(const std::vector<NativeID>& ids,
                                                                        std::wstring_view key, double relTolerance,
                                                                        double absTolerance) const
{
    std::vector<NativeID> different;
    if (!Parameters())
        return different;
    const NativeIDListFilter listed(ids);
    const DifferentPropertyValuesFilter differs(std::wstring(key), std::wstring(names::kValue2), relTolerance,
                                                absTolerance);
    // Gets the addresses of the two filters above, which therefore have to live until CollectIds
    // has returned.
    const ParameterObjectFilterAND both(&listed, &differs);
    Parameters()->CollectIds(different, &both);
    return different;
}

// Works on the object and a level the caller already has, so a loop over the vector needs no
// search by id for each entry.
bool DocumentIdLists::IsReadableAt(const ParameterObject& object, int32_t accessLevel) const
{
    return accessLevel >= object.GetListKeys().readLevel;
}

void DocumentIdLists::AddHiddenFilterGroupIds(std::vector<NativeID>& ids) const
{
    const InverterParameterObjectVector* parameters = Parameters();
    for (int i = 0; parameters && i < parameters->GetCount(); ++i) {
        const ParameterObject& object = *parameters->GetAt(i);
        // The default 9999 keeps objects without a filter group out. Ids of each kind are
        // considered here, not just parameters.
        const int32_t filterGroup = object.GetLong(names::kFilterGroup, 9999);
        if (filterGroup == 31 || filterGroup == 63)
            AddUniqueId(ids, object.GetId());
    }
}

void DocumentIdLists::AddLutAndPulseMap(std::vector<NativeID>& ids, bool allData) const
{
    // If the drive type or its write level is missing, 255 is required, so levels below that get
    // neither table nor pulse map.
    if (zk::CurrentAppServices().GetAccessLevel() < core_.Values().GetLong(kDriveTypeId, names::kPwlWr, 255))
        return;
    // When all data is wanted, a document that holds the minimum frequency gets nothing added.
    if (allData && core_.Values().HasParameter(kMinimumFrequencyId))
        return;
    for (const NativeID id : {kLutId, kPulseMapId}) {
        // Adds an id only if the document holds it and the list does not have it yet, so a second
        // call changes nothing.
        if (core_.Values().HasParameter(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}

} // namespace zkx
