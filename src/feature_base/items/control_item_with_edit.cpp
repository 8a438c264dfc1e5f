/*
 * Shows a parameter in an edit field whose class depends on the kind of value, with an optional
 * manual override box. UpdateFromDocument brings caption, unit, limits, value and look from the
 * document; it runs after construction, on each change notification and when the freshness timer
 * fires. OnValueEntered takes confirmed entries the other way, turning IPv4 text into a number
 * before the write. The field's class is fixed at construction, and GetValue and SetValue find it
 * again by dynamic_cast.
 */
#include "feature_base/items/control_item_with_edit.h"

#include "shell/inverter_document.h"
#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"
#include "panels/model/value_items/value_freshness.h"
#include "zk/platform/clock.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/int32_with_unit_ctrl.h"

#include <wx/weakref.h>

#include <algorithm>
#include <limits>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemWithEdit, ControlItem);

namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr std::wstring_view kIPv4 = L"ipv4";

// The parent window owns the returned field, as is usual for wxWidgets children. Any kind without
// a return of its own in the switch ends in the plain text field.
zkx::TextWithUnitCtrl* MakeEditField(wxWindow* parent, panels::ValueEditorKind kind)
{
    switch (kind) {
    case panels::ValueEditorKind::kDouble: {
        zk::PropertyMap properties;
        properties.SetDouble(L"epsilon_rel", 1.1920928955078125e-07);
        properties.SetDouble(L"epsilon_abs", 1.1754943508222875e-38);
        return new zkx::DoubleWithUnitCtrl(parent, ControlItemValueRow::kValueControlId, wxString(), wxString(),
                                           properties, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, "text");
    }
    case panels::ValueEditorKind::kInteger:
        return new zkx::Int32WithUnitCtrl(parent, zkx::Int32WithUnitCtrl::kId, wxString(), wxString(),
                                          zk::PropertyMap(), wxDefaultPosition, wxDefaultSize, 0, "text");
    case panels::ValueEditorKind::kText:
        break;
    }
    return new zkx::TextWithUnitCtrl(parent, ControlItemValueRow::kValueControlId, wxString(), wxString(),
                                     zk::PropertyMap(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, "text");
}

} // namespace

// The timer is constructed with this item as its owner, so its events arrive at the wxEVT_TIMER
// handler bound below.
ControlItemWithEdit::ControlItemWithEdit(const zk::PropertyMap& attributes, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name)
    : ControlItemValueRow(attributes, document, parent, id, pos, size, style, name, false, L""), freshness_(this)
{
    bool manual = false;
    if (document_ != nullptr && HasParameter()) {
        const zkx::InverterDocumentCore& core = document_->Core();
        // The box is made only if the document has this property for the parameter, whatever its
        // value is.
        manual = core.Values().HasProperty(GetParameterId(), names::kManualOverride);
        kind_ = panels::ChooseValueEditor(core, GetParameterId(), GetDisplayedProperty());
        // The unit marks an address. The flag is read once here, and later unit changes don't
        // alter how the field converts its text.
        ipv4_ = core.Values().GetString(GetParameterId(), zkx::kUnitKey, L"") == kIPv4;
    }
    zkx::CheckBox* box = nullptr;
    if (manual) {
        box = new zkx::CheckBox(this, kManualOverrideId, wxString());
        box->SetToolTip(zkx::texts::application::HelpToolManOverride.GetText());
    }
    field_ = MakeEditField(this, kind_);
    if (IsReadOnlyRow())
        field_->SetReadOnly();
    if (!BuildRow(field_, box, false))
        return;
    Bind(zkxEVT_TEXTWITHUNIT_CHANGED, &ControlItemWithEdit::OnValueEntered, this, kValueControlId);
    Bind(zkxEVT_TEXTWITHUNIT_ENTER, &ControlItemWithEdit::OnValueEntered, this, kValueControlId);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // Passing true rereads the document after any refused write; otherwise the box would
            // keep a tick that the document didn't accept.
            if (checkBox_ != nullptr)
                WriteAndReport(names::kManualOverride, checkBox_->GetValue(), kWriteResultId, true);
        },
        kManualOverrideId);
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kValueChangedId);
    ReportReceipts(kWriteResultId);
    // A value grows old without any notification, so the timer has to repeat the update for the
    // grey look to appear.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateFromDocument(); });
    if (document_ != nullptr && GetParameterId() != 0) {
        Listen();
        UpdateFromDocument();
    }
    // A row without a document or parameter also counts as OK; it just stays unfilled and
    // unregistered.
    SetOk();
}

