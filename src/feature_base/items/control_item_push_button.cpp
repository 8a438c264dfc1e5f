/*
 * Builds a caption with a command button and turns each click into a write. Picture, text and
 * caption are read from the parameter and can be replaced by the item's attributes; a picture that
 * loads wins over the text. Press hands the write to WriteFromItem, and its errors reach the user
 * on two paths, the direct result and a later event with kWriteResultId, both through one shared
 * box. This class adds no value listener, so the button does not follow the parameter's value.
 */
#include "feature_base/items/control_item_push_button.h"

#include "shell/inverter_document.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item_writes.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/switch_item_rules.h"
#include "feature_base/pictures/picture_files.h"
#include "zk/app/software_errors.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemPushButton, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace names = zkx::ParameterAttributeNames;

constexpr int kPushButtonBorder = 5;

// One box at a time for all push buttons: a page of them answering errors
// together shows one.
panels::OneErrorBox& PushButtonErrorBox()
{
    static panels::OneErrorBox box;
    return box;
}

// An empty path or a file that did not load as a picture gives an invalid bitmap, which the
// constructor takes as the sign to make a text button instead.
wxBitmap LoadButtonPicture(const std::wstring& path)
{
    if (path.empty())
        return {};
    const PictureFile& picture = LoadPictureFile(path);
    return picture.status_ == PictureStatus::kOk ? picture.bitmap_ : wxBitmap();
}

} // namespace

ControlItemPushButton::ControlItemPushButton(const zk::PropertyMap& attributes, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    std::wstring picturePath;
    std::wstring text;
    std::wstring caption;
    // Without a parameter or a document the three strings stay empty, and the attributes alone
    // describe the button; the item is still built.
    if (GetParameterId() != 0 && document_ != nullptr) {
        const zkx::InverterDocumentCore& core = document_->Core();
        picturePath = core.Values().GetString(GetParameterId(), names::kBitmapFile, L"");
        text = core.Values().GetString(GetParameterId(), names::kButtonLabel, L"");
        caption = core.Values().GetLabel(GetParameterId());
    }
    // Each text from the document is only the default for its attribute, so a layout can replace
    // them one by one.
    picturePath = attributes_.GetStringStrict(names::kBitmapFile, picturePath);
    text = attributes_.GetStringStrict(names::kButtonLabel, text);
    caption_ = attributes_.GetStringStrict(Names::kLabel, caption);
    captionText_ = new wxStaticText(this, wxID_ANY, caption_, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    const wxBitmap picture = LoadButtonPicture(picturePath);
    if (picture.IsOk()) {
        picture_ = true;
        button_ = new wxBitmapButton(this, kButtonId, picture, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "button");
        // Two pixels around the picture, or more where the toolkit's frame
        // would otherwise cover its edges.
        wxSize size(picture.GetWidth() + 2, picture.GetHeight() + 2);
        // IncTo raises each side on its own: a picture of 32 by 32 asks for 34 by 34, and a best
        // size of 40 by 30 makes that 40 by 34.
        size.IncTo(button_->GetBestSize());
        button_->SetInitialSize(size);
    } else {
        button_ = new wxButton(this, kButtonId, text, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "button");
    }
    const std::wstring layout = attributes_.GetStringStrict(Names::kLayout, L"left");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (layout == panels::kSideBarLayout) {
        numberText_ =
            new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "staticText");
        const int sides = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM;
        sizer->Add(numberText_, 0, sides, kPushButtonBorder);
        // The number text stays empty and only holds its column open, at least as wide as the
        // sample text.
        sizer->SetItemMinSize(numberText_, zkx::GetTextSize(this, "88.888 ").x, -1);
        sizer->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, kPushButtonBorder);
        sizer->Add(button_, 0, sides, kPushButtonBorder);
        // Fills the value column beside a narrow button: a text width of 100 and a minimum button
        // width of 60 leave 45 pixels. A wider button gives a negative rest and no spacer.
        const int rest = GetTextWidth() + 5 - button_->GetMinSize().x;
        if (rest > 0)
            sizer->AddSpacer(rest);
    } else if (layout == L"left") {
        sizer->Add(captionText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, kPushButtonBorder);
        sizer->Add(button_, 0, wxEXPAND | wxALL, kPushButtonBorder);
    } else {
        // The sizer does not belong to the window before SetSizer, so it has to be deleted here.
        // The item ends without a click handler and without SetOk.
        delete sizer;
        zk::ReportUnexpectedCase(0, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return;
    }
    SetSizer(sizer);
    WatchForDrag(captionText_);
    if (numberText_ != nullptr)
        WatchForDrag(numberText_);
    WatchForDrag(button_);
    sizer->SetSizeHints(this);
    Layout();
    button_->Enable(CommandsReachADrive());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(); }, kButtonId);
    // An answer that arrives after Press has returned comes as this event, with the error code in
    // its extra long.
    Bind(
        wxEVT_COMMAND_ENTER,
        [this](wxCommandEvent& event) {
            ShowItemWriteError(*this, static_cast<zkx::ParameterError>(event.GetExtraLong()), &PushButtonErrorBox());
        },
        kWriteResultId);
    SetOk();
}

void ControlItemPushButton::Press()
{
    // Every click is a command, also one that writes the value it had.
    const ItemWrite write = WriteFromItem(*this, zkx::kValueKey, true, true, kWriteResultId);
    // Error 0 is passed on as well; only a destroyed item skips the call, since *this would no
    // longer be valid.
    if (!write.itemGone)
        ShowItemWriteError(*this, write.error, &PushButtonErrorBox());
}

wxSize ControlItemPushButton::DoGetBestSize() const
{
    // The taller of a text line and the button counts: 16 against 34 gives 34. While button_ is
    // null, the text line decides alone.
    const int height = std::max(zkx::GetTextSize(this, "M").y, button_ != nullptr ? button_->GetClientSize().y : 0);
    return {zkx::GetTextSize(this, caption_).x + GetNumberWidth() + GetTextWidth() + 25, height};
}
