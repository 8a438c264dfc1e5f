/*
 * Builds and runs the row that shows one parameter: number, caption, optional data-set mark and a
 * value control supplied by the subclass. The constructor reads the attributes and the document,
 * then the subclass creates its control and calls BuildRow, Listen and UpdateFromDocument in that
 * order. Document changes come back as command events that refresh the row, while confirmed input
 * goes out through WriteAndReport. The pointers document_, marker_ and valueControl_ may be null,
 * and the methods use that to tell which parts exist.
 */
#include "feature_base/items/control_item_value_row.h"

#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_writes.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "feature_base/pictures/picture_files.h"
#include "zk/app/software_errors.h"
#include "zk/restext/message_texts.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/text_with_unit_ctrl.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>
#include <initializer_list>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemValueRow, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace names = zkx::ParameterAttributeNames;
namespace app_texts = zkx::texts::application;

// This border surrounds the parts in the sizer and also enters the sums in FitValueWidth and
// LeastLayoutSize, so a change here moves all of them together.
constexpr int kRowBorder = 5;
constexpr std::wstring_view kPaneLayout = L"left";

// Every mark other than kSecond gets the picture of data set 1, even kNone. Callers therefore make
// sure first that there is a mark.
const wxString& MarkPicturePath(panels::DataSetMark mark, bool active)
{
    return mark == panels::DataSetMark::kSecond ? GetDataSet2ImagePath(active) : GetDataSet1ImagePath(active);
}

} // namespace

