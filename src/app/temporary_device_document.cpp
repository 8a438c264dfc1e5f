#include "app/temporary_device_document.h"

#include "app/pending_event_wait.h"
#include "documents/choose_device_port.h"
#include "shell/dravik_device_document.h"
#include "drives/common/connect_error.h"
#include "zk/restext/message_texts.h"

namespace {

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
    WaitHandlingEvents([&core] { return IsIdentified(core) || core.ConnectSequence().GetLastConnectResult() >= 0; },
                       dravik::DravikConnectTimer::LengthFor(port));
    if (IsIdentified(core))
        return true;
    core.ConnectSequence().GetConnectTimer().Stop();
    const int result = core.ConnectSequence().GetLastConnectResult();
    drives::ReportConnectError(portString.ToStdWstring(), parent, result > 0 ? result : kNoAnswer);
    return false;
}
