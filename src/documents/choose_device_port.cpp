/*
 * Runs the port dialog modally and returns its result, either directly to wxWidgets code or
 * through the PortChooser interface. The interface methods convert window handles and strings on
 * the way in and out, and keep the last port as a setting of the parent window under one shared
 * key.
 */
#include "documents/choose_device_port.h"

#include "documents/select_com_port_dialog.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/window.h>

namespace zkx {
namespace {


// The cast is unchecked, so the handle must stem from a wxWindow pointer.
wxWindow* ToWindow(zk::WindowHandle handle)
{
    return static_cast<wxWindow*>(handle);
}

} // namespace

int ChooseDevicePort(wxWindow* parent, const wxString& title, const wxString& prompt, wxString& portString,
                     int familyFilter, const wxString& extraPort, bool tcpExcluded, PortChooserServices services)
{
    SelectComPortDialog dialog(parent, title, prompt, familyFilter, portString, tcpExcluded, extraPort,
                               std::move(services));
    const int answer = dialog.ShowModal();
    portString = dialog.GetPortString();
    return answer;
}

// The caller's string is overwritten even when the answer is false, so a caller that wants its old
// port after Cancel must keep a copy.
bool WindowPortChooser::ChoosePort(zk::WindowHandle parent, const std::wstring& title, const std::wstring& prompt,
                                   std::wstring& portString, int32_t familyFilter, bool tcpExcluded)
{
    wxString chosen(portString);
    const int answer = ChooseDevicePort(ToWindow(parent), title, prompt, chosen, familyFilter, wxString(), tcpExcluded);
    portString = chosen.ToStdWstring();
    return answer == wxID_OK;
}

std::wstring WindowPortChooser::ReadLastPort(zk::WindowHandle parent)
{
    wxString value;
    ReadWindowString(ToWindow(parent), kLastPortKey, value);
    return value.ToStdWstring();
}

void WindowPortChooser::StoreLastPort(zk::WindowHandle parent, const std::wstring& portString)
{
    WriteWindowString(ToWindow(parent), kLastPortKey, portString);
}

} // namespace zkx