// Collects what the row shows before any layout exists. For an unknown parameter number_ stays
// empty, and so it does for a known one outside kParameterGroup when groupTwoNumberOnly is set;
// numberDefault is what the lookup falls back on otherwise.
ControlItemValueRow::ControlItemValueRow(const zk::PropertyMap& attributes, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name, bool groupTwoNumberOnly,
                                         const std::wstring& numberDefault)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    layout_ = attributes_.GetStringStrict(Names::kLayout, std::wstring(kPaneLayout));
    readOnly_ = attributes_.IsTrue(Names::kReadOnly);
    displayedProperty_ = attributes_.GetStringStrict(Names::kDisplayedProperty, std::wstring(zkx::kValueKey));
    const zkx::NativeID parameter = GetParameterId();
    wxString caption;
    if (document_ != nullptr) {
        const zkx::InverterDocumentCore& core = document_->Core();
        // This is the baseline that OnDataSetChanged compares with to skip notifications that
        // change nothing.
        activeDataSet_ = core.Values().GetActiveDataSet();
        // Id 0 means that the item names no parameter. PlainRequestId later relies on this flag to
        // ask for known parameters alone.
        knownParameter_ = parameter != 0 && core.Values().HasParameter(parameter);
        if (knownParameter_) {
            caption = core.Values().GetLabel(parameter);
            if (!groupTwoNumberOnly || zkx::NativeIdGroup(parameter) == zkx::kParameterGroup)
                number_ = core.Values().GetString(parameter, names::kDravikId, numberDefault);
            mark_ = panels::ChooseDataSetMark(core, parameter, displayedProperty_);
        }
    }
    // The document's label is the fallback for the "label" attribute.
    caption_ = attributes_.GetStringStrict(Names::kLabel, caption.ToStdWstring());
    // Both texts are created here as children of the row, but they get their place, or are hidden,
    // in BuildRow.
    numberText_ = new wxStaticText(this, wxID_ANY, number_, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                   "staticText");
    captionText_ = new wxStaticText(this, wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

// Must run before Listen, because it decides whether marker_ exists. On false the row has no
// sizer, and the subclass constructors return before binding anything or calling SetOk.
bool ControlItemValueRow::BuildRow(wxWindow* valueControl, zkx::CheckBox* checkBox, bool expandInPane)
{
    valueControl_ = valueControl;
    checkBox_ = checkBox;
    if (readOnly_)
        valueControl->SetBackgroundColour(GetReadOnlyBackgroundColour());
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int numberWidth = GetNumberWidth();
    const int sides = wxLEFT | wxTOP | wxBOTTOM;
    if (layout_ == panels::kSideBarLayout) {
        if (checkBox != nullptr) {
            // The box stands centred where the number would be.
            const int boxWidth = checkBox->GetClientSize().x;
            // The spacers and the box together fill the number column, so captions line up with
            // those of rows that show a number. With a number width of 60 and a box of 15, 22 goes
            // before and 60 - 15 - 22 = 23 after. A box wider than the column gives negative
            // results and gets no spacers.
            const int before = (numberWidth - boxWidth) / 2;
            if (before > 0)
                sizer->AddSpacer(before);
            sizer->Add(checkBox, 0, wxALIGN_CENTER_VERTICAL | sides, kRowBorder);
            if (numberWidth - boxWidth - before > 0)
                sizer->AddSpacer(numberWidth - boxWidth - before);
            numberText_->Hide();
        } else {
            sizer->Add(numberText_, 0, wxALIGN_CENTER_VERTICAL | sides, kRowBorder);
            // The fixed minimum width makes captions start at the same place whatever the length
            // of the number.
            sizer->SetItemMinSize(numberText_, numberWidth, -1);
        }
        sizer->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, kRowBorder);
        if (mark_ != panels::DataSetMark::kNone) {
            markActive_ = panels::IsDataSetMarkActive(mark_, activeDataSet_);
            const PictureFile& picture = LoadPictureFile(MarkPicturePath(mark_, markActive_).ToStdWstring());
            // If the picture can't be loaded, marker_ stays null, and Listen, OnDataSetChanged and
            // GetMarkPicture then treat the row as having no mark.
            if (picture.status_ == PictureStatus::kOk) {
                marker_ = new wxStaticBitmap(this, wxID_ANY, picture.bitmap_, wxDefaultPosition, wxDefaultSize, 0,
                                             "staticBitmap");
                marker_->SetToolTip(mark_ == panels::DataSetMark::kSecond ? app_texts::DataSet2.GetText()
                                                                          : app_texts::DataSet1.GetText());
                sizer->Add(marker_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kRowBorder);
            }
        }
        sizer->Add(valueControl, 0, wxALIGN_CENTER_VERTICAL | wxALL, kRowBorder);
        // This is the starting width; FitValueWidth may raise it later for a long text.
        sizer->SetItemMinSize(valueControl, GetTextWidth() + 10, valueControl->GetBestSize().y);
    } else if (layout_ == kPaneLayout) {
        if (checkBox != nullptr)
            sizer->Add(checkBox, 0, wxALIGN_CENTER_VERTICAL | sides, kRowBorder);
        if (!number_.empty())
            sizer->Add(numberText_, 0, wxALIGN_CENTER_VERTICAL | sides, kRowBorder);
        else
            numberText_->Hide();
        sizer->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, kRowBorder);
        const int placement = expandInPane ? static_cast<int>(wxEXPAND) : static_cast<int>(wxALIGN_CENTER_VERTICAL);
        sizer->Add(valueControl, 0, placement | wxALL, kRowBorder);
    } else {
        // The sizer belongs to the window only after SetSizer, so this early exit has to delete it
        // itself.
        delete sizer;
        zk::ReportUnexpectedCase(0, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return false;
    }
    SetSizer(sizer);
    // In wxWidgets mouse events don't travel from a child window to its parent, so each of these
    // parts is watched separately.
    WatchForDrag(captionText_);
    WatchForDrag(numberText_);
    WatchForDrag(valueControl);
    sizer->SetSizeHints(this);
    Layout();
    return true;
}

// The row is registered twice under kValueChangedId, once for its parameter and once for the link
// state, so one handler in the subclass serves both.
void ControlItemValueRow::Listen()
{
    if (document_ == nullptr || GetParameterId() == 0)
        return;
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, GetParameterId());
    // The values turn grey while the drive's link is down.
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId,
                                       zkx::document_notification::kCommunicationState);
    // The active data set matters to the mark alone, so a row without a marker doesn't listen for
    // it.
    if (marker_ != nullptr) {
        Bind(wxEVT_COMMAND_ENTER, &ControlItemValueRow::OnDataSetChanged, this, kDataSetChangedId);
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kDataSetChangedId,
                                           zkx::kActiveDataSetId);
    }
}

