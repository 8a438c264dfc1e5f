// number-check: home. The decoders' ids sit beside the layouts they fill.

#include "drives/dravik/decoders/dravik_io_decoders.h"

#include "drives/dravik/decoders/dravik_value_replies.h"

#include "drives/common/byte_order.h"
#include "model/parameter_attribute_names.h"

#include <algorithm>
#include <iterator>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using ZIV::HasApplBoardFeature;

constexpr std::wstring_view kAnalogInputType = L"analog input type";

// The shift binds tighter than the mask, so this picks a single bit; bit must be below 32.
bool Bit(uint32_t word, unsigned bit)
{
    return (word >> bit & 1u) != 0;
}

// One row of a signal table: the object to write, its bit in the reply's dword, and the board mask
// under which it is written at all.
struct BitSignal {
    NativeID id;
    unsigned bit;
    uint32_t boards;
};

// One dword of bits and four floats at offsets 4, 8, 12 and 16. The analog sizes below are five
// floats, or six for form 3.
constexpr size_t kInputsSize = 20;
constexpr size_t kOutputsSize = 4;
constexpr size_t kAnalogSize = 20;
constexpr size_t kAnalogSizeForm3 = 24;
constexpr size_t kVoltagesSize = 12;
constexpr size_t kSafeTorqueOffSize = 4;

} // namespace

// Signals the board lacks are skipped rather than set to false, so their objects keep what they
// held. On boards matching 0xC0 the result also depends on values that ApplySafeTorqueOff has
// stored, so that reply should be applied first.
bool DravikIoDecoders::ApplyDigitalInputs(ReplyBytes data, const ZIV::ZivFeatureBlock& features,
                                          ZIV::ApplBoardType board, ParameterObjectObserver* observer)
{
    if (data.size() < kInputsSize)
        return false;
    const uint8_t* p = data.data();
    const uint32_t w = drives::LoadDword(p);
    constexpr BitSignal kInputs[] = {
        {0x30001, 0, 0x3EDF}, {0x30002, 1, 0x3EDF}, {0x30003, 2, 0x3ED9},
        {0x30004, 3, 0x3E99}, {0x3000F, 14, 0x3E88}, {0x30010, 15, 0x3E80},
    };
    for (const BitSignal& input : kInputs) {
        if (HasApplBoardFeature(board, input.boards))
            vector_.Setters().SetBoolValue(input.id, Bit(w, input.bit), observer);
    }
    if (HasApplBoardFeature(board, 0x3EF7)) {
        // On these boards the input only counts with both safe-torque-off channels.
        bool enabled = Bit(w, 4);
        // Both channels are read from the vector, not from this reply. A channel not stored yet
        // counts as false, so the input then reads false even with bit 4 set.
        if (HasApplBoardFeature(board, 0xC0))
            enabled = enabled && vector_.GetBool(0x150013, zkx::kValueKey, false) &&
                      vector_.GetBool(0x150014, zkx::kValueKey, false);
        vector_.Setters().SetBoolValue(0x30005, enabled, observer);
    }
    // These three signals need the feature bit as well as their board mask.
    if ((features.bytes[5] & 0x20) != 0) {
        if (HasApplBoardFeature(board, 0x1EDF))
            vector_.Setters().SetBoolValue(0x30007, Bit(w, 6), observer);
        if (HasApplBoardFeature(board, 0x1E99))
            vector_.Setters().SetBoolValue(0x30008, Bit(w, 7), observer);
        // Six neighbouring bits, 8 to 13, are stored as one number: 0x2A00 gives 0x2A, which is
        // 42.
        if (HasApplBoardFeature(board, 0x29E))
            vector_.Setters().SetULongValue(0x30009, w >> 8 & 0x3Fu, observer);
    }
    struct FloatSignal {
        NativeID id;
        size_t offset;
        uint32_t boards;
    };
    // The rows are not in offset order: the float at offset 4 comes last and belongs to 0x30023.
    constexpr FloatSignal kAnalogInputs[] = {
        {0x30021, 8, 0x1EDF}, {0x30022, 12, 0x1E99}, {0x30024, 16, 0x1E80}, {0x30023, 4, 0xE9F}};
    for (const FloatSignal& input : kAnalogInputs) {
        if (HasApplBoardFeature(board, input.boards))
            vector_.Setters().SetDoubleValue(input.id, drives::LoadFloat(p + input.offset), observer);
    }
    return true;
}

