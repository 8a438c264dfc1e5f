#pragma once

#include "model/native_id.h"

namespace zkx {

// Drive numbers that code above the families names: the document core, its
// files and transfers, and the program's rules. That code acts on them
// without asking which family a document is, so they are shared here; the
// Dravik family's header takes them over by name, and an id only family
// code uses belongs in the family's header instead.
inline constexpr NativeID kUserAccessStampId = 0xF0001;
// How a file's device type is checked before a transfer writes it.
inline constexpr NativeID kDeviceCheckModeId = 0xF0002;
inline constexpr NativeID kDeviceTypeTextId = 0x5000C;
// Its "def_name" holds the language of the names the drive keeps.
inline constexpr NativeID kTextLanguageId = 0x20101;
inline constexpr NativeID kDataSetSelectionId = 0x2008A;
// The selector whose "value" and "value_2" tell which parameters the drive
// has; its write level guards the lookup table and the pulse map too.
inline constexpr NativeID kDriveTypeId = 0x2016E;
inline constexpr NativeID kActiveDataSetId = 0x700C2;
// The motor type (1 or 2): beside kDriveTypeId it decides which parameters a
// list shows, so its change makes a parameter list choose its rows again.
inline constexpr NativeID kMotorTypeId = 0x20170;
// The motor parameter outside the motor filter groups that the extra read
// and the motor parameter list take along.
inline constexpr NativeID kExtraMotorParameterId = 0x200CA;
// The drive state; a drive of any family reports it.
inline constexpr NativeID kDriveStateId = 0x70058;
// The device name of the identification; where a family has no other key
// for a drive's type, it keeps the settings of the drive's windows apart.
inline constexpr NativeID kDeviceNameId = 0x50020;
// A parameter of the third Solvane variant that the value list of filter
// group 1 shows in addition.
inline constexpr NativeID kSolvaneVariant3ExtraId = 0x20195;
// The lookup table and the pulse map, each written as one block.
inline constexpr NativeID kLutId = 0x180001;
inline constexpr NativeID kPulseMapId = 0x1C0001;
// The lookup table's RMS value, a formula of two of its entries; a read or
// a file that brings lookup-table data creates it empty.
inline constexpr NativeID kLutRmsId = 0x192710;
// The feature information the drive reports, and its 512-character text.
inline constexpr NativeID kFeatureInfoId = 0x230001;
inline constexpr NativeID kFeatureTextId = 0x230002;
// The program version a file was written by.
inline constexpr NativeID kProgramVersionId = 0x1F0001;
// The drive's software version text, "01.23".
inline constexpr NativeID kSoftwareVersionId = 0xC0001;
// The identification and version texts a plain file's end-of-line report
// carries beside the device type and the software version.
inline constexpr NativeID kIdentificationTextId = 0x5000B;
inline constexpr NativeID kSerialNumberId = 0x50006;
inline constexpr NativeID kHardwareVersionId = 0x50001;
inline constexpr NativeID kParameterVersionId = 0x50003;
inline constexpr NativeID kSecondSoftwareVersionId = 0xC0002;
// The panel record the check of the labels' language passes over.
inline constexpr NativeID kNoLanguageCheckId = 0xE0029;

// The error history's first entry (entry n is this id + n): a drive that has
// it keeps a history of its errors.
inline constexpr NativeID kFirstHistoryEntryId = 0xB0000;
// The tables read whole first, before the parameters: operating data,
// identification and versions; the document core reads them in this order.
inline constexpr NativeID kDeviceInfoGroupIds[] = {0x40000, 0x50000, 0xC0000};
// Stands for the whole panel-record table in a transfer job.
inline constexpr NativeID kMmiPlaceholderId = 0xE0000;

// Everything that names one of the three analog inputs: its type parameter
// (2: a current input), the control value that stimulates it, its raw
// reading and the raw float the document scales, the scaled value, and the
// parameters that scale it: the sensor selection, the sensor range (y0, y1)
// and the input range (x0, x1).
struct AnalogInputIds {
    NativeID type;
    NativeID control;
    NativeID raw;
    NativeID rawFloat;
    NativeID value;
    NativeID selection;
    NativeID rangeLow;
    NativeID rangeHigh;
    NativeID inputLow;
    NativeID inputHigh;
};
inline constexpr AnalogInputIds kAnalogInputs[] = {
    {0x20019, 0xD0001, 0x90001, 0x60090, 0x90005, 0x20067, 0x20068, 0x20069, 0x2001A, 0x2001B},
    {0x20022, 0xD0002, 0x90002, 0x60091, 0x90006, 0x2006A, 0x2006B, 0x2006C, 0x20023, 0x20024},
    {0x200E7, 0xD0003, 0x90007, 0x600EB, 0x90009, 0x200F5, 0x200F6, 0x200F7, 0x200E8, 0x200E9},
};

// The parameters that hold the 20-character text, one character each.
inline constexpr NativeID kCharacterIds[] = {
    0x20046, 0x20047, 0x20048, 0x20049, 0x2004A, 0x2004B, 0x2004C, 0x2004D, 0x2004E, 0x2004F,
    0x20090, 0x20091, 0x20092, 0x20093, 0x20094, 0x20095, 0x20096, 0x20097, 0x20098, 0x20099,
};
// The text the characters spell.
inline constexpr NativeID kCharacterTextId = 0x110401;

// The Solvane parameters that hold the drive's access levels, of the
// standard variant (the second) and of the E variant (the third): a transfer
// reads them before it writes, and a write of all parameters leaves them out.
inline constexpr NativeID kSolvaneStandardLevelAId = 0x2000E;
inline constexpr NativeID kSolvaneStandardLevelBId = 0x20025;
inline constexpr NativeID kSolvaneELevelAId = 0x20072;
inline constexpr NativeID kSolvaneELevelBId = 0x200F0;
inline constexpr NativeID kSolvaneELevelCId = 0x20276;
inline constexpr NativeID kSolvaneVariant2UnwrittenIds[] = {kSolvaneStandardLevelAId, kSolvaneStandardLevelBId};
inline constexpr NativeID kSolvaneVariant3UnwrittenIds[] = {kSolvaneELevelAId, kSolvaneELevelBId, kSolvaneELevelCId};

// The minimum frequency; a write of all data takes the lookup table and the
// pulse map along only where it is missing.
inline constexpr NativeID kMinimumFrequencyId = 0x20000;

} // namespace zkx