// Needs a document; UpdateFromDocument checks for one before calling. From then on caption_ holds
// the document's label, which DoGetBestSize measures. The window is touched only when the text
// differs, which saves a needless repaint.
void ControlItemValueRow::ShowCaption()
{
    const wxString caption = document_->Core().Values().GetLabel(GetParameterId());
    caption_ = caption;
    if (captionText_->GetLabel() != caption)
        captionText_->SetLabel(caption);
}

// Each case sets both font and colour, so nothing of the previous look remains. look_ is kept
// because ShowsStaleValue answers from it.
void ControlItemValueRow::ApplyLook(wxWindow* control, panels::ValueLook look)
{
    look_ = look;
    switch (look) {
    case panels::ValueLook::kModifiedDevice:
        control->SetFont(GetModifiedFont());
        control->SetForegroundColour(GetModifiedTextColour());
        break;
    case panels::ValueLook::kModifiedFile:
        control->SetFont(GetModifiedFileFont());
        control->SetForegroundColour(GetModifiedFileTextColour());
        break;
    case panels::ValueLook::kStale:
        control->SetFont(GetNormalFont());
        control->SetForegroundColour(GetStaleValueTextColour());
        break;
    case panels::ValueLook::kNormal:
        control->SetFont(GetNormalFont());
        control->SetForegroundColour(GetTextColour());
        break;
    }
    control->Refresh();
}

// The tip goes on the row and on its parts, since the pointer is usually over a child window. An
// empty info text leaves the existing tips alone.
void ControlItemValueRow::ApplyTip(wxWindow* control)
{
    const wxString tip = document_->Core().Values().GetString(GetParameterId(), names::kInfotext, L"");
    if (tip.empty())
        return;
    for (wxWindow* window : {static_cast<wxWindow*>(this), control, static_cast<wxWindow*>(numberText_),
                             static_cast<wxWindow*>(captionText_)})
        zkx::SetToolTipIfChanged(*window, tip);
}

void ControlItemValueRow::ShowWriteError(zkx::ParameterError error)
{
    ShowItemWriteError(*this, error);
}

void ControlItemValueRow::WriteAndReport(std::wstring_view key, const zk::VariantValue& value, int receiptId,
                                         bool rereadOnAnyError)
{
    const ItemWrite write = WriteFromItem(*this, key, value, true, receiptId);
    // itemGone has to be tested before any member is touched, because the object may already be
    // destroyed.
    if (write.itemGone || write.error == 0)
        return;
    // The error box can process events while it is open, and the item may be destroyed meanwhile.
    // The weak reference then becomes null and the reread is skipped.
    wxWeakRef<ControlItemValueRow> self(this);
    ShowWriteError(write.error);
    // Error 1 rereads whatever the flag says. Error 5, for example, rereads with rereadOnAnyError
    // set, and otherwise leaves the user's entry in the control.
    if (self && (write.error == 1 || rereadOnAnyError))
        UpdateFromDocument();
}

void ControlItemValueRow::ReportReceipts(int receiptId)
{
    Bind(
        wxEVT_COMMAND_ENTER,
        [this](wxCommandEvent& event) {
            // The event's extra long carries the drive's error, with 0 for success. A good answer
            // needs no action here, as the new value arrives through the value listener.
            if (event.GetExtraLong() != 0)
                ShowWriteError(static_cast<zkx::ParameterError>(event.GetExtraLong()));
        },
        receiptId);
}

