// Any sequence of Solvane replies, edits and writes on a parameter vector of
// either variant over a catalogue from the input: every double the vector
// stores stays finite, a refused write leaves its word 0, and a parameter
// whose reply carried a word that fits 16 bits is written back as that word.
//
// Input: the variant byte, the catalogue's size and entries (4 bytes id, a
// flags byte, 2 bytes value), then operations of one byte each followed by
// their data: value record (id, 24 bytes), information, status or variables
// (44 bytes), access list (count, words), write (id), edit (id, value),
// rescaling, speed limits, template texts.

#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_packed_parameters.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_raw_values.h"
#include "drives/solvane/document/solvane_reply_decoder.h"
#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "model/inverter_parameter_templates.h"
#include "model/modified_or_created_collector.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using zkx::NativeID;

// A catalogue the input fills.
class InputCatalogue : public zkx::InverterParameterTemplates {
public:
    // Apart from GetTemplateVector, these overrides return empty texts, append nothing or report
    // success, so what the catalogue offers is decided by FillCatalogue alone.
    std::wstring GetFilterGroupName(int32_t) const override { return {}; }
    void CheckTemplates(zk::WindowHandle, const std::wstring&, zkx::ParameterObjectVector&) override {}
    bool Rebuild(zk::WindowHandle) override { return true; }
    zkx::ParameterObjectVector& GetTemplateVector() override { return vector; }
    std::wstring GetStateText(uint32_t) override { return {}; }
    void AppendActualValueIds(std::vector<NativeID>&, uint32_t) override {}
    void AppendSimulationValueIds(std::vector<NativeID>&, uint32_t) override {}
    std::wstring GetErrorText(uint32_t) override { return {}; }

    zkx::ParameterObjectVector vector;
};

// Ids in the groups the vector knows, mostly near the numbers with rules.
NativeID NextId(zkfuzz::InputBytes& input)
{
    // Group 2 holds the parameters: Write fails if a word is accepted for an id of another group.
    // The other groups are drawn to provoke those refusals.
    constexpr uint16_t kGroups[] = {2, 6, 5, 7, 3, 8, 11, 0x17};
    const uint16_t group = kGroups[input.Next() % std::size(kGroups)];
    const auto index = static_cast<uint16_t>(input.Next() << 8 | input.Next());
    return zkx::MakeNativeId(group, index);
}

// Nothing keeps the drawn ids apart, so one id may be created and given properties more than once.
void FillCatalogue(zkfuzz::InputBytes& input, InputCatalogue& catalogue)
{
    const int count = input.Next() % 8;
    for (int i = 0; i < count; ++i) {
        const NativeID id = NextId(input);
        // Bits 0 to 3 each decide on one property, so an entry can have any subset of them, down
        // to none. Bits 4 to 7 have no effect.
        const uint8_t flags = input.Next();
        // Signed on purpose of the ranges below, as the remainder keeps the sign: -45 gives group
        // -5, value -22.5 and precision -9. Groups thus run from -39 to 39 and precisions from -11
        // to 11.
        const auto number = static_cast<int16_t>(input.Next() << 8 | input.Next());
        catalogue.vector.Create(id, nullptr);
        const auto mode = zk::PropertySetMode::kCreateOrStore;
        if (flags & 1)
            catalogue.vector.SetProperty(id, zkx::kLabelKey, std::wstring(L"label"), mode, nullptr);
        if (flags & 2)
            catalogue.vector.SetProperty(id, L"group", int32_t{number % 40}, mode, nullptr);
        if (flags & 4)
            catalogue.vector.SetProperty(id, zkx::kValueKey, number * 0.5, mode, nullptr);
        if (flags & 8)
            catalogue.vector.SetProperty(id, zkx::kPrecKey, int32_t{number % 12}, mode, nullptr);
    }
}

// The record decoders are all fed from a whole area, so a value record uses up as many input bytes
// as an information, status or variables record.
std::array<uint8_t, Solvane::kSolvaneAreaSize> NextArea(zkfuzz::InputBytes& input)
{
    std::array<uint8_t, Solvane::kSolvaneAreaSize> area{};
    for (uint8_t& byte : area)
        byte = input.Next();
    return area;
}

// Walks the properties of each entry, not just its value, so a limit or any other double that a
// reply or a rescaling spoils is caught as well.
void CheckFiniteDoubles(const Solvane::SolvaneParameterObjectVector& vector)
{
    for (int i = 0; i < vector.GetCount(); ++i) {
        const zk::PropertyMap& map = vector.GetPropertyMap(vector.GetIdAt(i));
        for (int p = 0; p < map.GetCount(); ++p) {
            const zk::VariantValue& value = map.GetAt(p)->value;
            if (value.GetKind() == zk::VariantKind::Double)
                FuzzCheck(std::isfinite(value.ToDouble(0.0)), "a stored double is not finite");
        }
    }
}

// A plain parameter: no packed word and no field of one.
bool WritesItsOwnWord(const Solvane::SolvaneParameterObjectVector& vector, NativeID id)
{
    // A field number above 0 marks an id that names part of a word. Packed parameters are excluded
    // in the standard variant only; in the other variant the same id counts as plain and must give
    // its own word back.
    return zkx::NativeIdGroup(id) == 2 && Solvane::SplitSolvaneIndex(id).field <= 0 &&
           !(vector.Kind().IsSolvaneStandardVector() && Solvane::FindSolvanePackedParameter(id) != nullptr);
}

