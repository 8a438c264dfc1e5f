#pragma once

#include "drives/dravik/link/ziv_dez_ov.h"

#include <cstdint>
#include <functional>

namespace dravik {
class DravikSimulator;
}

namespace ZIV {

// What the simulated drive answers for a table or mode it does not serve.
// Never 7: the connection would take that for a lost link.
inline constexpr uint8_t kZivSimulatorNotServed = 41;
// A drive's answer for a parameter index it does not have: a read passes
// over it.
inline constexpr uint8_t kZivSimulatorNoSuchRecord = 30;

// The protocol driver of the simulator port: answers in process from a
// simulator and loads no library. The values the simulator computes come
// first; every other table, record and memory area is the drive's as its
// document holds it (DravikSimulatorImage), in the forms a drive sends, and
// a table the document holds nothing of reads as one value of 0. Each table
// read first waits as long as a drive takes to answer, without holding the
// simulator.
class DEZ_OV_Simulation : public DEZ_OV {
public:
    using ReadWait = std::function<void()>;
    static constexpr uint32_t kReadWaitMs = 20;

    // The process's simulator, reads waiting kReadWaitMs.
    DEZ_OV_Simulation();
    DEZ_OV_Simulation(dravik::DravikSimulator& simulator, ReadWait readWait);

    uint8_t SetCOMPort(int port, int baud) override;
    uint8_t SetCOMPortEx(int port, int baud, int format) override;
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

private:
    uint8_t Query(uint16_t table, uint8_t* length, uint8_t* data);
    uint8_t QueryRecord(uint16_t table, uint8_t* length, uint8_t* data);
    uint8_t Exchange(uint16_t table, uint8_t length, const uint8_t* data);

    dravik::DravikSimulator& simulator_;
    ReadWait readWait_;
};

} // namespace ZIV
