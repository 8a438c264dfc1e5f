#pragma once

#include "documents/port_choice_rules.h"
#include "model/port_chooser.h"

#include <wx/string.h>

class wxWindow;

namespace zkx {

// Shows the port chooser modally and answers how it ended (wxID_OK or
// wxID_CANCEL). Whatever the answer, portString becomes the chooser's
// result; callers use it only after wxID_OK (after Cancel its name is empty).
int ChooseDevicePort(wxWindow* parent, const wxString& title, const wxString& prompt, wxString& portString,
                     int familyFilter, const wxString& extraPort, bool tcpExcluded,
                     PortChooserServices services = DefaultPortChooserServices());

// The chooser that tools use through their document guard: the dialog
// above, and the last choice as the parent window's value "FilterSelect".
class WindowPortChooser : public PortChooser {
public:
    bool ChoosePort(zk::WindowHandle parent, const std::wstring& title, const std::wstring& prompt,
                    std::wstring& portString, int32_t familyFilter, bool tcpExcluded) override;
    std::wstring ReadLastPort(zk::WindowHandle parent) override;
    void StoreLastPort(zk::WindowHandle parent, const std::wstring& portString) override;
};

} // namespace zkx
