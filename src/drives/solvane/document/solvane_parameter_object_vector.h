#pragma once

#include "drives/solvane/document/solvane_vector_rules.h"
#include "drives/solvane/link/solvane_records.h"
#include "model/inverter_parameter_object_vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Solvane {

using zkx::NativeID;
using zkx::ParameterObjectObserver;

// The parameters and values of one Solvane document: the only place where
// the drive's records become properties, and where a parameter becomes the
// 16-bit word written to the drive. Rules that depend on single parameter
// numbers (packed fields, times, serial numbers, error history, speed
// scaling) differ between the two variants, so the variant is set before the
// first reply. Every apply operation tells the observer (the document's
// collector) what it changed, besides an explicit OnChanged(id, nullptr) for
// values whose every reply counts. GUI thread only.
class SolvaneParameterObjectVector : public zkx::InverterParameterObjectVector {
public:
    SolvaneParameterObjectVector() : InverterParameterObjectVector({&familyKind_, &familyTexts_, &familyLists_}) {}

    // 0 the standard variant, any other value the E variant.
    void SetVariant(uint8_t variant) { variant_ = variant; }
    uint8_t GetVariant() const { return variant_; }

    // The replies; each answers true.
    bool ApplyDriveInfo(const SolvaneInfoRecord& record, ParameterObjectObserver* observer);
    bool ApplyDriveStatus(const SolvaneStatusRecord& record, ParameterObjectObserver* observer);
    bool ApplyDriveVariables(const SolvaneVariablesRecord& record, ParameterObjectObserver* observer);
    // A parameter or actual value: the variant's own rule for the id, else
    // the generic conversion.
    bool ApplyValueRecord(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    // One word per position of the drive's parameter list; a non-zero word
    // raises the parameter's access levels.
    bool ApplyParameterAccessFlags(std::span<const int32_t> words, ParameterObjectObserver* observer);
    void SetAccessLevels(NativeID id, ParameterObjectObserver* observer, bool raised);

    // The word to write for a parameter. False, with raw 0, for an id outside
    // group 2, a value that is not a finite number or whose word does not fit
    // 16 bits (-32768 to 65535), a packed parameter with a field that has no
    // value, and a field of a parameter that is not packed; the caller then
    // sends nothing.
    bool GetRawValue(NativeID id, uint16_t& raw) const;

    // The variant's rules by parameter number; true when they handled the id.
    bool ApplyStandardSpecialValue(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    bool ApplyESpecialValue(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    // The standard variant's packed parameters from their fields; false for
    // any other id or a field without a value.
    bool PackStandardParameter(NativeID id, uint16_t& raw) const;

    // Speed values show in Hz or min⁻¹, scaled by factors that other
    // parameters set.
    bool IsSpeedValueId(NativeID id) const;
    double GetBaseSpeedScale() const;
    double GetSpeedScale() const;
    void RescaleSpeedValue(NativeID id, ParameterObjectObserver* observer);
    void RescaleAllSpeedValues(ParameterObjectObserver* observer);
    // E variant only: the speed limits follow the maximum speed.
    void ApplyESpeedLimits(ParameterObjectObserver* observer);

private:
    // The conversion of a value record without a rule of its own.
    void StoreValueRecord(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    // Either variant's rules that both share.
    bool ApplySharedSpecialValue(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    void StorePackedFields(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    void StoreTimeText(NativeID id, const std::wstring& text, ParameterObjectObserver* observer);
    void StoreErrorHistory(const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    void StoreErrorHistoryTime(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    void StoreFourWords(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    void StoreSerialNumber(NativeID id, const SolvaneValueRecord& record, ParameterObjectObserver* observer);
    // The first record under id + 1000, the second under id + 2000.
    void StorePair(NativeID id, const SolvaneValueRecord& first, const SolvaneValueRecord& second,
                   ParameterObjectObserver* observer);
    // "value" or a limit in the kind given, whatever kind it had.
    void ReplaceNumber(NativeID id, std::wstring_view key, const zk::VariantValue& number,
                        ParameterObjectObserver* observer);
    // The word of one parameter or packed field.
    bool GetPlainRawValue(NativeID id, uint16_t& raw) const;

    uint8_t variant_ = 0;
    SolvaneVectorKind familyKind_{*this};
    SolvaneVectorTexts familyTexts_{*this};
    SolvaneVectorLists familyLists_{*this};
};

} // namespace Solvane
