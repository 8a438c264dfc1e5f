#pragma once

#include "frame/ziv_frame.h"
#include "transport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace dez_ov {

// What one loaded copy of the library knows: its link, the bus address and
// the sequence numbers, the serial device paths and the TCP service port it
// was given. Used by one thread at a time, like the library.
class LinkSession {
public:
    uint8_t SelectSerial(int port, int baudRate);
    uint8_t SelectTcp(int port, const char* host);
    uint8_t SetBusAddress(int mode, const uint8_t* block);
    uint8_t Online();
    void Offline();

    // Takes a link opened elsewhere, anew like the select calls' own: a
    // played drive for fuzzing the receive path.
    void UseTransport(std::unique_ptr<drivelib::Transport> transport);

    uint8_t SetDevicePath(int port, const char* path);
    uint8_t SetTcpServicePort(int port);

    // Sends the request (its bus address and sequence number filled in
    // here) and waits for its answer; the drive's result is in the answer.
    uint8_t Call(ziv_link::Request& request, ziv_link::Answer& answer);

private:
    // The time a whole call may take on this link.
    std::uint32_t CallBudgetMs(std::size_t requestSize) const;
    uint8_t ReceiveAnswer(const ziv_link::Request& request, ziv_link::Answer& answer, std::uint64_t deadline);

    std::unique_ptr<drivelib::Transport> transport_;
    uint8_t busAddress_ = 0;
    uint8_t sequence_ = 0;
    std::map<int, std::wstring> devicePaths_;
    std::uint16_t servicePort_ = 0;
};

} // namespace dez_ov
