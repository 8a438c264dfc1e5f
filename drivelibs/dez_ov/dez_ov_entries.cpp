// The library's entries: plain C names, the only symbols the library exports.
// Each loaded copy has its own session, so copies loaded side by side drive
// separate links.

#include "link_reads.h"
#include "link_result.h"
#include "link_session.h"

#include <cstring>

// Gives an entry an unmangled C name and default visibility, so a program can look it up by that
// name in the loaded library.
#define DEZ_OV_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// The state that all entries share: what the Set entries choose here is what Online and the
// exchanges then work with.
dez_ov::LinkSession session;

using dez_ov::kInvalidParameter;
using dez_ov::kLinkOk;
using ziv_link::Service;

// Fills in the service and the table; the other fields keep their defaults until the entry sets
// those its service needs.
ziv_link::Request MakeRequest(Service service, uint16_t table)
{
    ziv_link::Request request;
    request.service = static_cast<uint8_t>(service);
    request.table = table;
    return request;
}

// Copies the caller's bytes into the request. The callers test the result as a condition, so
// kLinkOk has to be zero and each error nonzero.
uint8_t SetPayload(ziv_link::Request& request, const uint8_t* data, std::size_t length)
{
    // Tested before the length is narrowed to 8 bits, where 300 would turn into 44. Null data is
    // accepted with a length of 0, which makes an empty payload.
    if (length > ziv_link::kMaxPayload || (data == nullptr && length > 0))
        return kInvalidParameter;
    request.length = static_cast<uint8_t>(length);
    if (length > 0)
        std::memcpy(request.payload.data(), data, length);
    return kLinkOk;
}

} // namespace

DEZ_OV_ENTRY uint8_t SetCOMPort(int port, int baud)
{
    return session.SelectSerial(port, baud);
}

// Ignores its arguments and leaves the session alone, so a choice made through SetCOMPort stays in
// force. The other entries that answer kNotOffered do the same.
DEZ_OV_ENTRY uint8_t SetCOMPortEx(int, int, int)
{
    return dez_ov::kNotOffered;
}

DEZ_OV_ENTRY uint8_t SetTCPPort(int port, const char* host)
{
    return session.SelectTcp(port, host);
}

DEZ_OV_ENTRY uint8_t SetTCPPortEx(int, const char*, int)
{
    return dez_ov::kNotOffered;
}

DEZ_OV_ENTRY uint8_t SetContrDataFormat(int)
{
    return dez_ov::kNotOffered;
}

DEZ_OV_ENTRY uint8_t SetBusAdr(int mode, uint8_t* address)
{
    return session.SetBusAddress(mode, address);
}

DEZ_OV_ENTRY uint8_t Online()
{
    return session.Online();
}

DEZ_OV_ENTRY void Offline()
{
    session.Offline();
}

#ifndef DEZ_OV_WITHOUT_LOGIN
// Sends the text without its terminating zero. A text longer than a payload is refused before
// anything is sent. With DEZ_OV_WITHOUT_LOGIN defined the library has no such symbol, so looking
// it up fails instead of answering a code.
DEZ_OV_ENTRY uint8_t Login(char* text)
{
    if (text == nullptr)
        return kInvalidParameter;
    ziv_link::Request request = MakeRequest(Service::kLogin, 0);
    if (const uint8_t result = SetPayload(request, reinterpret_cast<const uint8_t*>(text), std::strlen(text)))
        return result;
    ziv_link::Answer answer;
    return dez_ov::Exchange(session, request, answer);
}
#endif

DEZ_OV_ENTRY uint8_t RD_Table(uint16_t table, uint8_t* length, uint8_t* data)
{
    if (length == nullptr || data == nullptr)
        return kInvalidParameter;
    ziv_link::Request request = MakeRequest(Service::kReadTable, table);
    // On entry the caller's length says how many bytes are wanted; the same pointer is then handed
    // on with the data buffer for the answer.
    request.wanted = *length;
    return dez_ov::ReadInto(session, request, *length, length, data);
}

DEZ_OV_ENTRY uint8_t WR_Table(uint16_t table, uint8_t length, uint8_t* data)
{
    ziv_link::Request request = MakeRequest(Service::kWriteTable, table);
    if (const uint8_t result = SetPayload(request, data, length))
        return result;
    ziv_link::Answer answer;
    return dez_ov::Exchange(session, request, answer);
}

// Refuses a length of 0, unlike WR_Page, which lets an empty payload through. The selector travels
// in the request's table field.
DEZ_OV_ENTRY uint8_t RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    if (data == nullptr || length == 0 || length > ziv_link::kMaxPayload)
        return kInvalidParameter;
    ziv_link::Request request = MakeRequest(Service::kReadPage, selector);
    request.address = address;
    request.wanted = length;
    return dez_ov::ReadPage(session, request, length, data);
}

DEZ_OV_ENTRY uint8_t WR_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    ziv_link::Request request = MakeRequest(Service::kWritePage, selector);
    request.address = address;
    // Checks and copies the data before any exchange, so a bad length or a null pointer never
    // reaches the link.
    if (const uint8_t result = SetPayload(request, data, length))
        return result;
    ziv_link::Answer answer;
    return dez_ov::Exchange(session, request, answer);
}

DEZ_OV_ENTRY uint8_t WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data)
{
    if (length == nullptr || data == nullptr)
        return kInvalidParameter;
    ziv_link::Request request = MakeRequest(Service::kWriteReadTable, table);
    request.mode = mode;
    // The one buffer serves both ways: its bytes are copied into the request first, so the answer
    // may then overwrite them.
    if (const uint8_t result = SetPayload(request, data, *length))
        return result;
    // Passes 0 where RD_Table passes the wanted count, since the length given here is that of the
    // bytes written.
    return dez_ov::ReadInto(session, request, 0, length, data);
}

DEZ_OV_ENTRY uint8_t ZivSetDevicePath(int port, const char* path)
{
    return session.SetDevicePath(port, path);
}

DEZ_OV_ENTRY uint8_t ZivSetTcpServicePort(int port)
{
    return session.SetTcpServicePort(port);
}
