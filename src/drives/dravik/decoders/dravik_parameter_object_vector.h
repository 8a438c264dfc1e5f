#pragma once

#include "drives/dravik/decoders/dravik_vector_lists.h"
#include "drives/dravik/decoders/dravik_vector_texts.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_records.h"
#include "model/inverter_parameter_object_vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dravik {

using zkx::NativeID;
using zkx::ParameterObjectObserver;

// The reply bytes a decoder reads: only these, never past their end.
using ReplyBytes = std::span<const uint8_t>;

// A Dravik vector holds the parameters of a drive on the ZIV link.
class DravikVectorKind final : public zkx::ParameterVectorKind {
public:
    bool IsZivVector() const override { return true; }
};

// The parameters and values of one Dravik document: the only place where the
// drive's records and value replies become properties and back. Decoders
// answer false, changing nothing, for an id outside their group or a reply
// shorter than their layout. GUI thread only.
class DravikParameterObjectVector : public zkx::InverterParameterObjectVector {
public:
    DravikParameterObjectVector() : InverterParameterObjectVector({&familyKind_, &familyTexts_, &familyLists_}) {}

    // The moved objects get their derived properties again.
    void TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids) override;

    // Records of tables 9 and 90; the text language parameter with another default
    // name changes the drive language and re-applies the template texts.
    bool ApplyParameterRecord(const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);
    bool ApplyMmiRecord(const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);
    // False with a cleared record for an id outside group 2 (14).
    bool BuildZivParameterRecord(NativeID id, ZIV::ZivParameterRecord& record) const;
    bool BuildZivMmiRecord(NativeID id, ZIV::ZivParameterRecord& record) const;

    // Value replies, one decoder per group.
    bool ApplyDigitalInputs(ReplyBytes data, const ZIV::ZivFeatureBlock& features, ZIV::ApplBoardType board,
                            ParameterObjectObserver* observer);
    bool ApplyOperatingData(ReplyBytes data, int form, ParameterObjectObserver* observer);
    bool ApplyIdentification(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyDigitalOutputs(ReplyBytes data, const ZIV::ZivFeatureBlock& features, ZIV::ApplBoardType board,
                             ParameterObjectObserver* observer);
    bool ApplyAnalogValues(ReplyBytes data, int form, ZIV::ApplBoardType board, ParameterObjectObserver* observer);
    bool ApplyVoltages(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyErrorChronologyEntry(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyVersions(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyErrorCounters(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplySafeTorqueOff(ReplyBytes data, ZIV::ApplBoardType board, ParameterObjectObserver* observer);
    bool ApplyLutHeader(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyLutData(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyTable40Values(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyPulseMap(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyUtilisationRecord(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyTable203Record(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyCompareValues(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);

    // "value", then "timestamp", then OnChanged even for an unchanged value.
    bool ApplyUnsignedValue(NativeID id, uint32_t value, ParameterObjectObserver* observer);
    bool ApplySignedValue(NativeID id, int32_t value, ParameterObjectObserver* observer);
    bool ApplyFloatValue(NativeID id, double value, ParameterObjectObserver* observer);
    // Sets "unscaled_value" and, with a slope, "value"; true when the id
    // drives a second value (the analog inputs' raw floats) and it was set.
    bool ApplyScaledValue(double raw, NativeID id, ParameterObjectObserver* observer);

    // The stimulation command's override mask, 24-byte input block and
    // 12-byte output block.
    void BuildIoStimulation(uint32_t& mask, uint8_t (&inputs)[24], uint8_t (&outputs)[12]) const;
    std::wstring GetEtherCatDataTypeText(NativeID id, const std::wstring& defaultText) const;

private:
    void SetRecordHeader(NativeID id, const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);
    void BuildRecordHeader(NativeID id, ZIV::ZivParameterRecord& record) const;
    // "pwl_wr" 2 on a value object the drive lets level 2 write.
    void SetValueWriteLevel(NativeID id, ParameterObjectObserver* observer);
    void SetULongValueCreated(NativeID id, uint32_t value, ParameterObjectObserver* observer);
    void SetDoubleValueCreated(NativeID id, double value, ParameterObjectObserver* observer);

    DravikVectorKind familyKind_;
    DravikVectorTexts familyTexts_{*this};
    DravikVectorLists familyLists_{*this};
};

// The analog stimulation as the drive takes it: 5 x (v - hi) / (lo - hi),
// hi and lo 10 and -10, or 20 and -20 for type 2.
float ConvertAnalogStimulation(int32_t type, float value);

} // namespace dravik
