/*
 * Connects a C++ object to one loaded copy of the drive library. The constructor takes a copy from
 * the pool and looks up the entries by name once; after that a method just tests its stored
 * pointer and calls through it. A null pointer stands for both a missing library and a missing
 * entry, so the methods need no separate check of the library.
 */
#include "drives/dravik/link/ziv_dez_ov.h"

#include "zk/platform/program_file.h"

namespace ZIV {

namespace {

// Entry is deduced from the member passed in, so the signature comes from the header alone. The
// cast cannot check it against the library: a wrong alias would still compile and go wrong only at
// the call.
template <typename Entry>
void Find(zk::LibraryHandle library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(zk::FindLibraryEntry(library, name));
}

} // namespace

// Leaves the pool, the library and the entry pointers null, so the destructor frees nothing and a
// method that a derived class does not override answers kZivEntryMissing.
DEZ_OV::DEZ_OV() = default;

DEZ_OV::DEZ_OV(zk::LibraryCopyPool& pool)
    : pool_(&pool), library_(pool.LoadNext())
{
    if (library_)
        FindEntries();
}

DEZ_OV::~DEZ_OV()
{
    // The pool pointer is null only in objects built without a library, so this one test guards
    // both pointers.
    if (library_)
        pool_->Free(library_);
}

// The strings have to match the library's exported names exactly. A wrong name raises no error
// here and shows up only when the method answers kZivEntryMissing. The last two entries carry a
// Ziv prefix that their methods lack.
void DEZ_OV::FindEntries()
{
    Find(library_, "SetCOMPort", setComPort_);
    Find(library_, "SetCOMPortEx", setComPortEx_);
    Find(library_, "SetTCPPort", setTcpPort_);
    Find(library_, "SetTCPPortEx", setTcpPortEx_);
    Find(library_, "SetContrDataFormat", setContrDataFormat_);
    Find(library_, "SetBusAdr", setBusAdr_);
    Find(library_, "Online", online_);
    Find(library_, "Offline", offline_);
    Find(library_, "Login", login_);
    Find(library_, "RD_Table", rdTable_);
    Find(library_, "WR_Table", wrTable_);
    Find(library_, "RD_Page", rdPage_);
    Find(library_, "WR_Page", wrPage_);
    Find(library_, "WR_RD_Table", wrRdTable_);
    Find(library_, "ZivSetDevicePath", setDevicePath_);
    Find(library_, "ZivSetTcpServicePort", setTcpServicePort_);
}

// The library's own result passes through unchanged and shares the byte with kZivEntryMissing. The
// forwarding methods below that return a value work the same way.
uint8_t DEZ_OV::SetCOMPort(int port, int baud)
{
    return setComPort_ ? setComPort_(port, baud) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetCOMPortEx(int port, int baud, int format)
{
    return setComPortEx_ ? setComPortEx_(port, baud, format) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetTCPPort(int port, const char* host)
{
    return setTcpPort_ ? setTcpPort_(port, host) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetTCPPortEx(int port, const char* host, int option)
{
    return setTcpPortEx_ ? setTcpPortEx_(port, host, option) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetContrDataFormat(int format)
{
    return setContrDataFormat_ ? setContrDataFormat_(format) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetBusAdr(int mode, uint8_t* address)
{
    return setBusAdr_ ? setBusAdr_(mode, address) : kZivEntryMissing;
}

uint8_t DEZ_OV::Online()
{
    return online_ ? online_() : kZivEntryMissing;
}

// There is no result to carry kZivEntryMissing, so a missing entry goes unnoticed by the caller.
void DEZ_OV::Offline()
{
    if (offline_)
        offline_();
}

uint8_t DEZ_OV::Login(char* text)
{
    return login_ ? login_(text) : kZivEntryMissing;
}

// The length goes in as a pointer, which lets the library write it; WR_Table passes it by value.
uint8_t DEZ_OV::RD_Table(uint16_t table, uint8_t* length, uint8_t* data)
{
    return rdTable_ ? rdTable_(table, length, data) : kZivEntryMissing;
}

uint8_t DEZ_OV::WR_Table(uint16_t table, uint8_t length, uint8_t* data)
{
    return wrTable_ ? wrTable_(table, length, data) : kZivEntryMissing;
}

uint8_t DEZ_OV::RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    return rdPage_ ? rdPage_(selector, address, length, data) : kZivEntryMissing;
}

uint8_t DEZ_OV::WR_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data)
{
    return wrPage_ ? wrPage_(selector, address, length, data) : kZivEntryMissing;
}

uint8_t DEZ_OV::WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data)
{
    return wrRdTable_ ? wrRdTable_(table, mode, length, data) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetDevicePath(int port, const char* path)
{
    return setDevicePath_ ? setDevicePath_(port, path) : kZivEntryMissing;
}

uint8_t DEZ_OV::SetTcpServicePort(int port)
{
    return setTcpServicePort_ ? setTcpServicePort_(port) : kZivEntryMissing;
}

// The path starts from the program's own file and not from the working directory: a program
// /opt/app/tool gives /opt/app/Dez_OV.so.
zk::LibraryCopyPool& GetZivLibraryCopyPool()
{
    // A function-local static: made once under the language's thread-safe
    // initialisation, destroyed at exit.
    static zk::LibraryCopyPool pool(
        (zk::platform::ProgramFile().parent_path() / "Dez_OV.so").lexically_normal().wstring());
    return pool;
}

// This only counts and reserves nothing. Another binding can take the last copy before the caller
// makes its own, so HasLibrary still has to be checked after construction.
bool IsZivLibraryAvailable()
{
    return GetZivLibraryCopyPool().CountUnused() > 0;
}

} // namespace ZIV
