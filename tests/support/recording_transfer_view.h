#pragma once

// A transfer's window for tests and probes: every call written down as one
// line ("status Connect to Device", "progress 40", "ask …", "end 5100"), the
// answers of its boxes set in advance.

#include "model/transfer/transfer_view.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace zktest {

class RecordingTransferView : public zkx::TransferView {
public:
    std::vector<std::wstring> lines;
    // Answers of the Abort/Retry/Ignore box in turn; Abort once they run out.
    std::deque<zkx::RetryAnswer> retryAnswers;
    bool yesAnswer = false;
    int asks = 0;
    int result = 0;
    bool ended = false;

    zk::WindowHandle GetWindow() const override { return nullptr; }
    void SetStatusText(const std::wstring& text) override { lines.push_back(L"status " + text); }
    void SetProgress(int percent) override { lines.push_back(L"progress " + std::to_wstring(percent)); }
    void PulseGauge() override { lines.push_back(L"pulse"); }
    zkx::RetryAnswer AskRetry(const std::wstring& text) override
    {
        ++asks;
        lines.push_back(L"ask " + text);
        if (retryAnswers.empty())
            return zkx::RetryAnswer::kAbort;
        const zkx::RetryAnswer answer = retryAnswers.front();
        retryAnswers.pop_front();
        return answer;
    }
    bool AskYesNo(const std::wstring& text, const std::wstring& caption) override
    {
        ++asks;
        lines.push_back(L"question " + caption + L": " + text);
        return yesAnswer;
    }
    void EndTransfer(int code) override
    {
        ended = true;
        result = code;
        lines.push_back(L"result " + std::to_wstring(code));
    }
    void LogLine(const std::wstring& line) override { lines.push_back(L"log " + line); }
    void OnEntryDone(zkx::NativeID id) override { lines.push_back(L"done " + Id(id)); }
    void OnEntryFailed(zkx::NativeID id, const std::wstring& errorText) override
    {
        lines.push_back(L"failed " + Id(id) + L" " + errorText);
    }
    void OnEntrySkipped(zkx::NativeID id, const std::wstring& errorText) override
    {
        lines.push_back(L"skipped " + Id(id) + L" " + errorText);
    }

    // The lines that start with the word.
    std::vector<std::wstring> Lines(const std::wstring& word) const
    {
        std::vector<std::wstring> found;
        for (const std::wstring& line : lines)
            if (line.rfind(word + L" ", 0) == 0)
                found.push_back(line);
        return found;
    }

    static std::wstring Id(zkx::NativeID id)
    {
        wchar_t text[16];
        std::swprintf(text, 16, L"0x%08X", id);
        return text;
    }
};

} // namespace zktest
