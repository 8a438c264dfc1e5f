#pragma once

// A drive protocol driver for tests and fuzzers: it answers every entry from
// a script instead of a library, records each call with its arguments and
// bytes, and can hold a call until the test lets it go.

#include "drives/dravik/link/ziv_dez_ov.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zktest {

enum class ZivEntry {
    SetCOMPort,
    SetCOMPortEx,
    SetTCPPort,
    SetTCPPortEx,
    SetContrDataFormat,
    SetBusAdr,
    Online,
    Offline,
    Login,
    RD_Table,
    WR_Table,
    RD_Page,
    WR_Page,
    WR_RD_Table,
    SetDevicePath,
    SetTcpServicePort,
    // No entry: a wait of the driver's owner, recorded among the calls.
    Wait,
};

// One call as the driver received it.
struct ZivCall {
    ZivEntry entry = ZivEntry::Online;
    // The table, the page address, the bus address mode, the port number or
    // the milliseconds of a wait.
    uint32_t number = 0;
    // The second number: baud rate, page selector, table mode.
    int32_t option = 0;
    // What the caller handed over: request bytes, address block, written data;
    // for reads the length byte it passed in.
    std::vector<uint8_t> bytes;
    // Login text, host or device path.
    std::string text;

    // "RD_Table 230", "SetBusAdr 1 02000000", "Login KOLBIN", "wait 750".
    std::string Summary() const;
};

// What an entry answers: its result and, for reads, the bytes delivered.
// The length byte reported is length when given, else the number of bytes;
// at most 250 bytes reach the data area whatever the length says.
struct ZivAnswer {
    uint8_t result = 0;
    std::vector<uint8_t> bytes;
    std::optional<uint8_t> length;
};

class ScriptedZivDriver : public ZIV::DEZ_OV {
public:
    ScriptedZivDriver() = default;

    // Answers for the calls of an entry with this number (table, page
    // address; 0 for the others), one per call; the last one repeats.
    void Script(ZivEntry entry, uint32_t number, std::vector<ZivAnswer> answers);
    // Results for the calls of an entry whatever their number, where no
    // script for the number is given.
    void ScriptResults(ZivEntry entry, std::vector<uint8_t> results);
    // For calls nothing is scripted for: 0 and no bytes unless set.
    void SetDefaultAnswer(ZivAnswer answer);
    // Answers every call itself, before any script (fuzzers).
    void SetAnswerSource(std::function<ZivAnswer(const ZivCall&)> source);
    // The entry behaves as absent from the library: 112, nothing recorded.
    void RemoveEntry(ZivEntry entry);

    // The next call of that entry and number waits, already recorded, until
    // Release; WaitUntilHeld tells the test it got there.
    void HoldNext(ZivEntry entry, uint32_t number);
    bool WaitUntilHeld(uint32_t timeoutMs);
    void Release();

    // For the owner's wait function, so waits show in order among the calls.
    void RecordWait(uint32_t milliseconds);

    std::vector<ZivCall> Calls() const;
    std::vector<std::string> CallSummaries() const;
    // How many calls of that entry (and number, when given) were made.
    size_t Count(ZivEntry entry, std::optional<uint32_t> number = std::nullopt) const;
    void ClearCalls();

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
    // Records the call, holds it when asked, and picks its answer.
    std::optional<ZivAnswer> Take(ZivCall call);
    uint8_t Simple(ZivCall call);
    // Delivers the answer's bytes into a data area of 250 bytes (limit
    // bytes at most) and its length; answers the result.
    static uint8_t Deliver(const ZivAnswer& answer, uint8_t* length, uint8_t* data, size_t limit);

    using Key = std::pair<ZivEntry, uint32_t>;
    static constexpr uint32_t kAnyNumber = UINT32_MAX;

    std::optional<ZivAnswer> NextScripted(const Key& key);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ZivCall> calls_;
    std::map<Key, std::deque<ZivAnswer>> scripts_;
    ZivAnswer defaultAnswer_;
    std::function<ZivAnswer(const ZivCall&)> source_;
    std::set<ZivEntry> removed_;
    std::optional<Key> holdKey_;
    bool held_ = false;
    bool released_ = false;
};

// A driver that passes every call on to a scripted one the test shares, so
// the script outlives a connection that ends on its worker.
std::unique_ptr<ZIV::DEZ_OV> ShareScriptedDriver(std::shared_ptr<ScriptedZivDriver> driver);

} // namespace zktest
