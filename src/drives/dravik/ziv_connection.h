#pragma once

#include "drives/dravik/ziv_buffer.h"
#include "drives/dravik/ziv_device_kind.h"
#include "drives/dravik/ziv_dez_ov.h"
#include "drives/dravik/ziv_feature_block.h"
#include "drives/dravik/ziv_link_settings.h"
#include "drives/dravik/ziv_records.h"
#include "model/connection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ZIV {

// The link to one Dravik drive: opens the serial or TCP transport, logs in,
// reads the drive's identification and features, talks to one of two bus
// addresses, logs in again when the drive asks and closes on a lost link, so
// the next transfer reconnects. One communication thread owns it and is its
// only caller; it has no lock. Every operation answers 0 or a ZIV result.
class Connection : public zkx::Connection {
public:
    // Makes the protocol driver for a port, once, at the first open.
    using DriverFactory = std::function<std::unique_ptr<DEZ_OV>(const zkx::DevicePort&)>;
    // Waits the time unless the owner asks its thread to stop first; false
    // when cut short.
    using WaitFunction = std::function<bool(uint32_t milliseconds)>;
    using SettingsSource = std::function<ZivLinkSettings()>;

    // Whatever is left empty takes its default: the library binding of the
    // program's folder, a plain sleep, the settings store.
    struct Services {
        DriverFactory makeDriver;
        WaitFunction wait;
        SettingsSource readSettings;
    };

    using AccessMaps = std::array<ZivBitSet200, 4>;

    explicit Connection(Services services = {});
    ~Connection() override;

    // Transport, bus address reset and Online; 0 also when already open.
    int Open() override;
    // Open, login and identification; on a failure after the open the link
    // is closed again.
    int Connect() override;
    int Close() override;
    int Poll() override;

    // The six transfers. Each reconnects when the link is closed, selects
    // the bus address, repeats the call once after a new login when the
    // drive asks for one, and closes the link when the drive is gone.
    int QueryTable(uint16_t table, ZivBuffer& buffer);
    int ExchangeTable(uint16_t table, ZivBuffer& buffer);
    int ReadTable(uint16_t table, ZivBuffer& buffer);
    int WriteTable(uint16_t table, ZivBuffer& buffer);
    // The buffer's length is the number of bytes wanted.
    int ReadPage(uint8_t selector, uint32_t address, ZivBuffer& buffer);
    int WritePage(uint8_t selector, uint32_t address, ZivBuffer& buffer);

    // 0 or 1; takes effect at the next transfer.
    void SetBusAddressIndex(uint32_t index) { busAddressIndex_ = index; }
    void SelectBusAddress();
    int SetBusAddress(uint8_t address);
    int ResetBusAddress();
    int Login();

    int ReadIdentification(ZivIdentificationRecord& record);
    int ReadVersionInfo(ZivVersionRecord& record, uint32_t& layout);
    int ReadTable179(ApplBoardType& boardType);
    int ReadFeatureFlags();
    void SetDefaultFeatureFlags();
    int ReadTableAccessMaps();
    int ReadDriveTypeFlags();
    int ReadMmiRecord(uint32_t index, ZivParameterRecord& record);

    const ZivIdentificationRecord& GetIdentification() const { return identification_; }
    const ZivVersionRecord& GetVersionRecord() const { return version_; }
    uint8_t GetDeviceKind() const { return identification_.bytes[kDeviceKindOffset]; }
    ApplBoardType GetApplBoardType() const { return applBoardType_; }
    const AccessMaps& GetTableAccessMaps() const { return accessMaps_; }
    uint32_t GetDriveTypeNumber() const { return driveTypeNumber_; }
    const ZivBitSet200& GetDriveTypeFlags() const { return driveTypeFlags_; }
    const ZivFeatureBlock& GetFeatureBlock() const { return features_; }
    const std::wstring& GetDeviceName() const { return deviceName_; }
    uint32_t GetBusAddressIndex() const { return busAddressIndex_; }
    uint8_t GetCurrentBusAddress() const { return currentBusAddress_; }

    static constexpr size_t kDeviceKindOffset = 28;
    static constexpr size_t kLoginBufferSize = 64;

private:
    // Runs one library call the way every transfer does.
    template <typename Call>
    int Transfer(ZivBuffer& buffer, Call call);
    // A 3, 4 or 7 on an open link means the drive is gone.
    void CheckLinkLoss(int result);
    int OpenTransport(const ZivLinkSettings& settings);
    int ReadOneByteTable179(ApplBoardType& boardType);

    Services services_;
    std::unique_ptr<DEZ_OV> driver_;
    std::string loginText_;
    char loginBuffer_[kLoginBufferSize] = {};
    std::wstring deviceName_;
    ZivIdentificationRecord identification_;
    ZivVersionRecord version_;
    ApplBoardType applBoardType_ = 0;
    AccessMaps accessMaps_;
    uint32_t driveTypeNumber_ = 0;
    ZivBitSet200 driveTypeFlags_;
    ZivFeatureBlock features_;
    uint32_t busAddressIndex_ = 0;
    uint8_t currentBusAddress_ = 0;
    std::array<uint8_t, 2> busAddresses_{};
    // What closed the link last time a transfer found it lost.
    int linkLossResult_ = 0;
};

} // namespace ZIV
