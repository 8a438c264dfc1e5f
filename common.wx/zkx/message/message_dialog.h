#pragma once

#include "zk/message/message_style.h"

#include <wx/dialog.h>

#include <array>
#include <vector>

class wxButton;
class wxKeyEvent;
class wxListCtrl;
class wxSizer;
class wxStaticBitmap;

namespace zkx {

// The program's one message dialog: icon, message, optional detail lines and
// help picture, and a row of buttons; Ctrl+C or the context menu's Copy puts
// the message on the clipboard.
class MessageDialog : public wxDialog {
public:
    MessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style);
    // Buttons the caller labels; a pair with id 0 or an empty label makes no button.
    MessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                  const std::array<zk::CallerButton, 4>& buttons);

    // None: no effect.
    void AddDetailList(const std::vector<wxString>* lines);

    const wxString& GetCopyText() const { return copyText_; }
    wxListCtrl* GetDetailList() const { return detailList_; }
    wxStaticBitmap* GetHelpPicture() const { return helpPicture_; }
    wxButton* GetButton(int id) const;

private:
    void Build(const wxString& text, zk::MessageStyle style, const zk::MessageLayout& layout, bool standard);
    void AddHelpPicture();
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCopy(wxCommandEvent& event);

    zk::MessageStyle style_ = 0;
    zk::MessageLayout layout_;
    wxString copyText_;
    wxSizer* topSizer_ = nullptr;
    wxStaticBitmap* helpPicture_ = nullptr;
    wxListCtrl* detailList_ = nullptr;
    std::vector<wxButton*> buttons_;
};

} // namespace zkx
