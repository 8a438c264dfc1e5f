// The library's entries: plain C names, the only symbols the library
// exports, C types only (UTF-8 texts, lists as pointer and count, callbacks
// as function and context, areas as bytes), so nothing crosses to be freed.
// Each loaded copy has its own session, so copies loaded side by side drive
// separate lines.

#include "ds_session.h"
#include "frame/ds_codes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// C linkage keeps the names unmangled for lookup by name; the visibility attribute exports them
// even when the build hides symbols by default.
#define DS_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Shared by all entries that reach the line, so a path, port or sequence number set by one call is
// seen by the next.
ds_link::Session session;

using ds_link::Service;

// Has to run on the full int32_t, before the cast to uint8_t: 260 would otherwise be cast to 4 and
// reach another drive.
bool IsAddress(int32_t address)
{
    return address >= ds_link::kFirstAddress && address <= ds_link::kLastAddress;
}

bool IsType(int32_t type)
{
    return type >= 0 && type <= 2;
}

// One exchange whose success carries nothing; 5 only for a refusal, since
// an unanswered write is told apart.
int32_t Command(int32_t address, Service service, const ds_link::RequestFields& fields)
{
    if (!IsAddress(address) || !IsType(fields.type))
        return ds_link::kUnknownRequest;
    // The sequence number is left to Session::Call, which also opens the line first if it is
    // closed.
    ds_link::Request request = ds_link::MakeRequest(static_cast<uint8_t>(address), service, fields);
    ds_link::Answer answer;
    return session.Call(request, answer).code;
}

// One exchange whose success brings an area into `area`.
int32_t ReadArea(int32_t address, Service service, const ds_link::RequestFields& fields, uint8_t* area)
{
    // Only null can be caught here; the caller must provide room for kAreaSize bytes.
    if (area == nullptr || !IsAddress(address) || !IsType(fields.type))
        return ds_link::kUnknownRequest;
    ds_link::Request request = ds_link::MakeRequest(static_cast<uint8_t>(address), service, fields);
    ds_link::Answer answer;
    const ds_link::CallResult result = session.Call(request, answer);
    // Call gives kCodeOk only when the payload fits the service's shape, so a whole area is there
    // to copy. On any other code the caller's area stays untouched.
    if (result.code == ds_link::kCodeOk)
        std::memcpy(area, answer.payload.data(), ds_link::kAreaSize);
    return result.code;
}

uint8_t TypeCode(int32_t type)
{
    return static_cast<uint8_t>(type);
}

} // namespace

// Opens the line at once and returns the outcome. A null port closes the old line and gives
// kUnknownRequest; any nonzero bluetooth counts as true.
DS_ENTRY int32_t InitializeDriveSupport(const char* port, int32_t bluetooth)
{
    return session.Initialize(port, bluetooth != 0);
}

DS_ENTRY int32_t UpdateComms(const char*, int32_t)
{
    return ds_link::kNotSupported;
}

DS_ENTRY int32_t EnableCommunication()
{
    return session.Enable();
}

// Succeeds with no line open too. The port name is kept, so a later exchange or
// EnableCommunication opens the line again.
DS_ENTRY int32_t DisableCommunication()
{
    session.Disable();
    return ds_link::kCodeOk;
}

// A constant of this library, not asked of a drive, so it can be read before any port is
// initialised.
DS_ENTRY uint16_t ReadDLLVersionNumber()
{
    return ds_link::kProtocolVersion;
}

DS_ENTRY int32_t ReadDriveID(int32_t address, int32_t* id)
{
    if (id == nullptr || !IsAddress(address))
        return ds_link::kUnknownRequest;
    ds_link::Request request = ds_link::MakeRequest(static_cast<uint8_t>(address), Service::kDriveId, {});
    ds_link::Answer answer;
    const ds_link::CallResult result = session.Call(request, answer);
    // The caller's id is written only on success and keeps its old value otherwise.
    if (result.code == ds_link::kCodeOk)
        *id = ds_link::ReadDriveId(answer);
    return result.code;
}

// Calls deliver at most once, before returning. The text lives only for that callback, so a
// receiver that wants to keep it must copy it.
DS_ENTRY int32_t ReadDriveSerialNumber(int32_t address, int32_t type, void (*deliver)(void*, const char*),
                                       void* context)
{
    if (deliver == nullptr || !IsAddress(address) || !IsType(type))
        return ds_link::kUnknownRequest;
    ds_link::Request request = ds_link::MakeRequest(static_cast<uint8_t>(address), Service::kSerial,
                                                    {.type = TypeCode(type)});
    ds_link::Answer answer;
    const ds_link::CallResult result = session.Call(request, answer);
    // An empty serial number is still a success: the code is kCodeOk and deliver is not called.
    if (result.code == ds_link::kCodeOk && answer.length > 0) {
        // The payload is counted bytes with no closing zero; the string copy supplies the one that
        // c_str needs.
        const std::string text(answer.payload.begin(), answer.payload.begin() + answer.length);
        deliver(context, text.c_str());
    }
    return result.code;
}

