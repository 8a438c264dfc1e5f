/*
 * Turns a message into a vertical sizer: ampersands are doubled, the text is wrapped by its
 * measured width, and each resulting line comes back through OnOutputLine as a static text or a
 * spacer.
 */
#include "zkx/widgets/text_sizer.h"

#include "zk/controls/text_layout.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace zkx {

namespace {

constexpr int kSpacerWidth = 5;
constexpr int kTinyScreenMargin = 25;

} // namespace

void TextWrapper::Wrap(wxWindow* window, const wxString& text, int maxWidth)
{
    const auto width = [window](std::wstring_view line) { return window->GetTextExtent(wxString(line.data(), line.size())).x; };
    for (const std::wstring& line : zk::WrapTextLines(text.ToStdWstring(), maxWidth, width))
        OnOutputLine(line);
}

void TextSizerWrapper::OnOutputLine(const wxString& line)
{
    // Without a sizer the lines are dropped, so SetSizer must precede Wrap.
    if (!sizer_)
        return;
    if (!line.empty()) {
        sizer_->Add(new wxStaticText(window_, wxID_ANY, line, wxDefaultPosition, wxDefaultSize, 0, "staticText"));
        return;
    }
    // Zero means not yet measured; later empty lines reuse the height.
    if (lineHeight_ == 0)
        lineHeight_ = window_->GetCharHeight();
    sizer_->Add(kSpacerWidth, lineHeight_);
}

wxSizer* CreateTextSizer(wxWindow* window, const wxString& message)
{
    int maxWidth = -1;
    // A screen 240 pixels wide gives a maxWidth of 215.
    if (wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA)
        maxWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X) - kTinyScreenMargin;
    wxString text = message;
    // No letter of a message is a mnemonic.
    text.Replace("&", "&&");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    TextSizerWrapper wrapper(window);
    wrapper.SetSizer(sizer);
    wrapper.Wrap(window, text, maxWidth);
    return sizer;
}

} // namespace zkx
