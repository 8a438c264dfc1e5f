/*
 * Stores the values of another parameter set beside the document's own, as two compare properties
 * on a parameter, and tells the value listeners. Only ids in the parameter group take part, both
 * when storing and when removing.
 */
#include "model/document_comparison.h"

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"

namespace zkx {

namespace compare_names = zkx::ParameterAttributeNames;

bool DocumentComparison::HasCompareValues() const
{
    const InverterParameterObjectVector* parameters = document_.GetParameters();
    return parameters && parameters->Groups().HasCompareValues();
}

void DocumentComparison::RemoveCompareValues()
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    // A document without parameters ends the loop at once, so removing is then a no-op.
    for (int i = 0; parameters && i < parameters->GetCount(); ++i) {
        const NativeID id = parameters->GetIdAt(i);
        if (NativeIdGroup(id) != kParameterGroup)
            continue;
        parameters->RemoveProperty(id, compare_names::kCompareValue);
        parameters->RemoveProperty(id, compare_names::kCompareValue2);
    }
}

void DocumentComparison::ClearCompareValues()
{
    RemoveCompareValues();
    document_.Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
}

void DocumentComparison::SetCompareValues(const ParameterObjectVector& other)
{
    // Without this, a parameter missing from other would keep its value from an earlier
    // comparison. Listeners are notified here and again at the end.
    ClearCompareValues();
    InverterParameterObjectVector* parameters = document_.GetParameters();
    for (int i = 0; parameters && i < other.GetCount(); ++i) {
        const NativeID id = other.GetIdAt(i);
        if (NativeIdGroup(id) != kParameterGroup)
            continue;
        // The mode has to allow creation, since the clearing above has just removed these
        // properties.
        parameters->SetProperty(id, compare_names::kCompareValue, other.GetValue(id, zkx::kValueKey, {}),
                                zk::PropertySetMode::kCreateOrStore, nullptr);
        parameters->SetProperty(id, compare_names::kCompareValue2, other.GetValue(id, compare_names::kValue2, {}),
                                zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // Sent after the loop, so listeners are not called with only part of the values stored.
    document_.Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
}

} // namespace zkx
