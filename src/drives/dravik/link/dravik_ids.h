#pragma once

#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/native_id.h"

#include <cstdint>
#include <utility>

namespace dravik {

// The Dravik drive's numbers that the family and the features above it name,
// each once. Those the family-free layers name too are in model/document_ids.h,
// those both families or the family-free windows name in
// drives/common/drive_ids.h; both are taken over here by name. Features use
// these names, never a copy.
using drives::kBluetoothNameId;
using drives::kErrorWord1Id;
using drives::kErrorWord2Id;
using drives::kLutHeaderId;
using drives::kLutNameId;
using drives::kMacAddressId;
using drives::kModuleTypeId;
using drives::kProfinetNameId;
using drives::kRemoteOnOffId;
using drives::kRemoteSetpointId;
using drives::kSetpointId;
using drives::kSwitchOffId;
using drives::kUtilisationExtendedRecordId;
using drives::kUtilisationFirstLoadRecordId;
using drives::kUtilisationSecondLoadRecordId;
using drives::kUtilisationTemperatureRecordId;
using drives::kWarningWord1Id;
using drives::kWarningWord2Id;
using zkx::kActiveDataSetId;
using zkx::kDataSetSelectionId;
using zkx::kDeviceTypeTextId;
using zkx::kDriveStateId;
using zkx::kDriveTypeId;
using zkx::kFeatureInfoId;
using zkx::kFeatureTextId;
using zkx::kLutId;
using zkx::kLutRmsId;
using zkx::kMotorTypeId;
using zkx::kPulseMapId;
using zkx::kSerialNumberId;
using zkx::kTextLanguageId;

// Where the drive takes its on/off command from. Its "limit_hi" is the
// drive's size: from 14 on it takes a remote setpoint and a remote start.
// A Solvane drive keeps its motor's rated current under this number.
inline constexpr zkx::NativeID kCommandSourceId = 0x20007;
// The motor current; zero tells a standstill: a running drive shows its
// state in another colour, a pump group's status cell counts this drive as
// standing. A Solvane E drive counts its running pumps under this number.
inline constexpr zkx::NativeID kMotorCurrentId = 0x6004B;

// The operating-hour counters of the operating data.
inline constexpr zkx::NativeID kOperatingHourCounterIds[] = {0x40001, 0x40002};
// The motor's rating plate and the parameters the simulated motor follows.
inline constexpr zkx::NativeID kRatedVoltageId = 0x20144;
inline constexpr zkx::NativeID kRatedCurrentId = 0x20146;
inline constexpr zkx::NativeID kRatedPowerId = 0x20147;
inline constexpr zkx::NativeID kCosPhiId = 0x20148;
inline constexpr zkx::NativeID kRatedSpeedId = 0x20149;
inline constexpr zkx::NativeID kRatedFrequencyId = 0x2014A;
inline constexpr zkx::NativeID kWindingLossId = 0x20173;
inline constexpr zkx::NativeID kMaxFrequencyId = 0x20001;
inline constexpr zkx::NativeID kFirstCurveId = 0x120000;
// The analog inputs' ids the family names one by one.
inline constexpr zkx::NativeID kAnalogInput1Id = zkx::kAnalogInputs[0].value;
inline constexpr zkx::NativeID kAnalogInput2Id = zkx::kAnalogInputs[1].value;
inline constexpr zkx::NativeID kAnalogInput3Id = zkx::kAnalogInputs[2].value;
inline constexpr zkx::NativeID kAnalogInput1RawFloatId = zkx::kAnalogInputs[0].rawFloat;
inline constexpr zkx::NativeID kAnalogInput2RawFloatId = zkx::kAnalogInputs[1].rawFloat;
inline constexpr zkx::NativeID kAnalogInput3RawFloatId = zkx::kAnalogInputs[2].rawFloat;
inline constexpr zkx::NativeID kAnalogInput1SelectionId = zkx::kAnalogInputs[0].selection;
inline constexpr zkx::NativeID kAnalogInput2SelectionId = zkx::kAnalogInputs[1].selection;
inline constexpr zkx::NativeID kAnalogInput3SelectionId = zkx::kAnalogInputs[2].selection;
inline constexpr zkx::NativeID kAnalogInput1RangeLowId = zkx::kAnalogInputs[0].rangeLow;
inline constexpr zkx::NativeID kAnalogInput2RangeLowId = zkx::kAnalogInputs[1].rangeLow;
inline constexpr zkx::NativeID kAnalogInput3RangeLowId = zkx::kAnalogInputs[2].rangeLow;
// The motor's voltage; its current (kMotorCurrentId) tells a standstill.
inline constexpr zkx::NativeID kMotorVoltageId = 0x6004A;
// The values whose scales follow the motor's ratings and the maximum
// frequency (kMotorVoltageId follows the rated voltage).
inline constexpr zkx::NativeID kSpeedScaleId = 0x60065;
inline constexpr zkx::NativeID kScaledByMaxFrequencyId = 0x60049;
inline constexpr zkx::NativeID kScaledByRatedPowerIds[] = {0x60061, 0x60064};
inline constexpr zkx::NativeID kScaledByRatedCurrentIds[] = {kMotorCurrentId, 0x60062};
// Follows the motor type where the drive has it: 100 or 200.
inline constexpr zkx::NativeID kMotorTypeFollowerId = 0x2016F;
// Where the drive takes its setpoint from (its on/off command: kCommandSourceId).
inline constexpr zkx::NativeID kSetpointSourceId = 0x20005;
// The communication module type a drive that cannot tell is given.
inline constexpr uint32_t kModuleTypeUnknown = 4711;
// The lookup table header's fields after its id (kLutId): the lengths of
// its universal and uniflux tables and two words; its name is kLutNameId.
inline constexpr zkx::NativeID kLutUniversalCountId = 0x180002;
inline constexpr zkx::NativeID kLutUnifluxCountId = 0x180003;
inline constexpr zkx::NativeID kLutHeaderWordIds[] = {0x180004, 0x180005};
inline constexpr zkx::NativeID kPulseMapReadId = 0x1C0000;
// The utilisation records every drive with them keeps.
inline constexpr zkx::NativeID kUtilisationRecordIds[] = {
    kUtilisationTemperatureRecordId, kUtilisationFirstLoadRecordId, kUtilisationSecondLoadRecordId};
// What a commissioning read asks for beside the parameters: the rating of
// the self-commissioning's results, and the table of the parameters it
// identified (entry n, from 1, the number of the n-th).
inline constexpr zkx::NativeID kCommissioningRatingId = 0x1B0001;
inline constexpr zkx::NativeID kIdentifiedParameterTableId = 0x210000;
// The process-data selections an EtherCAT master maps: the drive's outputs
// (the master's inputs) and its inputs.
inline constexpr zkx::NativeID kFirstOutputSelectionId = 0x20070;
inline constexpr zkx::NativeID kLastOutputSelectionId = 0x20077;
inline constexpr zkx::NativeID kFirstInputSelectionId = 0x20086;
inline constexpr zkx::NativeID kLastInputSelectionId = 0x20089;
// The bit of error word 1 that says the manual override is switched off.
inline constexpr uint32_t kManualOverrideOffBit = 0x100000;
// The id a stimulation write and a simulation write answer under, and the
// one a panel's pending write of the stimulation values is kept under.
inline constexpr zkx::NativeID kStimulationReplyId = 0xD0000;
inline constexpr zkx::NativeID kStimulationPendingId = 0xD0001;
inline constexpr zkx::NativeID kSimulationReplyId = 0x220000;
// The lookup table's data: its first entry, the entry that starts its
// second part, and the two sources the table's RMS value is computed from.
inline constexpr zkx::NativeID kLutDataId = 0x190000;
inline constexpr zkx::NativeID kLutSecondDataId = 0x19000A;
inline constexpr zkx::NativeID kLutFirstSourceId = 0x190008;
inline constexpr zkx::NativeID kLutSecondSourceId = 0x190012;
// The data block's two single floats, and the first entries of its
// universal and uniflux tables.
inline constexpr zkx::NativeID kLutSingleIds[] = {0x190051, 0x190052};
inline constexpr zkx::NativeID kLutUniversalFirstId = 0x190065;
inline constexpr zkx::NativeID kLutUnifluxFirstId = 0x190191;
// The values a drive's first side bar shows.
inline constexpr zkx::NativeID kDefaultSideBarIds[] = {0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};
// The device oscilloscope's signals beyond the actual values: a scaled value
// with the raw value it is scaled from, then the further recordable values.
inline constexpr std::pair<zkx::NativeID, zkx::NativeID> kScopeScaledPairs[] = {
    {0x90001, 0x60090}, {0x90002, 0x60091}, {0x90007, 0x600EB}};
inline constexpr zkx::NativeID kScopeFurtherSignalIds[] = {
    0x90005, 0x90006, 0x90009, 0x90003, 0x30001, 0x30002, 0x30003, 0x30004, 0x3000F,
    0x30010, 0x30005, 0x150015, 0x80001, 0x80002, 0x80007, 0x80003, 0x80004, 0x80005};
inline constexpr const wchar_t* kCustomOverlay = L"resources/customParameter.xml";

} // namespace dravik
