#pragma once

// The baseline of the drive-link benchmarks: a peer on a pseudo-terminal
// that answers every request of a fixed size with an answer of a fixed
// size, on its own thread, doing nothing else.

#include "zk/platform/pseudo_terminal.h"
#include "zk/platform/serial_port.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace zkbench {

class RawPtyPeer {
public:
    RawPtyPeer(std::size_t requestBytes, std::size_t answerBytes, std::uint32_t writeTimeoutMs)
    {
        if (!terminal_.Open())
            return;
        thread_ = std::thread([this, requestBytes, answerBytes, writeTimeoutMs] {
            std::vector<std::byte> request(requestBytes);
            const std::vector<std::byte> answer(answerBytes);
            while (!stop_) {
                if (terminal_.Read(request, 50).result == zk::SerialResult::kOk)
                    terminal_.Write(answer, writeTimeoutMs);
            }
        });
    }
    ~RawPtyPeer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    RawPtyPeer(const RawPtyPeer&) = delete;
    RawPtyPeer& operator=(const RawPtyPeer&) = delete;

    std::wstring Path() const { return terminal_.FarEndPath(); }

private:
    zk::PseudoTerminal terminal_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace zkbench
