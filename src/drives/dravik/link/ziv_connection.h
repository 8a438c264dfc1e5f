#pragma once

#include "drives/dravik/link/ziv_buffer.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_dez_ov.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_link_settings.h"
#include "drives/dravik/link/ziv_records.h"
#include "drives/dravik/link/ziv_services.h"
#include "model/connection.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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
        // Told when a transfer lost the link or opened it again, before the
        // transfer answers: the owner hears of the change first (the drive
        // may be another one).
        std::function<void()> linkChanged;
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

    // The owner's wait: false when its thread was asked to stop first.
    bool Wait(uint32_t milliseconds) { return services_.wait(milliseconds); }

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

    // The service operations (ziv_services.cpp). Reads write their result
    // only on success unless said; a layout tells the caller how to decode.

    // Zeros on failure.
    int ReadParameterRecord(uint32_t index, ZivParameterRecord& record);
    // kZivInvalidMmiRecord for an empty record, kZivProtectedMmiRecord for
    // one the drive alone writes.
    int ReadMmiRecordChecked(uint32_t index, ZivParameterRecord& record);
    int ReadInputs(ZivInputs& inputs, uint32_t& layout);
    int ReadOperatingData(ZivOperatingData& data, uint32_t& layout);
    // From table 187 the word as sent, from table 114 one bit per byte.
    int ReadOutputs(bool useTable187, uint32_t& outputs);
    int ReadAnalogInfo(ZivAnalogInfo& info, uint32_t& layout);
    int ReadVoltages(ZivVoltages& voltages);
    // Zeros on failure.
    int ReadTable116(uint8_t entry, ZivErrorChronologyEntry& values);
    int ReadVersionGroup(ZivVersionRecord& record, uint32_t& layout);
    int ReadTable19Block(ZivErrorCounters& counters);
    int ReadTableFloat(uint16_t table, double& value);
    int ReadTableValue(uint16_t table, uint32_t& value);
    int ReadTableSignedValue(uint16_t table, int32_t& value);
    int ReadTableByte(uint16_t table, uint8_t& value);
    int ReadStoState(uint32_t& state);
    int ReadHostName(std::wstring& name);
    int ReadDefaultHostName(std::wstring& name);
    // Zeros on failure.
    int ReadLutHeader(ZivLookupTableHeader& header);
    // The whole area is cleared when a read fails.
    int ReadLutData(uint32_t index, ZivLookupTable& table);
    // These four copy what arrived, however short.
    int ReadTable40(ZivBuffer& answer);
    int ReadTable42(ZivBuffer& answer);
    int ReadTable203(ZivBuffer& answer);
    int ReadIotData(zkx::NativeID id, ZivUtilisationArea& area);
    int ReadPulseMap(ZivPulseMap& map);
    // "FF:FF:FF:FF:FF:FF" on failure.
    int ReadMacAddress(std::wstring& text);
    int RequestDriveTypeFlags() { return ReadDriveTypeFlags(); }
    int PollDeviceScope(ZivBuffer& answer);
    int ReadInternalScopeState(ZivBuffer& answer);
    // The buffer's length is the number of bytes wanted.
    int ReadInternalScopeData(uint32_t address, ZivBuffer& buffer);

    // The writes; sent gets the record as it went to the drive.
    int WriteParameterRecord(const ZivParameterRecord& record, uint8_t accessLevel, int mode,
                             ZivParameterRecord& sent);
    int WriteMmiRecord(const ZivParameterRecord& record, int mode, ZivParameterRecord& sent);
    // sent, when given, gets the record as it went to the drive.
    int WriteParameterText(uint32_t index, std::wstring_view text, ZivParameterRecord* sent = nullptr);
    int WriteMmiText(uint32_t index, std::wstring_view text, ZivParameterRecord* sent = nullptr);
    int WriteHostName(std::wstring_view text);
    int ResetHostName();
    int WriteLut(const ZivLookupTableHeader& header, const ZivLookupTable& table);
    int WritePulseMap(const ZivPulseMap& map);
    int AcknowledgeError();
    int DeleteErrorHistory(int mode);
    int ResetEthernetIpParameters();
    int StartSelfCommissioning();
    int StopSelfCommissioning();
    int ContinueSelfCommissioning();
    int AcknowledgeMultipumpErrors();
    int InitSimulation();
    int ResetSimulation();
    int WriteSimulationValue(uint16_t table, float value);
    int WriteIoStimulation(std::span<const uint8_t> inputs, std::span<const uint8_t> outputs, uint32_t value);
    int SendTftpStatus(uint8_t status);
    int SendTftpMd5Checksum(const ZivMd5Digest& digest);
    int SendSetpoint(float value);
    int SendRemoteOnOff(uint32_t channel, bool on);
    int StartDeviceScope(std::span<const uint8_t> configuration);
    int ConfigureInternalScope(std::span<const uint8_t> settings);
    // 0x80, 0xC0 and 0xC2 restart the drive: the link is closed after them.
    int SendCommand(uint8_t command);
    int WriteFlashRecord(uint32_t address, const ZivBuffer& bytes, bool verify);
    // The loader's flash: its first address and one past its last.
    int ReadFlashRange(uint32_t& first, uint32_t& end);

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
    int QueryRecord(uint16_t table, uint32_t index, ZivParameterRecord& record);
    // Service helpers (ziv_services.cpp).
    int ReadFixed(uint16_t table, uint8_t* target, size_t n);
    int ReadLayouts(uint16_t table, uint8_t* area, std::initializer_list<size_t> sizes, uint32_t& layout);
    int WriteBytes(uint16_t table, const uint8_t* bytes, size_t n);
    int ExchangeBytes(uint16_t table, const uint8_t* bytes, size_t n);
    int ExchangeDword(uint16_t table, uint32_t value);
    int ReadMemory(uint8_t selector, uint32_t address, uint8_t* target, size_t n);
    int WriteMemory(uint8_t selector, uint32_t address, const uint8_t* bytes, size_t n);
    int WritePages(uint32_t address, const uint8_t* bytes, size_t pages, size_t lastSize);
    int ReadLutPages(uint32_t address, ZivLookupTable& table);
    int SendParameterRecord(const ZivParameterRecord& record, uint8_t lastByte);
    int SendMmiRecord(const ZivParameterRecord& record);
    uint16_t InternalScopeTable() const;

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

// The default driver: a copy of the drive library of the program's folder,
// whatever the port. The simulator port's driver answers in process; the
// communication thread, above the simulated drive, makes that one.
std::unique_ptr<DEZ_OV> MakeLibraryDriver(const zkx::DevicePort& port);

} // namespace ZIV