bool DravikIoDecoders::ApplyDigitalOutputs(ReplyBytes data, const ZIV::ZivFeatureBlock& features,
                                           ZIV::ApplBoardType board, ParameterObjectObserver* observer)
{
    if (data.size() < kOutputsSize)
        return false;
    const uint32_t w = drives::LoadDword(data.data());
    // The bit, not the row's place, ties a signal to the reply: 0x80007 stands third here but
    // takes bit 6.
    constexpr BitSignal kOutputs[] = {
        {0x80001, 0, 0x3EDF}, {0x80002, 1, 0x3E99}, {0x80007, 6, 0x80}, {0x80003, 2, 0x3E95}, {0x80004, 3, 0x3E91}};
    for (const BitSignal& output : kOutputs) {
        if (HasApplBoardFeature(board, output.boards))
            vector_.Setters().SetBoolValue(output.id, Bit(w, output.bit), observer);
    }
    // This output depends on a feature bit alone, the next one on a feature bit and a board mask
    // together.
    if ((features.bytes[0] & 0x20) != 0)
        vector_.Setters().SetBoolValue(0x80005, Bit(w, 4), observer);
    if (HasApplBoardFeature(board, 0x3ED3) && (features.bytes[5] & 0x40) != 0)
        vector_.Setters().SetBoolValue(0x80006, Bit(w, 5), observer);
    return true;
}

// The form sets both the size asked for and the fields taken. Form 1 must still be 20 bytes long
// although its float at offset 12 is left out; form 3 adds a float at offset 20 and so needs 24.
// Three values go through ApplyScaledValue, the others are stored as they come.
bool DravikIoDecoders::ApplyAnalogValues(ReplyBytes data, int form, ZIV::ApplBoardType board,
                                         ParameterObjectObserver* observer)
{
    if (data.size() < (form == 3 ? kAnalogSizeForm3 : kAnalogSize))
        return false;
    const uint8_t* p = data.data();
    if (HasApplBoardFeature(board, 0x1EDF))
        DravikValueDecoder(vector_).ApplyScaledValue(drives::LoadFloat(p), 0x90001, observer);
    if (HasApplBoardFeature(board, 0x1E99)) {
        DravikValueDecoder(vector_).ApplyScaledValue(drives::LoadFloat(p + 4), 0x90002, observer);
        vector_.Setters().SetDoubleValue(0x90003, drives::LoadFloat(p + 8), observer);
    }
    if (HasApplBoardFeature(board, 0x1E80))
        DravikValueDecoder(vector_).ApplyScaledValue(drives::LoadFloat(p + 16), 0x90007, observer);
    if (form != 1)
        vector_.Setters().SetDoubleValue(0x90004, drives::LoadFloat(p + 12), observer);
    if (form == 3)
        vector_.Setters().SetDoubleValue(0x90008, drives::LoadFloat(p + 20), observer);
    return true;
}

bool DravikIoDecoders::ApplyVoltages(ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < kVoltagesSize)
        return false;
    const uint8_t* p = data.data();
    // Written from the last float to the first, so an observer is given 0xA0003 before 0xA0001.
    vector_.Setters().SetDoubleValue(0xA0003, drives::LoadFloat(p + 8), observer);
    vector_.Setters().SetDoubleValue(0xA0002, drives::LoadFloat(p + 4), observer);
    vector_.Setters().SetDoubleValue(0xA0001, drives::LoadFloat(p), observer);
    return true;
}

// Bits 16 and 17 hold the two channels, and the board decides which objects receive them.
bool DravikIoDecoders::ApplySafeTorqueOff(ReplyBytes data, ZIV::ApplBoardType board, ParameterObjectObserver* observer)
{
    if (data.size() < kSafeTorqueOffSize)
        return false;
    const uint32_t w = drives::LoadDword(data.data());
    if (HasApplBoardFeature(board, 0x08)) {
        vector_.Setters().SetBoolValue(0x150011, Bit(w, 16), observer);
        vector_.Setters().SetBoolValue(0x150012, Bit(w, 17), observer);
        // Combines the channels: true only while both bits are set, so 0x00010000 gives false and
        // 0x00030000 gives true.
        vector_.Setters().SetBoolValue(0x150015, Bit(w, 16) && Bit(w, 17), observer);
    }
    // ApplyDigitalInputs reads these two objects back for the same board mask.
    if (HasApplBoardFeature(board, 0xC0)) {
        vector_.Setters().SetBoolValue(0x150013, Bit(w, 16), observer);
        vector_.Setters().SetBoolValue(0x150014, Bit(w, 17), observer);
    }
    return true;
}