ControlItemWithEdit::~ControlItemWithEdit()
{
    // A tick calls UpdateFromDocument, so the timer is stopped while the item is still whole.
    freshness_.Stop();
}

zk::VariantValue ControlItemWithEdit::GetValue() const
{
    if (field_ == nullptr)
        return {};
    if (const auto* number = dynamic_cast<const zkx::DoubleWithUnitCtrl*>(field_))
        return zk::VariantValue(number->GetValue());
    if (const auto* integer = dynamic_cast<const zkx::Int32WithUnitCtrl*>(field_))
        return zk::VariantValue(integer->GetValue());
    // An address comes back as the text shown, which is why OnValueEntered has to parse it.
    return zk::VariantValue(field_->GetLabel().ToStdWstring());
}

void ControlItemWithEdit::SetValue(const zk::VariantValue& value)
{
    if (field_ == nullptr)
        return;
    if (auto* number = dynamic_cast<zkx::DoubleWithUnitCtrl*>(field_)) {
        // A value that can't be read as a number becomes NaN rather than a believable 0. The
        // integer field has no such marker and falls back to 0.
        number->SetValue(value.ToDouble(std::numeric_limits<double>::quiet_NaN()));
        return;
    }
    if (auto* integer = dynamic_cast<zkx::Int32WithUnitCtrl*>(field_)) {
        integer->SetValue(value.ToInt32(0));
        return;
    }
    if (document_ == nullptr)
        return;
    // The document holds the address as a number, so it is formatted here; OnValueEntered does the
    // reverse.
    if (ipv4_)
        field_->SetLabel(zkx::FormatIPv4(value.ToDouble(std::numeric_limits<double>::quiet_NaN())));
    else
        field_->SetLabel(value.ToString(L""));
}

wxString ControlItemWithEdit::GetValueText() const
{
    if (field_ == nullptr)
        return {};
    const wxString unit = field_->GetUnit();
    // A label "50" with the unit "Hz" gives "50 Hz"; without a unit no trailing space is added.
    return unit.empty() ? field_->GetLabel() : field_->GetLabel() + " " + unit;
}

void ControlItemWithEdit::UpdateFromDocument()
{
    if (document_ == nullptr || field_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetParameterId();
    ShowCaption();
    field_->SetUnit(core.Values().GetDisplayUnit(id, GetDisplayedProperty()));
    // Unit and properties are set before the value, so the field takes the value with its current
    // settings in place.
    field_->SetProperties(panels::EditControlProperties(core, id), zk::PropertySetMode::kCreateOrStore);
    SetValue(core.Values().GetValue(id, GetDisplayedProperty(), zk::VariantValue(0.0)));
    const panels::ValueLookChoice look = panels::ChooseValueLook(core, id, GetDisplayedProperty(), true,
                                                                 panels::TimestampNowMs(zk::SystemClock()));
    ApplyLook(field_, look.look);
    // The one-shot timer is set again by each update that still needs a recheck. The cap of
    // 1073741824 ms, about 12 days, keeps the cast to int in range; a longer wait merely wakes
    // early and is worked out anew. A recheck due in 1500 ms starts the timer with 1500.
    if (look.recheckInMs)
        freshness_.StartOnce(static_cast<int>(std::min<uint64_t>(*look.recheckInMs, 1u << 30)));
    if (checkBox_ != nullptr)
        checkBox_->SetValue(core.Values().GetBool(id, names::kManualOverride, false));
    ApplyTip(field_);
}

void ControlItemWithEdit::OnValueEntered(wxCommandEvent& event)
{
    // Enter on the field moves on; only a value the user confirmed is sent.
    if (document_ == nullptr || event.GetInt() != 1)
        return;
    zk::VariantValue value = GetValue();
    if (ipv4_) {
        const std::optional<double> address = panels::ParseEnteredIPv4(value.ToString(L""));
        // Text that is no address never reaches the document. It is reported as error 1, like a
        // value the document refuses, and the held address is shown again, provided the item
        // outlives the error box.
        if (!address) {
            wxWeakRef<ControlItemWithEdit> self(this);
            ShowWriteError(1);
            if (self)
                UpdateFromDocument();
            return;
        }
        value = zk::VariantValue(*address);
    }
    WriteAndReport(GetDisplayedProperty(), value, kWriteResultId, false);
}
