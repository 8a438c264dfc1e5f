#pragma once

// The main window's requests without a window: the read request runs the
// read dialog's stand-in (stopping the communication when it fails), the
// connect request is recorded as its command text. Tests link documents.

#include "documents/read_request.h"
#include "model/main_window_requests.h"

#include <string>
#include <vector>

namespace zktest {

class FakeMainWindowRequests : public zkx::MainWindowRequests {
public:
    std::vector<std::wstring> commands;
    std::vector<int> readAnswers;

    void RequestReadParameters(zkx::InverterDocumentCore& document) override
    {
        readAnswers.push_back(AnswerReadRequest(document));
    }
    void RequestDeviceConnect(const std::wstring& portString) override
    {
        commands.push_back(L"deviceconnect(" + portString + L")");
    }

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

} // namespace zktest
