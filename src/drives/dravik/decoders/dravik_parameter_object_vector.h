#pragma once

#include "drives/dravik/decoders/dravik_vector_lists.h"
#include "drives/dravik/decoders/dravik_vector_texts.h"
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

// The parameters and values of one Dravik document. The drive's records and
// value replies become its properties, and back, through the decoders and
// builders given the vector (dravik_parameter_records.h, the decoder
// headers beside it). GUI thread only.
class DravikParameterObjectVector : public zkx::InverterParameterObjectVector {
public:
    DravikParameterObjectVector() : InverterParameterObjectVector({&familyKind_, &familyTexts_, &familyLists_}) {}

    // The moved objects get their derived properties again.
    void TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids) override;

private:
    DravikVectorKind familyKind_;
    DravikVectorTexts familyTexts_{*this};
    DravikVectorLists familyLists_{*this};
};

} // namespace dravik
