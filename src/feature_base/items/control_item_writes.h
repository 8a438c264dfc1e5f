#pragma once

// How the switch items write a parameter and report what went wrong.

#include "model/inverter_document_core.h"
#include "zk/value/variant_value.h"

#include <string_view>

class ControlItem;
namespace panels {
class OneErrorBox;
}

struct ItemWrite {
    zkx::ParameterError error = 0;
    // The document may ask the user before it writes, and the item's page
    // may be rebuilt meanwhile: a gone item must not be touched.
    bool itemGone = false;
};

// Writes the item's parameter through its document; the drive's answer
// comes to the item as receiptId (none for -1). Nothing without document.
ItemWrite WriteFromItem(ControlItem& item, std::wstring_view key, const zk::VariantValue& value, bool send,
                        int receiptId);

// The parameter's error text in the program's error box with the item as
// parent. With a gate, an error that comes while the gate's box is open is
// not shown, so errors of one item type arriving together give one box.
void ShowItemWriteError(ControlItem& item, zkx::ParameterError error, panels::OneErrorBox* gate = nullptr);