void ApplyAndWriteBack(Solvane::SolvaneParameterObjectVector& vector, zkfuzz::InputBytes& input,
                       zkx::ParameterObjectObserver& observer)
{
    const NativeID id = NextId(input);
    const auto area = NextArea(input);
    const Solvane::SolvaneValueRecord record = Solvane::DecodeSolvaneValueRecord(area);
    // The reply is applied before the id is judged, so ids that are not plain still change the
    // vector and are covered by the finiteness check after the step.
    Solvane::SolvaneValueDecoder(vector).ApplyValueRecord(id, record, &observer);
    const int32_t w0 = record.w[0];
    // The limits join the signed and the unsigned reading of 16 bits. A reply of -1 and one of
    // 65535 both have to come back as 0xFFFF, while 65536 fits neither reading and is not
    // compared.
    if (!WritesItsOwnWord(vector, id) || w0 < -32768 || w0 > 65535)
        return;
    uint16_t raw = 0;
    FuzzCheck(Solvane::SolvaneRawValues(vector).GetRawValue(id, raw), "a word that fits is refused after its reply");
    FuzzCheck(raw == static_cast<uint16_t>(w0), "a reply's word is written back as another");
}

void Write(const Solvane::SolvaneParameterObjectVector& vector, NativeID id)
{
    // Starts as something other than 0, so a refusal that leaves the variable untouched fails the
    // check just like one that leaves half a result.
    uint16_t raw = 0x5A5A;
    if (!Solvane::SolvaneRawValues(vector).GetRawValue(id, raw)) {
        FuzzCheck(raw == 0, "a refused write left a word");
        return;
    }
    FuzzCheck(zkx::NativeIdGroup(id) == 2, "a write outside the parameters was accepted");
    // Reached only for accepted writes: a field id may get through in the standard variant alone,
    // and there only if it is a packed field.
    if (Solvane::SplitSolvaneIndex(id).field > 0)
        FuzzCheck(vector.Kind().IsSolvaneStandardVector() && Solvane::IsSolvanePackedFieldId(id),
                  "a field was written on its own");
    // The fallback 0.0 is finite, so a parameter without a value passes here; the check is about a
    // stored value that is infinite or not a number.
    if (WritesItsOwnWord(vector, id))
        FuzzCheck(std::isfinite(vector.GetDouble(id, zkx::kValueKey, 0.0)), "a value that is no number was written");
}

void Edit(Solvane::SolvaneParameterObjectVector& vector, zkfuzz::InputBytes& input)
{
    const NativeID id = NextId(input);
    // The full 32-bit range is used, so numbers far beyond a 16-bit word reach the setters and
    // later the writes.
    const int32_t number = input.Next32();
    // What a person or a file can set: a number of one of the kinds.
    switch (input.Next() % 3) {
    case 0: vector.Setters().SetLongValue(id, number, nullptr); break;
    // The product stays finite, within about 21.5 million either way, so this edit cannot itself
    // bring in a value that CheckFiniteDoubles would reject.
    case 1: vector.Setters().SetDoubleValue(id, number * 0.01, nullptr); break;
    default: vector.Setters().SetStringValue(id, std::to_wstring(number), nullptr); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zkfuzz::InputBytes input(data, size);
    Solvane::SolvaneParameterObjectVector vector;
    // The variant is set before any entry exists, because WritesItsOwnWord and Write judge ids by
    // it throughout the run.
    vector.SetVariant(input.Next() % 2);
    InputCatalogue catalogue;
    FillCatalogue(input, catalogue);
    vector.Texts().SetTemplates(&catalogue);
    zkx::ModifiedOrCreatedCollector collector;
    Solvane::SolvaneReplyDecoder replies(vector);
    constexpr int kMostOperations = 64;
    // Emptiness is tested between operations only, so the last one may start with fewer bytes than
    // it takes. The limit of 64 bounds the time a long input can cost.
    for (int step = 0; step < kMostOperations && !input.Empty(); ++step) {
        // Operation bytes wrap at 11: 21 gives 10, the default branch, and 22 gives 0 again.
        switch (input.Next() % 11) {
        case 0: ApplyAndWriteBack(vector, input, collector); break;
        case 1: replies.ApplyDriveInfo(Solvane::DecodeSolvaneInfoRecord(NextArea(input)), &collector); break;
        case 2: replies.ApplyDriveStatus(Solvane::DecodeSolvaneStatusRecord(NextArea(input)), &collector); break;
        case 3: replies.ApplyDriveVariables(Solvane::DecodeSolvaneVariablesRecord(NextArea(input)), &collector); break;
        case 4: {
            // The sum is an int, so the list can grow to 510 words, more than a single byte could
            // ask for, and can also be empty.
            std::vector<int32_t> words(input.Next() + input.Next());
            for (int32_t& word : words)
                word = input.Next() % 3 == 0 ? 0 : 1;
            replies.ApplyParameterAccessFlags(words, &collector);
            break;
        }
        case 5: Write(vector, NextId(input)); break;
        case 6: Edit(vector, input); break;
        // Rescaling and the speed limits may come before any reply or after several, so they must
        // cope with whatever state the vector is in.
        case 7: Solvane::SolvaneSpeedRescaling(vector).RescaleAllSpeedValues(&collector); break;
        case 8: Solvane::SolvaneSpeedRescaling(vector).ApplyESpeedLimits(&collector); break;
        case 9: vector.Texts().ApplyTemplateTexts(); break;
        default:
            vector.Lists().CreateFromTable(static_cast<uint16_t>(input.Next() % 8), input.Next32(), input.Next() & 1);
        }
        // Checked after every operation, so a failure points to the step that stored the bad
        // double and not to a later one.
        CheckFiniteDoubles(vector);
    }
    return 0;
}
