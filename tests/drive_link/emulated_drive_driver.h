#pragma once

// A protocol driver that plays the emulator's drives in the calling thread:
// each entry becomes the request the library would frame, the emulator's
// drive model answers it, and the answer comes back as the library returns
// it. No line, no timing, no faults; a drive that is not there answers 7,
// as a library call that waited in vain.

#include "drive_model.h"
#include "drives/dravik/link/ziv_dez_ov.h"

#include <cstdint>

namespace zktest {

class EmulatedDriveDriver : public ZIV::DEZ_OV {
public:
    explicit EmulatedDriveDriver(const dravik_emu::Fixture& fixture);

    uint8_t SetCOMPort(int port, int baud) override;
    uint8_t SetCOMPortEx(int port, int baud, int format) override;
    uint8_t SetTCPPort(int port, const char* host) override;
    uint8_t SetTCPPortEx(int port, const char* host, int option) override;
    uint8_t SetContrDataFormat(int format) override;
    uint8_t SetBusAdr(int mode, uint8_t* address) override;
    uint8_t Online() override;
    void Offline() override;
    uint8_t Login(char* text) override;
    uint8_t RD_Table(uint16_t table, uint8_t* length, uint8_t* data) override;
    uint8_t WR_Table(uint16_t table, uint8_t length, uint8_t* data) override;
    uint8_t RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data) override;
    uint8_t WR_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data) override;
    uint8_t WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data) override;
    uint8_t SetDevicePath(int port, const char* path) override;
    uint8_t SetTcpServicePort(int port) override;

private:
    // Frames the request, answers the drive's result and fills answer.
    uint8_t Exchange(ziv_link::Service service, uint16_t table, uint32_t address, uint8_t mode, uint8_t wanted,
                     const uint8_t* payload, uint8_t length, ziv_link::Answer& answer);
    // The answer's payload into the caller's area, refused as the library
    // refuses one longer than the caller can take.
    static uint8_t Deliver(const ziv_link::Answer& answer, uint8_t wanted, uint8_t* length, uint8_t* data);

    dravik_emu::DriveModel drive_;
    uint8_t busAddress_ = 0;
    uint8_t sequence_ = 0;
};

} // namespace zktest
