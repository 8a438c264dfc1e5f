#pragma once

#include "model/native_id.h"

#include <vector>

class ControlItem;
namespace zkx {
class InverterDocumentCore;
}

// What a refresh tick asks of a list of control items, kept flat: the items
// that read one value have their ids asked of the document straight from this
// list, so a refresh of a thousand rows does not walk a thousand windows.
// Reset it when items are added or follow another document.
class ControlItemRequests {
public:
    void Reset() { built_ = false; }
    // Asks every item of the list it was built from; a list of another
    // length is taken as changed.
    void Send(const std::vector<ControlItem*>& items, zkx::InverterDocumentCore& core);

private:
    // Per item, in the items' order: its plain id, or 0 where the item asks itself.
    std::vector<zkx::NativeID> ids_;
    bool built_ = false;
};
