#pragma once

#include "drives/common/drive_ids.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_records.h"
#include "model/native_id.h"
#include "model/native_id_list.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ZIV {

// What the groups of a native id mean for Dravik drives, which ids are read
// together as one table, the fixed id lists of the groups, and the checks on
// ids and panel records. Pure functions: no state, no connection.

using zkx::AddUniqueId;
using zkx::AddUniqueIds;
using zkx::FindId;
using zkx::NativeID;

// The groups as the drive's tables hold them; a group every family numbers
// alike takes its number from model/native_id.h.
enum ZivGroup : uint16_t {
    kGroupDocumentPseudo = zkx::kPseudoIdGroup,       // only 0x10002 comes from the drive (table 88)
    kGroupParameter = zkx::kParameterGroup,           // records of table 9, index 0 to 1023
    kGroupInputs = zkx::kInputGroup,                  // table 66, read whole
    kGroupOperatingData = 4,                          // table 85, read whole
    kGroupIdentification = zkx::kIdentificationGroup, // table 2, read whole
    kGroupFloat = zkx::kActualValueGroup,             // table = index
    kGroupDword = zkx::kIntegerValueGroup,            // table = index: state and error words
    kGroupOutputs = zkx::kOutputGroup,                // table 187 or 114, read whole
    kGroupAnalog = 9,                                 // table 115, read whole
    kGroupVoltages = 10,                              // table 84, read whole
    kGroupErrorChronology = 11,                       // entry i of table 116
    kGroupVersions = 12,                              // table 89, read whole
    kGroupStimulation = zkx::kControlGroup,           // tables 153 to 155, written only
    kGroupMmi = zkx::kMmiGroup,                       // operating-panel records of table 90
    kGroupDocument = 15,                              // never read from the drive
    kGroupParameterAlias = zkx::kSecondDataSetGroup,  // index i stands for parameter i
    kGroupCurve = 18,                                 // the spline curves
    kGroupErrorCounters = 19,
    kGroupByte = 20,                                  // table = index
    kGroupSafeTorqueOff = 21,                         // table 188, read whole
    kGroupProfinetName = zkx::kProfinetNameGroup,
    kGroupLutHeader = zkx::kLutHeaderGroup,
    kGroupLutData = zkx::kLutDataGroup,
    kGroupTable40 = 27,
    kGroupPulseMap = zkx::kPulseMapGroup,
    kGroupMacAddress = 29,
    kGroupUtilisation = zkx::kUtilisationGroup,
    kGroupTable203 = 32,
    kGroupCompareValues = 33,
    kGroupSimulationValues = zkx::kSimulationGroup,   // table = index
    kGroupSignedDword = zkx::kSignedValueGroup,       // table = index
};

// Parameters the drive describes in its parameter table.
inline constexpr uint32_t kKnownParameterCount = 600;

// The id of the panel record by the index in its first word.
NativeID MmiIdOfRecord(const ZivParameterRecord& record);

// The id under which a value is requested and answered: the ids of a group
// read as one table fold to the group id, parameter aliases to the parameter.
NativeID GetRequestId(NativeID id);

// Values read from the drive, as opposed to parameters, panel records and
// the document's own ids.
bool IsDeviceValueId(NativeID id);
using drives::IsErrorWordId;
bool IsKnownParameterIndex(NativeID id);
bool IsValidZivIndex(NativeID id);
bool IsWritableGroup(NativeID id);
// Parameters whose record carries two texts that a write must carry too.
bool IsTwoTextParameterId(NativeID id);
// The 194 parameters the document's parameter lists treat apart.
bool IsParameterId0x20100To0x201C1(NativeID id);

// kZivProtectedMmiRecord for 31 and 32, kZivOk below 1024, else
// kZivInvalidMmiRecord.
int CheckMmiIndex(uint32_t index);
// kZivInvalidMmiRecord for an empty record, else the check of its index.
int CheckMmiRecord(const ZivParameterRecord& record);

// The lists below append to the caller's list. Those marked "unique" skip
// ids already present; the others append as they are.

// The fixed lists of the groups, in order, unique; the 600 parameter ids of
// group 2 are appended as they are. Groups without a list add nothing.
void AddGroupIds(const std::vector<uint16_t>& groups, std::vector<NativeID>& list);
// Parameters 0 to 599.
void AddParameterIds(std::vector<NativeID>& list);
// The request ids of all values.
void AddValueRequestIds(std::vector<NativeID>& list);
// All values, then all parameters.
void AddFullReadIds(std::vector<NativeID>& list);
void AddErrorStateIds(std::vector<NativeID>& list);
// The twenty entries of the error chronology.
void AddTable116Ids(std::vector<NativeID>& list);
void AddBasicParameterIds(std::vector<NativeID>& list);
void AddStatusBitIds(std::vector<NativeID>& list);
// The stimulation values that can be written one by one.
void AddStimulationIds(std::vector<NativeID>& list);
void AddSimulationValueIds(std::vector<NativeID>& list);
// Lookup-table ids; unique.
void AddLutDataIds(std::vector<NativeID>& list);

// The parameters whose selection the signals' info texts name, and the
// signals that get them.
inline constexpr NativeID kInfoTextSourceIds[] = {0x20005, 0x20007, 0x20029, 0x20035};
inline constexpr NativeID kInfoTextSignalIds[] = {0x30001, 0x30002, 0x30003, 0x30004,  0x3000F,  0x30010,
                                                  0x90001, 0x90002, 0x90007, 0x150011, 0x150012};

// A control value the document makes for a signal it can stimulate: a
// switch, or a number for an analog signal.
struct ControlValueId {
    NativeID reference;
    NativeID id;
    bool analog;
};
std::span<const ControlValueId> ControlValueIds();

// A value the panels poll and the raw value requested right after it (0:
// none).
struct PolledValueId {
    NativeID id;
    NativeID companion;
};
// The values the panels poll beside the actual values, in order.
std::span<const PolledValueId> PolledValueIds();

// How the device oscilloscope records a channel.
enum class ScopeChannelKind : int {
    kFloat = 0,
    kStatusBit = 1,
    kWord = 2,
};

ScopeChannelKind GetScopeChannelKind(NativeID id);
// The table that holds the channel's raw value.
uint16_t GetScopeChannelTable(NativeID id, const ZivFeatureBlock& features);
// The state of a status-bit channel from the raw value of its table; false
// for any id that is no status bit.
bool DecodeStatusBit(NativeID id, uint32_t raw, const ZivFeatureBlock& features);

} // namespace ZIV
