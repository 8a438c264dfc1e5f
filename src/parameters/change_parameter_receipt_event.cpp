/*
 * Defines the event type and builds the event with its own copy of the key, so a queued clone does
 * not depend on the caller's string.
 */
#include "parameters/change_parameter_receipt_event.h"

wxDEFINE_EVENT(zkEVT_CHANGE_PARAMETER_RECEIPT, ChangeParameterReceiptEvent);

ChangeParameterReceiptEvent::ChangeParameterReceiptEvent(int32_t error, zkx::NativeID id, const std::wstring& key)
    : wxCommandEvent(zkEVT_CHANGE_PARAMETER_RECEIPT, 0)
    , error_(error)
    , id_(id)
    , key_(key)
{
}
