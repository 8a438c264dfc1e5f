/*
 * Carries a switch item's write to its document and shows the error text, keeping in mind that the
 * item can disappear during the write.
 */
#include "feature_base/items/control_item_writes.h"

#include "shell/inverter_document.h"
#include "feature_base/items/control_item.h"
#include "panels/model/value_items/switch_item_rules.h"
#include "zk/app/app_services.h"

#include <wx/weakref.h>

ItemWrite WriteFromItem(ControlItem& item, std::wstring_view key, const zk::VariantValue& value, bool send,
                        int receiptId)
{
    InverterDocument* document = item.GetDocument();
    if (document == nullptr)
        return {};
    // Taken before the write, since afterwards the reference to the item may no longer be valid.
    wxWeakRef<ControlItem> self(&item);
    zkx::ListenerHandle handler = receiptId < 0 ? nullptr : static_cast<wxEvtHandler*>(&item);
    const zkx::ParameterError error =
        document->Core().Editing().SetParameterValue(item.GetParameterId(), key, value, send, handler, receiptId);
    return {error, !self};
}

void ShowItemWriteError(ControlItem& item, zkx::ParameterError error, panels::OneErrorBox* gate)
{
    InverterDocument* document = item.GetDocument();
    if (document == nullptr || error == 0)
        return;
    // The gate is closed again only by the call that opened it; a refused call returns here and
    // leaves it open.
    if (gate != nullptr && !gate->TryOpen())
        return;
    zk::ShowMessageBox(static_cast<wxWindow*>(&item), document->Core().Values().FormatParameterError(error, item.GetParameterId()),
                       nullptr, zk::message_style::kError);
    if (gate != nullptr)
        gate->Close();
}
