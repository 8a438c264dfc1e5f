/*
 * Shows a caption that is either fixed text or the live property of one parameter. The constructor
 * resolves the label, ReadLabel sorts it into fixed or bound, and Build creates the control;
 * listeners are added only after that. Both listener events end in UpdateText, which reads the
 * document again and resizes the item around the new text. A valueId_ of 0 marks a fixed caption,
 * which UpdateText leaves alone. Text and font changes both have to go through CaptionExtent and
 * FitToCaption, because the label doesn't resize itself.
 */
#include "feature_base/items/control_item_text.h"

#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/items/control_item_font_rules.h"
#include "zk/format/value_format.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/res_text_registry.h"
#include "zk/value/number_scan.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/fontenum.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdint>
#include <optional>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemText, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;

constexpr std::wstring_view kParameterPrefix = L"parameter:";
constexpr std::wstring_view kFontSizeKey = L"fontsize";

// The whole text as an unsigned 32-bit number in C notation.
std::optional<zkx::NativeID> TextItemIdOf(const std::wstring& text)
{
    if (text.empty())
        return std::nullopt;
    const zk::IntegerScan<wchar_t> scan =
        zk::ScanInteger(text.data(), text.data() + text.size(), zk::IntegerRules{0, UINT32_MAX, 0});
    // The scan has to consume the whole text, so "12x" is refused instead of being read as 12, and
    // so is a number with a minus sign.
    if (scan.status != zk::IntegerScanStatus::Ok || scan.end != text.data() + text.size() || scan.negative)
        return std::nullopt;
    return static_cast<zkx::NativeID>(scan.bits);
}

// The item's font with the layout's choices; a face the system lacks keeps
// the item's face.
wxFont CaptionFontOf(const zk::PropertyMap& attributes, wxFont font)
{
    const std::wstring face = attributes.GetString(L"fontface", L"");
    if (!face.empty() && wxFontEnumerator::IsValidFacename(face))
        font.SetFaceName(face);
    const int32_t size = attributes.GetLong(kFontSizeKey, 0);
    // A missing, zero or negative size keeps the point size of the font passed in.
    if (size > 0)
        font.SetPointSize(size);
    // A word other than these three leaves the weight as it was; the style below works the same
    // way.
    const std::wstring weight = attributes.GetString(L"fontweight", L"");
    if (weight == L"normal")
        font.SetWeight(wxFONTWEIGHT_NORMAL);
    else if (weight == L"light")
        font.SetWeight(wxFONTWEIGHT_LIGHT);
    else if (weight == L"bold")
        font.SetWeight(wxFONTWEIGHT_BOLD);
    const std::wstring style = attributes.GetString(L"fontstyle", L"");
    if (style == L"normal")
        font.SetStyle(wxFONTSTYLE_NORMAL);
    else if (style == L"italic")
        font.SetStyle(wxFONTSTYLE_ITALIC);
    return font;
}

// The room a caption takes in the font, line by line as a device context
// measures it, an empty line as high as the line before. Measured with the
// font on the top-level window: the caption's native label keeps the size
// it is given, a device context per caption would cost a round trip to the
// display, and each window measures with a text context of its own, made at
// its first measure.
wxSize CaptionExtent(wxWindow& item, const wxString& text, const wxFont& font)
{
    const wxWindow* top = wxGetTopLevelParent(&item);
    const wxWindow& window = top != nullptr ? *top : item;
    wxSize total;
    int lineHeight = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const wxString line = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        int width = 0;
        if (!line.empty())
            window.GetTextExtent(line, &width, &lineHeight, nullptr, nullptr, &font);
        else if (lineHeight == 0)
            window.GetTextExtent("W", &width, &lineHeight, nullptr, nullptr, &font);
        total.x = std::max(total.x, line.empty() ? 0 : width);
        total.y += lineHeight;
        if (end == wxString::npos)
            return total;
        start = end + 1;
    }
}

} // namespace

ControlItemText::ControlItemText(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    // Taken before any scaling; ApplyLayout derives its font sizes from this value.
    basePointSize_ = GetFont().GetPointSize();
    // Resolved before ReadLabel looks at it, so the parameter prefix is tested on the resolved
    // text.
    const std::wstring label = zkx::ResolveTextReference(attributes_.GetStringStrict(Names::kLabel, L""));
    // Leaves without SetOk and with caption_ still null, which is why the methods that can run
    // later test it.
    if (!ReadLabel(label))
        return;
    Build(label);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemText::OnValueChanged, this, kValueChangedId);
    if (document_ != nullptr && valueId_ != 0) {
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, valueId_);
        // The connection state is watched as well, so the caption can turn grey or back when the
        // value itself hasn't changed.
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId,
                                                       zkx::document_notification::kCommunicationState);
        // Build has laid out the raw "parameter:" label; this replaces it with the value before
        // the constructor ends.
        UpdateText();
    }
    SetOk();
}

