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

    const wxString& GetCopyText() const { return m_copyText; }
    wxListCtrl* GetDetailList() const { return m_detailList; }
    wxStaticBitmap* GetHelpPicture() const { return m_helpPicture; }
    wxButton* GetButton(int id) const;

private:
    void Build(const wxString& text, zk::MessageStyle style, const zk::MessageLayout& layout, bool standard);
    void AddHelpPicture();
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCopy(wxCommandEvent& event);

    zk::MessageStyle m_style = 0;
    zk::MessageLayout m_layout;
    wxString m_copyText;
    wxSizer* m_topSizer = nullptr;
    wxStaticBitmap* m_helpPicture = nullptr;
    wxListCtrl* m_detailList = nullptr;
    std::vector<wxButton*> m_buttons;
};

} // namespace zkx
