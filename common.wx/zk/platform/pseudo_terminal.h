#pragma once

#include "zk/platform/serial_port.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zk {

// A pseudo-terminal whose far end a program opens as if it were a serial
// line. This side keeps a descriptor of the far end too, so a program that
// closes and reopens it finds the line still there; when this side closes,
// the far end sees a hang-up. Raw 8N1 like a serial line.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    bool Open();
    bool IsOpen() const { return master_ >= 0; }
    // The device the far end opens (/dev/pts/N); empty when not open.
    const std::wstring& FarEndPath() const { return farEndPath_; }

    // The rate the far end's program set on the line, which a real line
    // would carry it at; none when not open or not a usual rate.
    std::optional<std::uint32_t> LineSpeed() const;

    // As SerialPort's Read and Write, on this side.
    SerialTransfer Read(std::span<std::byte> buffer, std::uint32_t timeoutMs);
    SerialTransfer Write(std::span<const std::byte> data, std::uint32_t timeoutMs);
    void Close();

private:
    int master_ = -1;
    int farEnd_ = -1;
    std::wstring farEndPath_;
};

} // namespace zk
