#pragma once

// Each value group's byte form, stated once. The read command stores what it
// read into the value buffer's data area in this form; the reply dispatch and
// the document read it back from there. The two sides run on different
// threads and share nothing but these bytes, so a form written in one place
// and read in another is how a float ends up read as a double.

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

struct GroupCodec {
    uint16_t group;
    ValueForm form;
    // The number a read stores: the value of kNumber, the raw word of some
    // tables; kNone where the read stores a record, text or area.
    NumberForm number;
    // The table is read whole: requests and replies carry the group's id
    // with index 0.
    bool readWhole;
    // After the group's decoder, the id itself is told to its listeners:
    // these decoders tell only the fields they set.
    bool notifiesId;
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