DS_ENTRY int32_t ReadDriveInfo(int32_t address, int32_t type, uint8_t* area)
{
    return ReadArea(address, Service::kInfo, {.type = TypeCode(type)}, area);
}

DS_ENTRY int32_t ReadDriveStatus(int32_t address, int32_t type, uint8_t* area)
{
    return ReadArea(address, Service::kStatus, {.type = TypeCode(type)}, area);
}

DS_ENTRY int32_t UpgradeDriveFirmware(int32_t, int32_t, const char*, const char*, int32_t)
{
    return ds_link::kNotSupported;
}

// Reads a single atomic, so another thread can poll it while a list read or restore runs. The rest
// of the session has no lock of its own.
DS_ENTRY int32_t GetProgress()
{
    return session.Progress();
}

// A code other than kCodeOk means deliver was never called, so a receiver needs no clean-up of a
// partial list.
DS_ENTRY int32_t ReadParameterListFromDrive(int32_t address, int32_t type, void (*deliver)(void*, int32_t, int32_t),
                                            void* context)
{
    if (deliver == nullptr || !IsAddress(address) || !IsType(type))
        return ds_link::kUnknownRequest;
    // Wraps the C function and its context for ReadList, which uses the wrapper only until it
    // returns.
    return session.ReadList(static_cast<uint8_t>(address), TypeCode(type),
                            [deliver, context](int32_t first, int32_t second) { deliver(context, first, second); });
}

DS_ENTRY int32_t WriteParameterListToDrive(int32_t, const int32_t*, size_t, const int32_t*, size_t, int32_t, int32_t,
                                           int32_t)
{
    return ds_link::kNotSupported;
}

DS_ENTRY int32_t ReadUserParameterFromDrive(int32_t, int32_t, const int32_t*, size_t)
{
    return ds_link::kNotSupported;
}

// The three numbers go into the request as given; a wrong one is for the drive to refuse.
DS_ENTRY int32_t ReadSingleParameterFromDrive(int32_t address, int32_t a, int32_t b, int32_t c, uint8_t* area)
{
    return ReadArea(address, Service::kRead, {.a = a, .b = b, .c = c}, area);
}

// Goes to Session::Call directly instead of through Command, because Command passes on only the
// code and this entry also needs to know whether the drive answered.
DS_ENTRY int32_t WriteSingleParameterToDrive(int32_t address, int32_t a, int32_t b, int32_t raw)
{
    if (!IsAddress(address))
        return ds_link::kUnknownRequest;
    ds_link::Request request =
        ds_link::MakeRequest(static_cast<uint8_t>(address), Service::kWrite, {.a = a, .b = b, .value = raw});
    ds_link::Answer answer;
    // kNoAnswer with answered set is a code the drive itself sent and is passed on unchanged; with
    // answered clear, the time ran out and kWriteUnanswered takes its place.
    const ds_link::CallResult result = session.Call(request, answer);
    // Without an answer the write may or may not have landed: never "refused".
    return result.code == ds_link::kNoAnswer && !result.answered ? int32_t{ds_link::kWriteUnanswered} : result.code;
}

DS_ENTRY int32_t RestoreDefaultParamSet(int32_t address, int32_t set)
{
    // A poller sees 0 during the exchange and 100 afterwards, whatever the code. A return added
    // between the two calls would leave the progress at 0.
    session.SetProgress(0);
    const int32_t code = Command(address, Service::kRestore, {.value = set});
    session.SetProgress(100);
    return code;
}

DS_ENTRY int32_t RunDrive(int32_t address, int32_t type)
{
    return Command(address, Service::kRun, {.type = TypeCode(type)});
}

DS_ENTRY int32_t StopDrive(int32_t address, int32_t type)
{
    return Command(address, Service::kStop, {.type = TypeCode(type)});
}

DS_ENTRY int32_t ResetDrive(int32_t address, int32_t type)
{
    return Command(address, Service::kReset, {.type = TypeCode(type)});
}

DS_ENTRY int32_t SetDriveSpeedRef(int32_t address, int32_t type, int32_t speed)
{
    return Command(address, Service::kSpeed, {.type = TypeCode(type), .value = speed});
}

#ifndef DS_WITHOUT_READ_DRIVE_VARIABLES
// A build that defines the macro above has no such symbol, so a program looking it up by name must
// be ready not to find it.
DS_ENTRY int32_t ReadDriveVariables(int32_t address, int32_t type, uint8_t* area)
{
    return ReadArea(address, Service::kVariables, {.type = TypeCode(type)}, area);
}
#endif

// Only records the path. A line already open stays as it is until the next open, so this belongs
// before InitializeDriveSupport.
DS_ENTRY int32_t DsSetDevicePath(const char* port, const char* path)
{
    return session.SetDevicePath(port, path);
}
