#include "app/temporary_device_document.h"

#include "app/pending_event_wait.h"
#include "documents/choose_device_port.h"
#include "shell/dravik_device_document.h"
#include "drives/common/connect_error.h"
#include "zk/restext/message_texts.h"

#include <algorithm>

namespace {

// The library's "no answer": what a drive that never identifies itself is.
constexpr int kNoAnswer = 3;

bool IsIdentified(const dravik::DravikDocumentCore& core)
{
    return core.Device().GetFirmwareVersion() != 0;
}

// What is left of the port's connect time since the link started.
unsigned RemainingConnectMs(const zkx::DevicePort& port, std::chrono::steady_clock::time_point startedAt)
{
    using std::chrono::milliseconds;
    const milliseconds length(dravik::DravikConnectTimer::LengthFor(port));
    const auto waited = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - startedAt);
    return static_cast<unsigned>(std::max(length - waited, milliseconds(0)).count());
}

} // namespace

TemporaryDeviceDocument::TemporaryDeviceDocument() : document_(std::make_unique<DravikDeviceDocument>())
{
    document_->Core().SetReady();
}

TemporaryDeviceDocument::~TemporaryDeviceDocument() = default;

void TemporaryDeviceDocument::StartLink(const wxString& portString)
{
    dravik::DravikDocumentCore& core = document_->DravikCore();
    core.Connection().SetDevicePort(zkx::DevicePort(portString.ToStdWstring()));
    startedPort_ = portString;
    startedAt_ = std::chrono::steady_clock::now();
    linkStarted_ = core.Link().Reconnect();
}

bool TemporaryDeviceDocument::Connect(wxWindow* parent, wxString& portString)
{
    namespace texts = zkx::texts::application;
    if (portString.empty())
        zkx::ChooseDevicePort(parent, texts::ConnectDlgTitle.GetText(), texts::ConnectDlgComPort.GetText(), portString,
                              zkx::kDravikPortFilter, wxString(), false);
    if (portString.empty())
        return false;
    if (startedPort_ != portString)
        StartLink(portString);
    if (!linkStarted_)
        return false;

    // A connect at a low baud rate takes seconds; the connect info ends the
    // wait early, with or without an identification. The time counts from
    // the link's start: one started early gives the drive no longer.
    dravik::DravikDocumentCore& core = document_->DravikCore();
    const zkx::DevicePort port(portString.ToStdWstring());
    WaitHandlingEvents([&core] { return IsIdentified(core) || core.ConnectSequence().GetLastConnectResult() >= 0; },
                       RemainingConnectMs(port, startedAt_));
    if (IsIdentified(core))
        return true;
    core.ConnectSequence().GetConnectTimer().Stop();
    const int result = core.ConnectSequence().GetLastConnectResult();
    drives::ReportConnectError(portString.ToStdWstring(), parent, result > 0 ? result : kNoAnswer);
    return false;
}
