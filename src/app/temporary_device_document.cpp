#include "app/temporary_device_document.h"

#include "documents/choose_device_port.h"
#include "shell/dravik_device_document.h"
#include "drives/common/connect_error.h"
#include "zk/restext/message_texts.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace {

// Short steps: every job of a batch run waits here once, and the link itself
// takes only a few hundred milliseconds.
constexpr unsigned kPollMilliseconds = 10;
// The library's "no answer": what a drive that never identifies itself is.
constexpr int kNoAnswer = 3;

bool IsIdentified(const dravik::DravikDocumentCore& core)
{
    return core.Device().GetFirmwareVersion() != 0;
}

} // namespace

TemporaryDeviceDocument::TemporaryDeviceDocument() : document_(std::make_unique<DravikDeviceDocument>())
{
    document_->Core().SetReady();
}

TemporaryDeviceDocument::~TemporaryDeviceDocument() = default;

bool TemporaryDeviceDocument::Connect(wxWindow* parent, wxString& portString)
{
    namespace texts = zkx::texts::application;
    if (portString.empty())
        zkx::ChooseDevicePort(parent, texts::ConnectDlgTitle.GetText(), texts::ConnectDlgComPort.GetText(), portString,
                              zkx::kDravikPortFilter, wxString(), false);
    if (portString.empty())
        return false;

    dravik::DravikDocumentCore& core = document_->DravikCore();
    const zkx::DevicePort port(portString.ToStdWstring());
    core.Connection().SetDevicePort(port);
    if (!core.Link().Reconnect())
        return false;

    // A connect at a low baud rate takes seconds; the connect info ends the
    // wait early, with or without an identification.
    const unsigned limit = dravik::DravikConnectTimer::LengthFor(port);
    for (unsigned waited = 0;; waited += kPollMilliseconds) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (IsIdentified(core))
            return true;
        if (core.ConnectSequence().GetLastConnectResult() >= 0 || waited >= limit)
            break;
        wxMilliSleep(kPollMilliseconds);
    }
    core.ConnectSequence().GetConnectTimer().Stop();
    const int result = core.ConnectSequence().GetLastConnectResult();
    drives::ReportConnectError(portString.ToStdWstring(), parent, result > 0 ? result : kNoAnswer);
    return false;
}
