// number-check: home. The fixed id lists of the groups are written out here,
// in the order the drive is read.

#include "drives/dravik/link/ziv_native_ids.h"

#include "drives/common/drive_ids.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_result.h"

#include <algorithm>
#include <array>
#include <span>

namespace ZIV {
namespace {

using zkx::NativeIdGroup;

// The index is the low 16 bits of an id; the group stands above them.
constexpr uint32_t kIndexMask = 0xFFFF;

// Both ends belong to the range.
struct IdRange {
    NativeID first;
    NativeID last;
};

bool InRanges(NativeID id, std::span<const IdRange> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [id](const IdRange& r) { return id >= r.first && id <= r.last; });
}

template <size_t N>
bool Contains(const std::array<NativeID, N>& ids, NativeID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Append(std::span<const NativeID> ids, std::vector<NativeID>& list)
{
    list.insert(list.end(), ids.begin(), ids.end());
}

// Keeps the order of ids and leaves an id already in the list at its earlier place.
void AppendUnique(std::span<const NativeID> ids, std::vector<NativeID>& list)
{
    for (NativeID id : ids)
        AddUniqueId(list, id);
}

// The order is deliberate and not numeric: 0x3000F and 0x30010 come before 0x30005. Callers get
// the ids in this order, so sorting the list would change what they see.
constexpr std::array<NativeID, 14> kInputIds{0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30010, 0x30005,
                                             0x30021, 0x30022, 0x30024, 0x30023, 0x30007, 0x30008, 0x30009};
constexpr std::array<NativeID, 7> kOperatingDataIds{0x40001, 0x40002, 0x40003, 0x40004,
                                                    0x40005, 0x40006, 0x40007};
constexpr std::array<NativeID, 12> kIdentificationIds{0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x5000A,
                                                      0x50006, 0x5000C, 0x50007, 0x50008, 0x50009, 0x5000B};
constexpr std::array<NativeID, 7> kOutputIds{0x80001, 0x80002, 0x80007, 0x80003, 0x80004, 0x80005, 0x80006};
constexpr std::array<NativeID, 8> kAnalogIds{0x90001, 0x90002, 0x90007, 0x90003,
                                             0x90004, 0x90005, 0x90006, 0x90009};
constexpr std::array<NativeID, 3> kVoltageIds{0xA0001, 0xA0002, 0xA0003};
constexpr std::array<NativeID, 3> kVersionIds{0xC0001, 0xC0002, 0xC0003};
// The first fifteen can be written one by one; the last four only with the rest.
constexpr std::array<NativeID, 19> kStimulationIds{0xD0001, 0xD0002, 0xD0003, 0xD000B, 0xD000C, 0xD000D, 0xD000E,
                                                   0xD000F, 0xD0010, 0xD0015, 0xD001F, 0xD0020, 0xD0021, 0xD0029,
                                                   0xD002A, 0xD005B, 0xD005C, 0xD005D, 0xD005E};
// AddStimulationIds takes this many ids from the front, so the last one it hands out is 0xD002A. A
// new id that can be written singly belongs before the last four, with this count raised.
constexpr size_t kSingleStimulationCount = 15;
constexpr std::array<NativeID, 2> kSafeTorqueOffIds{0x150011, 0x150012};
constexpr std::array<NativeID, 1> kProfinetNameIds{0x160001};

constexpr uint32_t kErrorChronologyEntries = 20;

// Entry i has index i, counted from 0, so the last of the twenty has index 19.
std::array<NativeID, kErrorChronologyEntries> ErrorChronologyIds()
{
    std::array<NativeID, kErrorChronologyEntries> ids{};
    for (uint32_t i = 0; i < ids.size(); ++i)
        ids[i] = zkx::MakeNativeId(kGroupErrorChronology, static_cast<uint16_t>(i));
    return ids;
}

using drives::kErrorWordIds;

} // namespace

// A record index of 1024 or more gives 0, which names nothing.
NativeID MmiIdOfRecord(const ZivParameterRecord& record)
{
    return MakeZivNativeId(kGroupMmi, record.GetIndex());
}

// Several ids can fold to one request: 0x30001 and 0x30005 both become 0x30000, as the inputs are
// read as one table. An id that belongs to neither case is its own request id.
NativeID GetRequestId(NativeID id)
{
    const uint16_t group = NativeIdGroup(id);
    if (IsReadWholeGroup(group))
        return zkx::MakeNativeId(group, 0);
    // An alias with index 7 becomes 0x20007; one with index 1024 or more becomes 0.
    if (group == kGroupParameterAlias)
        return MakeParameterId(id & kIndexMask);
    return id;
}

std::span<const ControlValueId> ControlValueIds()
{
    // Static, so the span returned stays valid after the call; the same holds for the polled
    // values below.
    static constexpr ControlValueId kControls[] = {
        {0x30001, 0xD000B, false}, {0x30002, 0xD000C, false}, {0x30003, 0xD000D, false},
        {0x30004, 0xD000E, false}, {0x3000F, 0xD000F, false}, {0x30010, 0xD0010, false},
        {0x80001, 0xD001F, false}, {0x80002, 0xD0020, false}, {0x80007, 0xD0021, false},
        {0x80003, 0xD0029, false}, {0x80004, 0xD002A, false}, {0x90001, 0xD0001, true},
        {0x90002, 0xD0002, true},  {0x90007, 0xD0003, true},  {0x90003, 0xD0015, true},
    };
    return kControls;
}

std::span<const PolledValueId> PolledValueIds()
{
    static constexpr PolledValueId kPolled[] = {
        {0x90001, 0x60090}, {0x90002, 0x60091}, {0x90007, 0x600EB}, {0x90005, 0}, {0x90006, 0},
        {0x90009, 0},       {0x90003, 0},       {0x30001, 0},       {0x30002, 0}, {0x30003, 0},
        {0x30004, 0},       {0x3000F, 0},       {0x30010, 0},       {0x30005, 0}, {0x150015, 0},
        {0x80001, 0},       {0x80002, 0},       {0x80007, 0},       {0x80003, 0}, {0x80004, 0},
        {0x80005, 0},
    };
    return kPolled;
}

bool IsDeviceValueId(NativeID id)
{
    // Ids up to 0xFFFF have group 0, among them the 0 that stands for an invalid index. Without
    // this test the default branch would count them as device values.
    if (id <= 0xFFFF)
        return false;
    switch (NativeIdGroup(id)) {
    case kGroupDocumentPseudo:
    case kGroupParameter:
    case kGroupMmi:
    case kGroupDocument:
    case kGroupParameterAlias:
        return false;
    // A group not named above counts as read from the drive, so a new group that is not must be
    // added to the cases.
    default:
        return true;
    }
}

// Looks at the index alone: 0x30005 passes just as 0x20005 does, so the caller has to know the
// group.
bool IsKnownParameterIndex(NativeID id)
{
    return (id & kIndexMask) < kKnownParameterCount;
}

// Ignores the group as well; even the id 0 passes, since its index is 0.
bool IsValidZivIndex(NativeID id)
{
    return (id & kIndexMask) < kZivIndexLimit;
}

bool IsWritableGroup(NativeID id)
{
    switch (NativeIdGroup(id)) {
    case kGroupParameter:
    case kGroupMmi:
    case kGroupLutHeader:
    case kGroupLutData:
    case kGroupPulseMap:
        return true;
    default:
        return false;
    }
}

bool IsTwoTextParameterId(NativeID id)
{
    // The gaps count: 0x201C8 to 0x201CB and 0x201CD lie between the ranges and are not two-text
    // parameters.
    static constexpr IdRange kRanges[] = {
        {0x20046, 0x2004F}, {0x20090, 0x20099}, {0x201C2, 0x201C7}, {0x201CC, 0x201CC},
        {0x201CE, 0x201DF}, {0x201E4, 0x201F7},
    };
    return InRanges(id, kRanges);
}

// Both ends are included, and no id here is a two-text parameter; the next one, 0x201C2, is.
bool IsParameterId0x20100To0x201C1(NativeID id)
{
    return id >= 0x20100 && id <= 0x201C1;
}

int CheckMmiIndex(uint32_t index)
{
    // Tested before the limit, because 31 and 32 are also below 1024 and would otherwise come out
    // as kZivOk.
    if (index == 31 || index == 32)
        return kZivProtectedMmiRecord;
    return index < kZivIndexLimit ? kZivOk : kZivInvalidMmiRecord;
}

int CheckMmiRecord(const ZivParameterRecord& record)
{
    // The empty test comes first, so an empty record is refused whatever index it would report.
    return record.IsEmpty() ? kZivInvalidMmiRecord : CheckMmiIndex(record.GetIndex());
}

// Follows the order of groups. A group named twice adds nothing the second time, except the
// parameter group, whose 600 ids are then appended again.
void AddGroupIds(const std::vector<uint16_t>& groups, std::vector<NativeID>& list)
{
    for (uint16_t group : groups) {
        switch (group) {
        case kGroupParameter: AddParameterIds(list); break;
        case kGroupInputs: AppendUnique(kInputIds, list); break;
        case kGroupOperatingData: AppendUnique(kOperatingDataIds, list); break;
        case kGroupIdentification: AppendUnique(kIdentificationIds, list); break;
        case kGroupOutputs: AppendUnique(kOutputIds, list); break;
        case kGroupAnalog: AppendUnique(kAnalogIds, list); break;
        case kGroupVoltages: AppendUnique(kVoltageIds, list); break;
        case kGroupErrorChronology: AppendUnique(ErrorChronologyIds(), list); break;
        case kGroupVersions: AppendUnique(kVersionIds, list); break;
        case kGroupStimulation: AppendUnique(kStimulationIds, list); break;
        case kGroupSafeTorqueOff: AppendUnique(kSafeTorqueOffIds, list); break;
        case kGroupProfinetName: AppendUnique(kProfinetNameIds, list); break;
        default: break;
        }
    }
}

void AddParameterIds(std::vector<NativeID>& list)
{
    // Each index here is below kZivIndexLimit, so no 0 gets into the list. Raising
    // kKnownParameterCount above 1024 would break that.
    for (uint32_t index = 0; index < kKnownParameterCount; ++index)
        list.push_back(MakeParameterId(index));
}

// Appends 34 ids: 13 fixed ones, the 20 chronology entries and 0x130000. An id with index 0, such
// as 0x30000, is the form GetRequestId gives for a whole table.
void AddValueRequestIds(std::vector<NativeID>& list)
{
    static constexpr NativeID kWholeTables[] = {0x150000, 0x30000, 0x40000, 0x50000, 0x80000, 0x90000,
                                                0xA0000,  0xC0000, 0x70058, 0x7008D, 0x70075, 0x70076,
                                                0x70077};
    Append(kWholeTables, list);
    AddTable116Ids(list);
    list.push_back(0x130000);
}

void AddFullReadIds(std::vector<NativeID>& list)
{
    // 34 value ids come before the 600 parameters, 634 in all, without a check for ids already in
    // the list.
    AddValueRequestIds(list);
    AddParameterIds(list);
}

void AddErrorStateIds(std::vector<NativeID>& list)
{
    Append(kErrorWordIds, list);
}

// The same ids that AddGroupIds adds for the chronology group, but without its check for
// duplicates.
void AddTable116Ids(std::vector<NativeID>& list)
{
    Append(ErrorChronologyIds(), list);
}

void AddBasicParameterIds(std::vector<NativeID>& list)
{
    // In hexadecimal these are 0x20005, 0x20007, 0x20029 and 0x20035, the same ids as
    // kInfoTextSourceIds.
    for (uint32_t index : {5u, 7u, 41u, 53u})
        list.push_back(MakeParameterId(index));
}

void AddStatusBitIds(std::vector<NativeID>& list)
{
    // Matches kInfoTextSignalIds id for id, so it holds three analog signals besides the switched
    // ones.
    static constexpr NativeID kIds[] = {0x30001, 0x30002, 0x30003, 0x30004,  0x3000F, 0x30010,
                                        0x90001, 0x90002, 0x90007, 0x150011, 0x150012};
    Append(kIds, list);
}

void AddStimulationIds(std::vector<NativeID>& list)
{
    Append(std::span(kStimulationIds).first(kSingleStimulationCount), list);
}

void AddSimulationValueIds(std::vector<NativeID>& list)
{
    static constexpr NativeID kIds[] = {0x2200D8, 0x2200D7, 0x2200D6, 0x2200D5};
    Append(kIds, list);
}

void AddLutDataIds(std::vector<NativeID>& list)
{
    static constexpr NativeID kIds[] = {0x190051, 0x190052, 0x190000, 0x19000A, 0x190014, 0x19001E,
                                        0x190028, 0x190032, 0x19003C, 0x190046, 0x190064, 0x190190};
    AppendUnique(kIds, list);
}

namespace {

// Narrower than the input list: 0x30009 and 0x30021 to 0x30024 are left out, so
// GetScopeChannelKind treats them as kFloat.
bool IsInputBitId(NativeID id)
{
    return (id >= 0x30001 && id <= 0x30008) || id == 0x3000F || id == 0x30010;
}

bool IsOutputBitId(NativeID id)
{
    return id >= 0x80001 && id <= 0x80007;
}

constexpr NativeID kSafeTorqueOffStateId = 0x150015;

} // namespace

ScopeChannelKind GetScopeChannelKind(NativeID id)
{
    static constexpr std::array<NativeID, 7> kWordIds{0x70098, 0x700A5, 0x700A9, 0x700B0,
                                                      0x700B1, 0x700B2, 0x700B9};
    if (IsInputBitId(id) || IsOutputBitId(id) || id == kSafeTorqueOffStateId)
        return ScopeChannelKind::kStatusBit;
    if (Contains(kWordIds, id))
        return ScopeChannelKind::kWord;
    // Any id not recognised above is recorded as a float, so a new bit or word channel must be
    // added to the tests before this.
    return ScopeChannelKind::kFloat;
}

// The raw value for DecodeStatusBit has to come from the table chosen here, with the same
// features.
uint16_t GetScopeChannelTable(NativeID id, const ZivFeatureBlock& features)
{
    if (IsInputBitId(id))
        return 79;
    if (IsOutputBitId(id)) {
        // Table 187 wins when both feature bits are set; 114 remains for drives with neither.
        if (features.Has(kFeatureOutputsInTable187))
            return 187;
        return features.Has(kFeatureOutputsInTable186) ? 186 : 114;
    }
    switch (id) {
    case 0x90001: return 135;
    case 0x90002: return 136;
    case 0x90003: return 148;
    case 0x90005: return 144;
    case 0x90006: return 145;
    case 0x90007: return 236;
    case 0x90009: return 235;
    case kSafeTorqueOffStateId: return 188;
    // For the other ids the low byte is the table number: 0x70098 gives 152.
    default: return static_cast<uint16_t>(id & 0xFF);
    }
}

bool DecodeStatusBit(NativeID id, uint32_t raw, const ZivFeatureBlock& features)
{
    const auto bit = [raw](unsigned n) { return (raw >> n & 1u) != 0; };
    // 0x30001 is bit 0 and 0x30008 bit 7.
    if (id >= 0x30001 && id <= 0x30008)
        return bit(id - 0x30001);
    // These two do not follow on from bit 7: 0x3000F is bit 14 and 0x30010 bit 15.
    if (id == 0x3000F || id == 0x30010)
        return bit(14 + (id - 0x3000F));
    if (id >= 0x80001 && id <= 0x80004) {
        // For 0x80003, n is 2: bit 2 with the feature, otherwise any bit set in bits 16 to 23.
        const unsigned n = id - 0x80001;
        // Older drives give each of the first four outputs a whole byte.
        return features.Has(kFeatureOutputsAsBits) ? bit(n) : (raw >> (8 * n) & 0xFFu) != 0;
    }
    if (id >= 0x80005 && id <= 0x80007)
        return bit(4 + (id - 0x80005));
    // Both bits must be set: a raw value of 0x30000 gives true, 0x10000 or 0x20000 alone gives
    // false.
    if (id == kSafeTorqueOffStateId)
        return bit(16) && bit(17);
    return false;
}

} // namespace ZIV
