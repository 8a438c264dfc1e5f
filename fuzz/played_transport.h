#pragma once

// A drive's line played from bytes fixed in advance, under a drive
// library's session: it hands out the stream once, then hangs up (a line
// that goes quiet would only cost the call's full time), and checks the
// requests' frame size. Its time stands still: a call ends when the stream
// does, however long a loaded machine takes to play it.

#include "fuzz_fail.h"
#include "transport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class PlayedTransport : public drivelib::Transport {
public:
    PlayedTransport(std::vector<uint8_t> stream, std::size_t maxRequestFrame)
        : stream_(std::move(stream)), maxRequestFrame_(maxRequestFrame)
    {
    }

    drivelib::TransportResult Send(const uint8_t*, std::size_t size, std::uint32_t) override
    {
        FuzzCheck(size <= maxRequestFrame_, "request frame size");
        return drivelib::TransportResult::kOk;
    }

    drivelib::TransportResult Receive(uint8_t* bytes, std::size_t size, std::uint32_t, std::size_t& count) override
    {
        FuzzCheck(size > 0, "a receive of no bytes cannot move the call on");
        count = std::min(size, stream_.size() - at_);
        std::copy_n(stream_.begin() + static_cast<std::ptrdiff_t>(at_), count, bytes);
        at_ += count;
        return count == size ? drivelib::TransportResult::kOk : drivelib::TransportResult::kHangUp;
    }

    drivelib::TransportResult DiscardInput(std::uint32_t) override { return drivelib::TransportResult::kOk; }
    std::uint32_t BaudRate() const override { return 0; }
    std::uint64_t Ticks() const override { return 0; }

private:
    std::vector<uint8_t> stream_;
    std::size_t maxRequestFrame_;
    std::size_t at_ = 0;
};
