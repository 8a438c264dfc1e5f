/*
 * Turns each library entry into a request to the emulator's drive model and hands the model's
 * answer back in the calling thread. Entries that carry data check their pointers and lengths
 * first, then go through Exchange, which stamps bus address and sequence number on the request.
 * Table reads finish in Deliver, which guards the caller's room. The bus address and the sequence
 * number outlive a call, so SetBusAdr has to precede the calls meant for another drive.
 */
#include "emulated_drive_driver.h"

#include <algorithm>
#include <cstring>

namespace zktest {
namespace {

using ziv_link::Service;

// The library's own results (docs/drive-link.md).
constexpr uint8_t kOk = 0;
constexpr uint8_t kNotOffered = 5;
constexpr uint8_t kNoAnswer = 7;
constexpr uint8_t kBadArgument = 8;
constexpr uint8_t kAnswerTooLong = 12;
// A length, not a result, though it equals kOk: as the wanted length it lifts the limit to
// kMaxPayload.
constexpr uint8_t kWantedAll = 0;

} // namespace

EmulatedDriveDriver::EmulatedDriveDriver(const dravik_emu::Fixture& fixture) : drive_(fixture, {}) {}

// With no line behind it, port and rate are dropped; the drive model only learns that a new
// connection begins.
uint8_t EmulatedDriveDriver::SetCOMPort(int, int)
{
    drive_.OnReconnect();
    return kOk;
}

uint8_t EmulatedDriveDriver::SetCOMPortEx(int, int, int)
{
    return kNotOffered;
}

uint8_t EmulatedDriveDriver::SetTCPPort(int, const char*)
{
    drive_.OnReconnect();
    return kOk;
}

uint8_t EmulatedDriveDriver::SetTCPPortEx(int, const char*, int)
{
    return kNotOffered;
}

uint8_t EmulatedDriveDriver::SetContrDataFormat(int)
{
    return kNotOffered;
}

uint8_t EmulatedDriveDriver::SetBusAdr(int mode, uint8_t* address)
{
    // Mode 0 ignores address, which may then be null; mode 1 takes only its first byte, so {2, 0,
    // 0, 0} sends later requests to bus address 2. A refused call leaves the earlier address in
    // force.
    if (mode != 0 && (mode != 1 || address == nullptr))
        return kBadArgument;
    busAddress_ = mode == 0 ? 0 : address[0];
    return kOk;
}

uint8_t EmulatedDriveDriver::Online()
{
    // Reset before the exchange, so Online itself carries sequence 0 and the next request 1.
    sequence_ = 0;
    ziv_link::Answer answer;
    return Exchange(Service::kOnline, 0, 0, 0, 0, nullptr, 0, answer);
}

void EmulatedDriveDriver::Offline() {}

uint8_t EmulatedDriveDriver::Login(char* text)
{
    if (text == nullptr)
        return kBadArgument;
    ziv_link::Answer answer;
    // The text goes without its terminating zero, and a long one is cut at kMaxPayload, where the
    // write entries refuse.
    return Exchange(Service::kLogin, 0, 0, 0, 0, reinterpret_cast<const uint8_t*>(text),
                    static_cast<uint8_t>(std::min<size_t>(std::strlen(text), ziv_link::kMaxPayload)), answer);
}

uint8_t EmulatedDriveDriver::RD_Table(uint16_t table, uint8_t* length, uint8_t* data)
{
    // *length is the caller's room on entry and the bytes received on success. With 0 on entry the
    // whole answer is wanted, so data must hold kMaxPayload bytes. A failure changes neither.
    if (length == nullptr || data == nullptr)
        return kBadArgument;
    ziv_link::Answer answer;
    const uint8_t result = Exchange(Service::kReadTable, table, 0, 0, *length, nullptr, 0, answer);
    return result == kOk ? Deliver(answer, *length, length, data) : result;
}

uint8_t EmulatedDriveDriver::WR_Table(uint16_t table, uint8_t length, uint8_t* data)
{
    if (data == nullptr || length > ziv_link::kMaxPayload)
        return kBadArgument;
    ziv_link::Answer answer;
    return Exchange(Service::kWriteTable, table, 0, 0, 0, data, length, answer);
}

uint8_t EmulatedDriveDriver::RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    if (data == nullptr || length > ziv_link::kMaxPayload)
        return kBadArgument;
    ziv_link::Answer answer;
    const uint8_t result = Exchange(Service::kReadPage, selector, address, 0, length, nullptr, 0, answer);
    if (result != kOk)
        return result;
    // The caller gets no length back, so a shorter answer is refused like a longer one.
    if (answer.length != length)
        return kAnswerTooLong;
    std::memcpy(data, answer.payload.data(), length);
    return kOk;
}

uint8_t EmulatedDriveDriver::WR_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    if (data == nullptr || length > ziv_link::kMaxPayload)
        return kBadArgument;
    ziv_link::Answer answer;
    return Exchange(Service::kWritePage, selector, address, 0, 0, data, length, answer);
}

uint8_t EmulatedDriveDriver::WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data)
{
    if (length == nullptr || data == nullptr || *length > ziv_link::kMaxPayload)
        return kBadArgument;
    ziv_link::Answer answer;
    // Here *length counts the bytes to send and says nothing about room, so data must hold
    // kMaxPayload bytes for the answer. Exchange copies the payload into the request before
    // Deliver overwrites the same buffer.
    const uint8_t result = Exchange(Service::kWriteReadTable, table, 0, mode, kWantedAll, data, *length, answer);
    return result == kOk ? Deliver(answer, kWantedAll, length, data) : result;
}

uint8_t EmulatedDriveDriver::SetDevicePath(int, const char*)
{
    return kOk;
}

uint8_t EmulatedDriveDriver::SetTcpServicePort(int)
{
    return kOk;
}

uint8_t EmulatedDriveDriver::Exchange(Service service, uint16_t table, uint32_t address, uint8_t mode,
                                      uint8_t wanted, const uint8_t* payload, uint8_t length,
                                      ziv_link::Answer& answer)
{
    ziv_link::Request request;
    request.busAddress = busAddress_;
    request.service = static_cast<uint8_t>(service);
    // Wraps from 255 to 0, and is used up even when no drive answers.
    request.sequence = sequence_++;
    request.table = table;
    request.address = address;
    request.mode = mode;
    request.wanted = wanted;
    request.length = length;
    // Entries without a payload pass null, which the copy must not see; the callers keep length
    // within kMaxPayload.
    if (length > 0)
        std::memcpy(request.payload.data(), payload, length);
    const std::optional<ziv_link::Answer> answered = drive_.Handle(request);
    if (!answered)
        return kNoAnswer;
    answer = *answered;
    return answer.result;
}

uint8_t EmulatedDriveDriver::Deliver(const ziv_link::Answer& answer, uint8_t wanted, uint8_t* length, uint8_t* data)
{
    // With wanted 10, an answer of 10 bytes is copied and one of 11 is refused before data or
    // *length changes.
    const size_t room = wanted == kWantedAll ? ziv_link::kMaxPayload : wanted;
    if (answer.length > room)
        return kAnswerTooLong;
    std::memcpy(data, answer.payload.data(), answer.length);
    *length = answer.length;
    return kOk;
}

} // namespace zktest