bool ControlItemText::ReadLabel(const std::wstring& label)
{
    const auto fail = [this, &label] {
        SetErrorText(zkx::texts::application::E1006.Format3(L"Text", Names::kLabel, label));
        return false;
    };
    if (!label.starts_with(kParameterPrefix))
        return label.empty() ? fail() : true;
    const std::wstring rest = label.substr(kParameterPrefix.size());
    // "parameter:1234:unit" splits into id 1234 and key "unit". Without a second colon the whole
    // rest is the id and valueKey_ keeps its default.
    const size_t colon = rest.find(L':');
    const std::optional<zkx::NativeID> id = TextItemIdOf(rest.substr(0, colon));
    if (!id)
        return fail();
    valueId_ = *id;
    // A bound caption without a document stays silently unbuilt.
    if (document_ == nullptr)
        return false;
    if (colon != std::wstring::npos)
        valueKey_ = rest.substr(colon + 1);
    // Checked after the key is set, so a known parameter that lacks the named property is refused
    // too.
    if (!document_->Core().Values().HasProperty(valueId_, valueKey_))
        return fail();
    return true;
}

void ControlItemText::Build(const std::wstring& label)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxFont font = CaptionFontOf(attributes_, GetFont());
    const wxSize text = CaptionExtent(*this, label, font);
    caption_ = new zkx::TransparentStaticText(this, label, font, text, "staticText");
    // Kept before any greying, as ShowStale needs it to restore the normal colour.
    liveColour_ = caption_->GetForegroundColour();
    sizer->Add(caption_);
    SetSizer(sizer);
    FitToCaption(text);
}

void ControlItemText::FitToCaption(const wxSize& text)
{
    // The minimum size comes first because the sizer computes the item's size from it in
    // SetSizeHints.
    caption_->SetMinSize(text);
    caption_->SetSize(text);
    GetSizer()->SetSizeHints(this);
    Layout();
}

wxString ControlItemText::GetCaption() const
{
    return caption_ != nullptr ? caption_->GetLabel() : wxString();
}

void ControlItemText::UpdateText()
{
    if (document_ == nullptr || valueId_ == 0 || caption_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    // Must come before the early return for unchanged text below, or a lost connection would not
    // grey a caption whose value stayed the same.
    ShowStale(core.Connection().AreValuesStale());
    std::wstring text;
    // Only doubles get the parameter's precision and unit; other kinds are shown as the document's
    // own string. A precision of -1 is passed on when the parameter has none.
    if (core.Values().GetValue(valueId_, valueKey_, {}).GetKind() == zk::VariantKind::Double) {
        text = zk::FormatDoubleValue(core.Values().GetDouble(valueId_, valueKey_, 0.0), core.Values().GetLong(valueId_, L"prec", -1),
                                     -1, core.Values().GetString(valueId_, L"unit", L""), zk::kValueUnitSeparator,
                                     zk::kValueUnitSeparator, L"");
    } else {
        text = core.Values().GetString(valueId_, valueKey_, L"");
    }
    // An unchanged text skips the measuring, resizing and placing that follow.
    if (wxString(text) == caption_->GetLabel())
        return;
    // Read while the item still has its old size; Place uses it afterwards, so the anchor holds
    // when the text gets longer or shorter.
    const wxPoint origin = GetPlacementOrigin(scale_);
    caption_->SetLabel(text);
    FitToCaption(CaptionExtent(*this, caption_->GetLabel(), caption_->GetFont()));
    SetSize(GetSizer()->GetMinSize());
    Place(scale_, origin.x, origin.y);
}

void ControlItemText::ShowStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    // Relies on caption_ being set; UpdateText has checked that before it calls here.
    caption_->SetForegroundColour(stale ? GetStaleValueTextColour() : liveColour_);
    caption_->Refresh();
}

void ControlItemText::ApplyLayout(double scale, int originX, int originY)
{
    const wxSize size = GetSize();
    if (size.x < 1 || size.y < 1)
        return;
    if (caption_ != nullptr && attributes_.GetString(std::wstring(Names::kScaling), L"") != panels::kKeepSizeScaling) {
        // Computed from the base size and the layout's "fontsize", not from the caption's present
        // font, so going from scale 2 back to 1 restores the first size.
        const int pointSize = panels::ScaledPointSize(basePointSize_, attributes_.GetLong(kFontSizeKey, 0), scale,
                                                      panels::kTextSmallestFontShare);
        // An unchanged size keeps the caption as it is: the toolkit compares
        // equal sizes by measuring both fonts on the screen.
        if (caption_->GetFont().GetPointSize() != pointSize) {
            wxFont font = caption_->GetFont();
            font.SetPointSize(pointSize);
            caption_->SetFont(font);
            FitToCaption(CaptionExtent(*this, caption_->GetLabel(), caption_->GetFont()));
        }
    }
    // Stored even when the font is not scaled, because UpdateText places the item again at this
    // scale after a text change.
    scale_ = scale;
    Place(scale, originX, originY);
}

void ControlItemText::OnValueChanged(wxCommandEvent&)
{
    // The event serves only as a signal: the value is read from the document now, so several
    // waiting events all show the current one.
    UpdateText();
}
