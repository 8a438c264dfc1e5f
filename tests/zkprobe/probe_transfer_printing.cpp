/*
 * Prints the events of a parameter transfer as lines of text and runs the transfer without a
 * window. The view and the services print what would otherwise be shown to a user, while
 * RunTransferToEnd drives the transfer from a timer in an event loop of its own. The code given to
 * EndTransfer stays in the view's result, where it can be read once the loop has returned.
 */
#include "probe_transfer_printing.h"

#include "zk/format/wide_printf.h"
#include "zk/message/message_style.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <memory>

namespace zkprobe {

void TransferBatchServices::LogError(std::wstring_view line)
{
    Print(line);
}

int TransferBatchServices::ShowMessageBox(zk::WindowHandle, std::wstring_view message,
                                          const std::vector<std::wstring>*, zk::MessageStyle)
{
    Print(message);
    // Cancel is answered at once, so a message never holds up the run.
    return zk::message_id::kCancel;
}

void PrintingTransferView::SetStatusText(const std::wstring& text)
{
    Print(L"status " + text);
}

void PrintingTransferView::SetProgress(int percent)
{
    Print(L"progress " + std::to_wstring(percent));
}

void PrintingTransferView::PulseGauge()
{
    Print(L"pulse");
}

void PrintingTransferView::EndTransfer(int code)
{
    result = code;
    Print(L"result " + std::to_wstring(code));
}

void PrintingTransferView::LogLine(const std::wstring& line)
{
    Print(L"log " + line);
}

void PrintingTransferView::OnEntryDone(zkx::NativeID id)
{
    // The id is padded to eight hex digits: 26 prints as 0x0000001A.
    Print(zk::FormatWide(L"done 0x%08X", id));
}

void PrintingTransferView::OnEntryFailed(zkx::NativeID id, const std::wstring& errorText)
{
    Print(zk::FormatWide(L"failed 0x%08X ", id) + errorText);
}

void PrintingTransferView::OnEntrySkipped(zkx::NativeID id, const std::wstring& errorText)
{
    Print(zk::FormatWide(L"skipped 0x%08X ", id) + errorText);
}

std::vector<zkx::NativeID> GroupIds(const zkx::ParameterObjectVector& vector, uint16_t group)
{
    std::vector<zkx::NativeID> ids;
    for (int i = 0; i < vector.GetCount(); ++i)
        if (zkx::NativeIdGroup(vector.GetIdAt(i)) == group)
            ids.push_back(vector.GetIdAt(i));
    return ids;
}

void RunTransferToEnd(zkx::ParameterTransfer& transfer, std::chrono::steady_clock::duration limit)
{
    // The toolkit must be initialized before this call, since the loop is created by the
    // application's traits.
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    const auto start = std::chrono::steady_clock::now();
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        transfer.OnIdle();
        // The limit does not leave the loop by itself. It asks for an abort, again on each later
        // tick, and the loop goes on until the transfer says it has ended.
        if (std::chrono::steady_clock::now() - start >= limit)
            transfer.Abort();
        if (transfer.IsEnded()) {
            // The handler refers to the locals of this function, so the timer is stopped before
            // the loop is left.
            tick.Stop();
            loop->ScheduleExit();
        }
    });
    tick.Start(10);
    loop->Run();
}

} // namespace zkprobe