// Maps the range the other way round: for type 1, 10 gives 0, 0 gives 2.5 and -10 gives 5. Nothing
// is clamped, so 20 with type 1 gives 5 * 10 / -20 = -2.5.
float ConvertAnalogStimulation(int32_t type, float value)
{
    const float high = type == 2 ? 20.0f : 10.0f;
    const float low = -high;
    return 5.0f * (value - high) / (low - high);
}

// Writes a value for each stimulation object the vector holds, and sets its mask bit only if its
// manual override is on. An object that is absent leaves its bytes zero and its mask bit clear.
void BuildIoStimulation(const DravikParameterObjectVector& vector, uint32_t& mask, uint8_t (&inputs)[24],
                        uint8_t (&outputs)[12])
{
    mask = 0;
    // The blocks and the mask are only added to below, so whatever the caller's buffers held has
    // to be cleared first.
    std::fill(std::begin(inputs), std::end(inputs), uint8_t{0});
    std::fill(std::begin(outputs), std::end(outputs), uint8_t{0});
    const auto overridden = [&vector, &mask](NativeID id, unsigned maskBit) {
        if (vector.GetBool(id, names::kManualOverride, false))
            mask |= 1u << maskBit;
    };
    const auto on = [&vector](NativeID id) { return vector.GetBool(id, zkx::kValueKey, false); };

    struct AnalogInput {
        NativeID id;
        size_t offset;
        unsigned maskBit;
    };
    // Each row gives the id, the float's offset in the input block and its mask bit. The last
    // float ends at byte 20 of the 24.
    constexpr AnalogInput kAnalogInputs[] = {{0xD0001, 8, 5}, {0xD0002, 12, 6}, {0xD0003, 16, 7}};
    for (const AnalogInput& input : kAnalogInputs) {
        if (!vector.Contains(input.id))
            continue;
        // Without a stored input type, type 1 applies, the range from -10 to 10.
        drives::StoreFloat(inputs + input.offset,
                           ConvertAnalogStimulation(vector.GetLong(input.id, kAnalogInputType, 1),
                                                    vector.GetFloat(input.id, zkx::kValueKey, 0.0f)));
        overridden(input.id, input.maskBit);
    }
    struct BitField {
        NativeID id;
        size_t byte;
        unsigned bit;
        unsigned maskBit;
    };
    // Rows are id, byte, bit within that byte, mask bit. 0xD000F when on puts 0x40 into inputs[1],
    // and its override sets mask bit 21.
    constexpr BitField kInputBits[] = {{0xD000B, 0, 0, 0},  {0xD000C, 0, 1, 1},  {0xD000D, 0, 2, 2},
                                       {0xD000E, 0, 3, 3},  {0xD000F, 1, 6, 21}, {0xD0010, 1, 7, 22}};
    constexpr BitField kOutputBits[] = {{0xD001F, 2, 0, 18}, {0xD0020, 3, 0, 19}, {0xD0021, 3, 2, 23},
                                        {0xD0029, 1, 0, 16}, {0xD002A, 1, 1, 17}};
    const auto fill = [&](const BitField& field, uint8_t* block) {
        if (!vector.Contains(field.id))
            return;
        // The bit is joined to the byte by OR because several fields share one byte: 0xD000B and
        // 0xD000C both on make inputs[0] equal to 3.
        if (on(field.id))
            block[field.byte] = static_cast<uint8_t>(block[field.byte] | 1u << field.bit);
        overridden(field.id, field.maskBit);
    };
    for (const BitField& field : kInputBits)
        fill(field, inputs);
    for (const BitField& field : kOutputBits)
        fill(field, outputs);
    // The one float of the output block fills bytes 4 to 7, clear of the bits in bytes 1 to 3, and
    // is stored without conversion.
    if (vector.Contains(0xD0015)) {
        drives::StoreFloat(outputs + 4, vector.GetFloat(0xD0015, zkx::kValueKey, 0.0f));
        overridden(0xD0015, 20);
    }
}

} // namespace dravik