// Does nothing until BuildRow has given the row a sizer. The width never shrinks: a text 80 wide
// asks for 80 + 80 / 8 + 5 = 95, and a control whose minimum is already 95 or more is left as it
// is.
void ControlItemValueRow::FitValueWidth(const wxString& widest)
{
    if (valueControl_ == nullptr || GetSizer() == nullptr || widest.empty())
        return;
    wxString shown = widest;
    if (const auto* field = dynamic_cast<const zkx::TextWithUnitCtrl*>(valueControl_))
        shown += field->GetUnitDisplayText();
    // An eighth more: a field nearly full counts as filled and repeats its
    // value in a tool tip.
    const int textWidth = zkx::GetTextSize(valueControl_, shown).x;
    const int width = textWidth + textWidth / 8 + kRowBorder;
    if (width <= valueControl_->GetEffectiveMinSize().x)
        return;
    GetSizer()->SetItemMinSize(valueControl_, width, valueControl_->GetEffectiveMinSize().y);
    GetSizer()->SetSizeHints(this);
    Layout();
}

wxSize ControlItemValueRow::DoGetBestSize() const
{
    // wxWidgets may ask for the best size before BuildRow has set the value control, hence the
    // null check.
    const int height =
        std::max(zkx::GetTextSize(this, "M").y, valueControl_ != nullptr ? valueControl_->GetClientSize().y : 0);
    return {zkx::GetTextSize(this, caption_).x + GetNumberWidth() + GetTextWidth() + 25, height};
}

void ControlItemValueRow::RequestValue()
{
    // A non-zero id also proves that document_ is set, so it can be used without another check. A
    // queued read is shown later, when the listener reports the value.
    const zkx::NativeID id = PlainRequestId();
    if (id != 0 && !document_->Core().Drive().RequestValue(id))
        UpdateFromDocument();
}

zkx::NativeID ControlItemValueRow::PlainRequestId() const
{
    // The side bar asks its items on every refresh tick, parameters too.
    if (document_ == nullptr || !IsOk() || !knownParameter_)
        return 0;
    // An item with its own value id is read by that id; others fall back on the parameter's.
    return GetValueId() != 0 ? GetValueId() : GetParameterId();
}

wxSize ControlItemValueRow::LeastLayoutSize() const
{
    if (GetSizer() == nullptr)
        return {0, 0};
    // The value field's own padding may give way, the texts may not.
    int lineHeight = 0;
    for (const wxWindow* part : std::initializer_list<const wxWindow*>{numberText_, captionText_, valueControl_}) {
        int height = 0;
        // Hidden parts, such as a number replaced by the check box, must not raise the line. "Xg"
        // has both a capital and a descender, so it measures the full height of a line.
        if (part != nullptr && part->IsShown())
            part->GetTextExtent("Xg", nullptr, &height);
        lineHeight = std::max(lineHeight, height);
    }
    // With a tallest text of 16 the height is 16 + 2 * 5 = 26.
    return {GetSizer()->GetMinSize().x, lineHeight + 2 * kRowBorder};
}

wxWindow* ControlItemValueRow::GetCaptionWindow() const
{
    return captionText_;
}

wxString ControlItemValueRow::GetMarkPicture() const
{
    if (marker_ == nullptr)
        return {};
    return MarkPicturePath(mark_, markActive_);
}

void ControlItemValueRow::OnDataSetChanged(wxCommandEvent&)
{
    if (document_ == nullptr || marker_ == nullptr)
        return;
    // The event serves as a signal only; the active data set is read from the document.
    const int32_t active = document_->Core().Values().GetActiveDataSet();
    if (active == activeDataSet_)
        return;
    activeDataSet_ = active;
    ShowMark(panels::IsDataSetMarkActive(mark_, active));
}

void ControlItemValueRow::ShowMark(bool active)
{
    const PictureFile& picture = LoadPictureFile(MarkPicturePath(mark_, active).ToStdWstring());
    if (picture.status_ != PictureStatus::kOk)
        return;
    // markActive_ changes only once the new picture is loaded, so GetMarkPicture keeps naming the
    // picture that is really on screen.
    markActive_ = active;
    marker_->SetBitmap(picture.bitmap_);
}
