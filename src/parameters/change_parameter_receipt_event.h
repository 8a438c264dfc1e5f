#pragma once

// What a grid posts itself when the document refused an edited value: the
// error, the parameter and the edited property. Shown from the event queue,
// after the toolkit has finished the edit.

#include "model/native_id.h"

#include <wx/event.h>

#include <cstdint>
#include <string>

class ChangeParameterReceiptEvent : public wxCommandEvent {
public:
    ChangeParameterReceiptEvent(int32_t error, zkx::NativeID id, const std::wstring& key);
    wxEvent* Clone() const override { return new ChangeParameterReceiptEvent(*this); }

    int32_t GetError() const { return error_; }
    zkx::NativeID GetParameterId() const { return id_; }
    const std::wstring& GetKey() const { return key_; }

private:
    int32_t error_;
    zkx::NativeID id_;
    std::wstring key_;
};

wxDECLARE_EVENT(zkEVT_CHANGE_PARAMETER_RECEIPT, ChangeParameterReceiptEvent);
