#pragma once

#include "zk/library_copies/library_copy_pool.h"

#include <cstdint>

namespace ZIV {

// The two modes of WR_RD_Table.
inline constexpr uint8_t kQueryMode = 1;
inline constexpr uint8_t kExchangeMode = 0;

// Result of an entry the loaded library copy lacks, or of every entry when no
// copy could be loaded.
inline constexpr uint8_t kZivEntryMissing = 112;

// The binding to one copy of the drive protocol library: each object loads a
// copy of its own from a pool, so each connection has a library instance of
// its own. Every operation forwards to the entry of the same name.
class DEZ_OV {
public:
    // Loads the next free copy of the pool; without one every operation
    // answers kZivEntryMissing. The pool must outlive the binding.
    explicit DEZ_OV(zk::LibraryCopyPool& pool);
    // Hands the copy back to its pool.
    virtual ~DEZ_OV();
    DEZ_OV(const DEZ_OV&) = delete;
    DEZ_OV& operator=(const DEZ_OV&) = delete;

    virtual uint8_t SetCOMPort(int port, int baud);
    virtual uint8_t SetCOMPortEx(int port, int baud, int format);
    virtual uint8_t SetTCPPort(int port, const char* host);
    virtual uint8_t SetTCPPortEx(int port, const char* host, int option);
    virtual uint8_t SetContrDataFormat(int format);
    virtual uint8_t SetBusAdr(int mode, uint8_t* address);
    virtual uint8_t Online();
    virtual void Offline();
    virtual uint8_t Login(char* text);
    virtual uint8_t RD_Table(uint16_t table, uint8_t* length, uint8_t* data);
    virtual uint8_t WR_Table(uint16_t table, uint8_t length, uint8_t* data);
    virtual uint8_t RD_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data);
    virtual uint8_t WR_Page(uint8_t selector, uint32_t address, uint8_t length, uint8_t* data);
    virtual uint8_t WR_RD_Table(uint16_t table, uint8_t mode, uint8_t* length, uint8_t* data);

    // The two entries of our own: the device file of a serial port number,
    // and the TCP port the library connects to in place of 80. Entries the
    // copy lacks answer kZivEntryMissing.
    virtual uint8_t SetDevicePath(int port, const char* path);
    virtual uint8_t SetTcpServicePort(int port);

    bool HasLibrary() const { return library_ != nullptr; }

protected:
    // Loads nothing: for drivers that answer in process.
    DEZ_OV();

private:
    using SetCOMPortEntry = uint8_t (*)(int, int);
    using SetCOMPortExEntry = uint8_t (*)(int, int, int);
    using SetTCPPortEntry = uint8_t (*)(int, const char*);
    using SetTCPPortExEntry = uint8_t (*)(int, const char*, int);
    using SetContrDataFormatEntry = uint8_t (*)(int);
    using SetBusAdrEntry = uint8_t (*)(int, uint8_t*);
    using OnlineEntry = uint8_t (*)();
    using OfflineEntry = void (*)();
    using LoginEntry = uint8_t (*)(char*);
    using RD_TableEntry = uint8_t (*)(uint16_t, uint8_t*, uint8_t*);
    using WR_TableEntry = uint8_t (*)(uint16_t, uint8_t, uint8_t*);
    using RD_PageEntry = uint8_t (*)(uint8_t, uint32_t, uint8_t, uint8_t*);
    using WR_PageEntry = uint8_t (*)(uint8_t, uint32_t, uint8_t, uint8_t*);
    using WR_RD_TableEntry = uint8_t (*)(uint16_t, uint8_t, uint8_t*, uint8_t*);
    using SetDevicePathEntry = uint8_t (*)(int, const char*);
    using SetTcpServicePortEntry = uint8_t (*)(int);

    void FindEntries();

    zk::LibraryCopyPool* pool_ = nullptr;
    zk::LibraryHandle library_ = nullptr;
    SetCOMPortEntry setComPort_ = nullptr;
    SetCOMPortExEntry setComPortEx_ = nullptr;
    SetTCPPortEntry setTcpPort_ = nullptr;
    SetTCPPortExEntry setTcpPortEx_ = nullptr;
    SetContrDataFormatEntry setContrDataFormat_ = nullptr;
    SetBusAdrEntry setBusAdr_ = nullptr;
    OnlineEntry online_ = nullptr;
    OfflineEntry offline_ = nullptr;
    LoginEntry login_ = nullptr;
    RD_TableEntry rdTable_ = nullptr;
    WR_TableEntry wrTable_ = nullptr;
    RD_PageEntry rdPage_ = nullptr;
    WR_PageEntry wrPage_ = nullptr;
    WR_RD_TableEntry wrRdTable_ = nullptr;
    SetDevicePathEntry setDevicePath_ = nullptr;
    SetTcpServicePortEntry setTcpServicePort_ = nullptr;
};

// The pool of "Dez_OV.so" and its numbered copies in the program's folder,
// made on first use.
zk::LibraryCopyPool& GetZivLibraryCopyPool();

// True while the pool still has a copy no connection has loaded.
bool IsZivLibraryAvailable();

} // namespace ZIV
