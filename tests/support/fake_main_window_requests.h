#pragma once

// The main window's requests without a window: the read request queues the
// document's reads on its thread in place of the read dialog (stopping the
// communication when that fails), the connect request is recorded as its
// command text. Tests link documents.

#include "documents/com_thread_helpers.h"
#include "documents/read_request.h"
#include "model/main_window_requests.h"
#include "zk/message/message_style.h"

#include <string>
#include <vector>

namespace zktest {

// The document's read ids on the normal list, then 0x10001, whose reply
// makes the document ready: 5100 when all were queued, else 5101.
inline int QueueReadRequests(zkx::InverterDocumentCore& document)
{
    constexpr int kQueued = 5100;
    constexpr int kRefused = 5101;
    InverterComThread* thread = document.Link().GetComThread();
    if (!thread)
        return kRefused;
    for (zkx::NativeID id : document.Drive().GetReadIds())
        if (!RequestValueNormal(thread, id))
            return kRefused;
    return RequestValueNormal(thread, 0x10001) ? kQueued : kRefused;
}

class FakeMainWindowRequests : public zkx::MainWindowRequests {
public:
    std::vector<std::wstring> commands;
    std::vector<int> readAnswers;

    void RequestReadParameters(zkx::InverterDocumentCore& document) override
    {
        // No list dialog runs without a window: the list counts as read.
        const ReadSteps steps{[](zkx::InverterDocumentCore&) { return zk::message_id::kOk; }, QueueReadRequests};
        readAnswers.push_back(ReadDocumentParameters(document, steps));
    }
    void RequestDeviceConnect(const std::wstring& portString) override
    {
        commands.push_back(L"deviceconnect(" + portString + L")");
    }

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

} // namespace zktest
