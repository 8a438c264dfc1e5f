/*
 * Works out the drive's feature bits and sets the document options that depend on them.
 * ComputeFeatureBlock takes the bits from the drive's feature text or, without a usable one,
 * derives them from device type and firmware version; ReadFeatureInfo decodes a second text with
 * the opposite bit order. Parameter writes and dependent updates are handed on to the document.
 */
#include "drives/dravik/document/dravik_family_features.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_default_features.h"
#include "model/parameter_attribute_names.h"

#include <algorithm>
#include <iterator>

namespace dravik {
namespace {

// Only a text of exactly this length counts as a bit list. It fills 64 bytes, which the feature
// block must be able to hold.
constexpr size_t kFeatureTextLength = 512;

// The ZIV layer's device kind for the type text the derivation reads.
uint8_t DeviceKindOf(const std::wstring& type)
{
    if (type == L"MC/PC" || type == L"M" || type == L"???")
        return 1;
    if (type == L"MP")
        return 2;
    if (type == L"MPM")
        return 3;
    if (type == L"MPP")
        return 4;
    // "MC1" and any unknown text: only the bits every drive has.
    return 0;
}

} // namespace

DravikFamilyFeatures::DravikFamilyFeatures(DravikDocumentCore& document) : document_(document)
{
    for (auto& map : tableAccessMaps_)
        map.set();
}

bool DravikFamilyFeatures::MakeFileHeader(zkx::DocumentFileKind kind, zkx::EncodedFileHeader& header) const
{
    header = MakeDravikKindHeader(kind);
    return true;
}

zkx::ParameterError DravikFamilyFeatures::WriteParameterValue(zkx::NativeID id, std::wstring_view key,
                                                              zkx::ListenerHandle handler, int32_t eventId)
{
    return document_.WriteParameterValue(id, key, handler, eventId);
}

void DravikFamilyFeatures::UpdateDependentParameters(zkx::NativeID id)
{
    document_.Dependents().UpdateDependentParameters(id);
}

void DravikFamilyFeatures::SetFeatureOptions()
{
    const bool ready = Document().GetState() == zkx::DocumentState::kReady;
    bool profinetName = false;
    // Module type 21 is enough by itself; any other needs feature bit 7 and must not be the
    // unknown type. When the document is not ready or has no thread, the option is off.
    if (ready && Document().Link().HasComThread()) {
        const uint32_t nameState = Document().Values().GetULong(kModuleTypeId, zkx::kValueKey, 0);
        profinetName = nameState == 21 || (Document().Ids().HasFeatureBit(7) && nameState != kModuleTypeUnknown);
    }
    Document().Values().SetOption(L"FeatureProfiNetName", profinetName);
    // This option and the next follow their feature bit alone, whatever the document's state.
    Document().Values().SetOption(L"FeatureWriteProfiNetName", static_cast<uint8_t>(Document().Ids().HasFeatureBit(7)));
    Document().Values().SetOption(L"FeatureProfiNetNameExtended", static_cast<uint8_t>(Document().Ids().HasFeatureBit(9)));
    Document().Values().SetOption(L"FeatureEthercatFile", ready && IsDeviceDocument() && Document().Values().HasParameter(kLastOutputSelectionId));
}

// A level set here wins over that of the base class, even when it is 0.
int32_t DravikFamilyFeatures::GetRequiredWriteLevel() const
{
    return requiredWriteLevel_ ? *requiredWriteLevel_ : FamilyFeatures::GetRequiredWriteLevel();
}

bool DravikFamilyFeatures::ComputeFeatureBlock()
{
    // The loop below only sets bits, so bits of an earlier drive would survive without this.
    featureBlock_.fill(0);
    const std::wstring text = Document().Values().GetString(kFeatureTextId, zkx::kValueKey, std::wstring());
    if (text.size() == kFeatureTextLength) {
        for (size_t bit = 0; bit < kFeatureTextLength; ++bit) {
            // The first character is bit 0, the lowest of byte 0: a "1" at index 10 sets 0x04 in
            // byte 1. Any other character counts as 0.
            if (text[bit] == L'1')
                featureBlock_[bit / 8] = static_cast<uint8_t>(featureBlock_[bit / 8] | 1u << (bit % 8));
        }
        return true;
    }
    // A text of another length is ignored as a whole, not read in part. The derived bytes must fit
    // into the block, since the copy does not check its size.
    const ZIV::ZivFeatureBlock derived =
        ZIV::DefaultFeatureFlags(DeviceKindOf(Document().Values().GetString(kDeviceTypeTextId, zkx::kValueKey, std::wstring())),
                                 Document().Device().GetFirmwareVersion());
    std::copy(std::begin(derived.bytes), std::end(derived.bytes), featureBlock_.begin());
    return true;
}

bool DravikFamilyFeatures::ReadFeatureInfo()
{
    const std::wstring text = Document().Values().GetString(kFeatureInfoId, zkx::kValueKey, std::wstring());
    // Filled apart and stored only at the end, so a false return leaves the former feature info in
    // place.
    zkx::FeatureInfo info;
    size_t bit = 0;
    // Read from the end, so the last character is bit 0: "0011" sets bits 0 and 1. An empty text
    // passes.
    for (auto c = text.rbegin(); c != text.rend(); ++c, ++bit) {
        if (*c != L'0' && *c != L'1')
            return false;
        // Characters beyond the capacity are not stored, yet they are still checked, and a wrong
        // one rejects the text.
        if (bit < info.bits.size())
            info.bits[bit] = *c == L'1';
    }
    info.number = Document().Values().GetULong(kFeatureInfoId, zkx::ParameterAttributeNames::kValue2, 0);
    featureInfo_ = info;
    return true;
}

} // namespace dravik
