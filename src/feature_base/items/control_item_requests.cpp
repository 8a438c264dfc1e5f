/*
 * Asks for the values of a list of items in one pass, by cached id where an item has one.
 */
#include "feature_base/items/control_item_requests.h"

#include "model/inverter_document_core.h"
#include "feature_base/items/control_item.h"

void ControlItemRequests::Send(const std::vector<ControlItem*>& items, zkx::InverterDocumentCore& core)
{
    // Only the length is compared: after a swap of items at equal length, Reset is needed, or
    // ids_[i] would belong to another item.
    if (!built_ || ids_.size() != items.size()) {
        ids_.clear();
        ids_.reserve(items.size());
        for (const ControlItem* item : items)
            ids_.push_back(item->PlainRequestId());
        built_ = true;
    }
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == 0)
            items[i]->RequestValue();
        else if (!core.Drive().RequestValue(ids_[i]))
            items[i]->ShowHeldValue();
    }
}
