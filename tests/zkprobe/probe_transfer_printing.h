#pragma once

// What the transfer commands share: the batch run's services that print the
// log, the view that prints each event as a progress window would show it,
// and the event loop one transfer runs in.

#include "probe.h"

#include "model/parameter_object_vector.h"
#include "model/transfer/parameter_transfer.h"
#include "model/transfer/transfer_view.h"
#include "zk/app/headless_app_services.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zkprobe {

// Nobody watches: failures are logged, and the log is printed.
class TransferBatchServices : public zk::HeadlessAppServices {
public:
    bool IsBatchMode() const override { return true; }
    std::wstring GetDisplayName() const override { return L"zkprobe"; }
    void LogError(std::wstring_view line) override;
    int ShowMessageBox(zk::WindowHandle, std::wstring_view message, const std::vector<std::wstring>*,
                       zk::MessageStyle) override;
};

// status TEXT, progress N, pulse, log LINE, done 0xID, failed 0xID TEXT,
// skipped 0xID TEXT, result N.
class PrintingTransferView : public zkx::TransferView {
public:
    std::optional<int> result;

    zk::WindowHandle GetWindow() const override { return nullptr; }
    void SetStatusText(const std::wstring& text) override;
    void SetProgress(int percent) override;
    void PulseGauge() override;
    zkx::RetryAnswer AskRetry(const std::wstring&) override { return zkx::RetryAnswer::kAbort; }
    bool AskYesNo(const std::wstring&, const std::wstring&) override { return false; }
    void EndTransfer(int code) override;
    void LogLine(const std::wstring& line) override;
    void OnEntryDone(zkx::NativeID id) override;
    void OnEntryFailed(zkx::NativeID id, const std::wstring& errorText) override;
    void OnEntrySkipped(zkx::NativeID id, const std::wstring& errorText) override;
};

// The vector's ids of the group, in vector order.
std::vector<zkx::NativeID> GroupIds(const zkx::ParameterObjectVector& vector, uint16_t group);

// Runs an event loop of the toolkit until the transfer has ended; a
// transfer still running after the limit is aborted.
void RunTransferToEnd(zkx::ParameterTransfer& transfer, std::chrono::steady_clock::duration limit);

} // namespace zkprobe
