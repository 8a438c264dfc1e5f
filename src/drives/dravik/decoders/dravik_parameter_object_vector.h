#pragma once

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

// The parameters and values of one Dravik document. The drive's records and
// value replies become its properties, and back, through the decoders and
// builders given the vector (dravik_parameter_records.h, the decoder
// headers beside it). GUI thread only.
class DravikParameterObjectVector : public zkx::InverterParameterObjectVector {
public:
    DravikParameterObjectVector() = default;

    // The moved objects get their derived properties again.
    void TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids) override;
    void UpdateInfoTexts(ParameterObjectObserver* observer) override;
    // Groups 2 and 14 only: the label in the current language and, for
    // parameters, filter group, "dravik_id", help text and group names.
    void UpdateDerivedProperties(NativeID id) override;
    // Groups 2 and 14; false for an index of 1024 or more or a present object.
    NativeID TableRecordId(uint16_t group, uint32_t index) const override;
    bool CreateFromTable(uint16_t group, uint32_t index, bool markModified) override;
    void CheckLabels(std::vector<std::wstring>& lines) override;
    void ApplyTemplateTexts() override;
    bool IsZivVector() const override { return true; }

protected:
    // The operating-hour counters become "h:m:s" texts; a group-2 object's
    // "value_def" becomes "value_2" unless it has one.
    void RepairReadList() override;
};

} // namespace dravik
