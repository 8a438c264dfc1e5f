#pragma once

// What one loaded copy of the drive-support library holds: its line (device,
// baud rate, Bluetooth time-out, sequence numbers), the device paths it was
// given, and the progress of a long call. Calls come from one thread at a
// time (the program's wrapper holds a lock); the progress is read from any.

#include "frame/ds_frame.h"
#include "frame/ds_services.h"
#include "transport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ds_link {

inline constexpr std::uint32_t kDefaultBaud = 19200;
inline constexpr uint16_t kProtocolVersion = 1;

struct CallResult {
    uint8_t code = 0;
    // Whether the drive answered; a write without an answer is told apart
    // from one the drive refused.
    bool answered = false;
};

class Session {
public:
    // "PATH" or "PATH@BAUD" for the port name; empty or null forgets it.
    uint8_t SetDevicePath(const char* port, const char* path);
    uint8_t Initialize(const char* port, bool bluetooth);
    // Opens the line again when it is closed.
    uint8_t Enable();
    void Disable();

    // Sends the request (its sequence number filled in here) and waits for
    // its answer; a code-0 answer's payload has its service's shape.
    CallResult Call(Request& request, Answer& answer);

    // The parameter list, page by page, each pair to deliver in order once
    // the last page came.
    uint8_t ReadList(uint8_t address, uint8_t type, const std::function<void(int32_t, int32_t)>& deliver);

    // Percent of the list read or restore running, 100 when none runs.
    int32_t Progress() const { return progress_.load(); }
    void SetProgress(int32_t percent) { progress_.store(percent); }

    // Takes a line opened elsewhere, as Initialize would: a played drive
    // for tests.
    void UseTransport(std::unique_ptr<drivelib::Transport> transport, bool bluetooth);

private:
    uint8_t Open();
    std::uint32_t ExchangeMs(std::size_t requestSize, const ServiceSpec* spec) const;
    CallResult Receive(const Request& request, Answer& answer, std::uint64_t deadline);

    std::unique_ptr<drivelib::Transport> transport_;
    std::string portName_;
    bool initialised_ = false;
    bool bluetooth_ = false;
    uint8_t sequence_ = 0;
    std::map<std::string, std::pair<std::wstring, std::uint32_t>> devicePaths_;
    std::atomic<int32_t> progress_{100};
};

} // namespace ds_link
