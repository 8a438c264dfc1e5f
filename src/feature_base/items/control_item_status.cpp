/*
 * Hosts a read-only text control that the document fills with the drive's state. The constructor
 * leaves state_ null when it refuses, and the other methods test that pointer before touching the
 * control. A successful build registers a value listener whose event leads to UpdateState, so
 * first display and later changes take the same path. Layout works from the size and font size
 * recorded at construction, not from the current ones.
 */
#include "feature_base/items/control_item_status.h"

#include "shell/inverter_document.h"
#include "model/document_ids.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/items/control_item_font_rules.h"
#include "zk/restext/error_texts.h"

#include <wx/textctrl.h>

#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemStatus, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;

} // namespace

ControlItemStatus::ControlItemStatus(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                     const wxString& name)
    : ControlItem(attributes, document, parent, id, AttributePosition(attributes, pos), AttributeSize(attributes, size),
                  style, name)
{
    // Both are read before any layout runs; ApplyLayout scales from them, so repeated calls don't
    // compound the scale.
    basePointSize_ = GetFont().GetPointSize();
    initialSize_ = GetSize();
    namespace texts = zkx::texts::application;
    if (document_ == nullptr) {
        SetErrorText(texts::E1007.GetText());
        return;
    }
    SetParameterId(zkx::kDriveStateId);
    if (!document_->Core().Values().HasParameter(zkx::kDriveStateId)) {
        SetErrorText(texts::E1008.Format1(attributes_.GetString(std::wstring(Names::kParamObjId), L"-")));
        return;
    }
    state_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(0, 0), initialSize_,
                            wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE, wxDefaultValidator, "text");
    // The handler is bound before the listener is added, so no state event can arrive without one.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemStatus::OnStateChanged, this, kStateChangedId);
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kStateChangedId, zkx::kDriveStateId);
    // Fills the control at once instead of waiting for the first listener event.
    UpdateState();
    SetOk();
}

void ControlItemStatus::UpdateState()
{
    if (document_ == nullptr || state_ == nullptr || !document_->Core().Values().HasParameter(zkx::kDriveStateId))
        return;
    document_->ShowDeviceState(state_);
}

void ControlItemStatus::ApplyLayout(double scale, int originX, int originY)
{
    const wxSize size = GetSize();
    if (size.x < 1 || size.y < 1)
        return;
    if (attributes_.GetString(std::wstring(Names::kScaling), L"") != panels::kKeepSizeScaling) {
        // Rounds to the nearest pixel: a width of 101 at scale 1.5 gives 151.5 and becomes 152.
        const wxSize scaled(static_cast<int>(std::lround(initialSize_.x * scale)),
                            static_cast<int>(std::lround(initialSize_.y * scale)));
        if (state_ != nullptr) {
            wxFont font = state_->GetFont();
            font.SetPointSize(panels::ScaledPointSize(basePointSize_, attributes_.GetLong(L"fontsize", 0), scale,
                                                      panels::kStatusSmallestFontShare));
            state_->SetFont(font);
            state_->SetSize(scaled);
        }
        SetSize(scaled);
    }
    // Runs for kKeepSizeScaling too: that setting freezes size and font, while the position still
    // follows the scale.
    Place(scale, originX, originY);
}

void ControlItemStatus::OnStateChanged(wxCommandEvent&)
{
    UpdateState();
}
