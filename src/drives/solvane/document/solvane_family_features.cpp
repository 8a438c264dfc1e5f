/*
 * Passes an edited value on to the document's own helpers: one sends it to the drive, the other
 * updates the parameters that depend on it. Nothing is decided here.
 */
#include "drives/solvane/document/solvane_family_features.h"

#include "drives/solvane/document/solvane_document_core.h"

namespace Solvane {

zkx::ParameterError SolvaneFamilyFeatures::WriteParameterValue(zkx::NativeID id, std::wstring_view key,
                                                               zkx::ListenerHandle handler, int32_t eventId)
{
    return document_.Writes().WriteParameterValue(id, key, handler, eventId);
}

void SolvaneFamilyFeatures::UpdateDependentParameters(zkx::NativeID id)
{
    document_.Dependents().UpdateDependentParameters(id);
}

} // namespace Solvane
