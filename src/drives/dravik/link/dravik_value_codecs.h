#pragma once

// Each value group in one row: its byte form, the read that stores it, the
// decoder its reply goes to and what the document does after. The read
// command stores what it read into the value buffer's data area in this
// form; the reply dispatch and the document read it back from there. The two
// sides run on different threads and share nothing but these bytes, so a
// form written in one place and read in another is how a float ends up read
// as a double; naming the read beside the decoding keeps the two together.

#include "model/native_id.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ZIV {

struct ZivValueBuffer;

// What a group's reply holds.
enum class ValueForm : uint8_t {
    // The document only tells the id's listeners; a read of the one id the
    // drive answers stores its table's number.
    kNotice,
    kParameterRecord,
    kPanelRecord,
    // One number in the group's NumberForm.
    kNumber,
    // Wide characters up to the first zero.
    kText,
    // A table area that the group's own decoder reads.
    kTable,
};

// How a single number is laid out, little-endian. Each form's numbers are
// exact in a double, which carries them between the two sides.
enum class NumberForm : uint8_t {
    kNone,
    // The drive's IEEE single precision; it widens to double when loaded.
    kFloat,
    kDword,
    kByte,
    kSignedDword,
};

// Which bus address of the drive answers the group.
enum class BusAddress : uint8_t {
    kFirst,
    kSecond,
    // The second on a drive of device type "MP", else the first.
    kSecondOnMp,
};

// The decoder a table group's reply goes to; the other forms decode by form.
enum class TableDecoder : uint8_t {
    kNoTable,
    kDigitalInputs,
    kOperatingData,
    kIdentification,
    kDigitalOutputs,
    kAnalogValues,
    kVoltages,
    kErrorChronology,
    kVersions,
    kErrorCounters,
    kSafeTorqueOff,
    kLutHeader,
    kLutData,
    kTable40Values,
    kPulseMap,
    kUtilisation,
    kTable203Record,
    kCompareValues,
};

// What the document does once a reply of the group is decoded.
enum class FollowUp : uint8_t {
    kNothing,
    // The id itself is told to its listeners: notices, texts, and the
    // decoders that tell only the fields they set.
    kTellId,
    // The record's own notices, marks and dependent values.
    kParameterNotices,
    // The panel's read chain moves on to its next record.
    kNextPanelRecord,
    // The values computed from the id; a scaled analog reading updates those
    // of every value it drove.
    kDependents,
    // The values computed from every value the reply set.
    kDependentsOfAll,
    // The drive state and the other single numbers that start actions.
    kUnsignedValue,
    // The lookup table's source values.
    kLutSource,
};

struct GroupRead;
using GroupReadService = int32_t (*)(const GroupRead& read);

struct GroupCodec {
    uint16_t group;
    ValueForm form;
    // The number a read stores: the value of kNumber, the raw word of some
    // tables; kNone where the read stores a record, text or area.
    NumberForm number;
    // The session's service that reads the group, storing in this form.
    GroupReadService read;
    BusAddress bus;
    // The table is read whole: requests and replies carry the group's id
    // with index 0.
    bool readWhole;
    TableDecoder decoder;
    FollowUp followUp;
};

// The group's row; nullptr for a group that is never read.
const GroupCodec* FindGroupCodec(uint16_t group);
bool IsReadWholeGroup(uint16_t group);

size_t NumberSize(NumberForm form);
// The form a reply for id is decoded in: its group's, but the drive state is
// the low byte of the dword its table answers.
NumberForm ReplyNumberForm(zkx::NativeID id);

// Stores number at the start of the value's data in the form's bytes.
void StoreNumber(ZivValueBuffer& value, NumberForm form, double number);
// The number at the start of data; nullopt when data is shorter than the form
// or the form is kNone.
std::optional<double> LoadNumber(std::span<const uint8_t> data, NumberForm form);

// Stores text NUL-terminated, cut to what the data area holds.
void StoreText(ZivValueBuffer& value, const std::wstring& text);
// The text up to the first zero or the end of data.
std::wstring LoadText(std::span<const uint8_t> data);

// Analog values whose float is a raw reading that the document scales by the
// value's slope; their decoder also sets a second, driven value.
bool IsScaledAnalogValue(zkx::NativeID id);

} // namespace ZIV
