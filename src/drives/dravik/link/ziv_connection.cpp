/*
 * Opens a link to a drive through a driver library, logs in, finds out what the drive supports and
 * then carries table and page transfers. Connect keeps a fixed order because later steps use
 * earlier results: the version word feeds the default feature flags, and the flags decide which
 * further tables are read. Table and page calls go through Transfer, which connects if needed,
 * selects the bus address, repeats once after a new login and closes a lost link. The bus address,
 * the feature flags and the reason for a lost link are shared between these steps.
 */
#include "drives/dravik/link/ziv_connection.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/ziv_bcd.h"
#include "drives/dravik/link/ziv_default_features.h"
#include "drives/dravik/link/ziv_result.h"
#include "drives/dravik/link/ziv_tables.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace ZIV {
namespace {

constexpr uint16_t kApplBoardTable = 179;
constexpr uint16_t kAccessMapTable01 = 199;
constexpr uint16_t kAccessMapTable23 = 200;
constexpr uint16_t kFeatureTable = 230;
constexpr uint16_t kDriveTypeTable = 232;

// A serial line opens at this rate when the port string gives none.
constexpr int kSerialLineBaudRate = 38400;
constexpr int kTcpPort = 80;
constexpr int kBusAddressOff = 0;
constexpr int kBusAddressOn = 1;

constexpr uint32_t kBluetoothWaitMs = 2000;
constexpr uint32_t kFeatureReadPauseMs = 750;
// Six reads have five pauses between them, so the waiting adds up to at most 5 x 750 = 3750 ms.
constexpr int kFeatureReads = 6;
constexpr uint32_t kApplBoardRetryWaitMs = 2000;
// An "MPP" drive that answers board 6 has not finished starting its board.
constexpr uint8_t kApplBoardRetryKind = 4;
constexpr uint8_t kApplBoardNotReady = 6;
constexpr uint8_t kMultiPumpKind = 2;
constexpr std::array<uint8_t, 2> kMultiPumpAddresses{1, 2};

constexpr uint32_t kDeviceNameRecord = 31;
// Records of tables 9 and 90 are asked for by index and this byte.
constexpr uint8_t kRecordReadRequest = 5;

// Two maps lie one behind the other in an answer, so this is also the offset of the second.
constexpr size_t kAccessMapBytes = kZivBitSet200Bytes;

// The default wait cannot be interrupted and so reports true. A wait service that returns false
// makes the callers end with kZivThreadError.
bool SleepWholeTime(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
}

// A request that does not fit the data area never reaches the library.
bool FitsDataArea(const ZivBuffer& buffer)
{
    return buffer.length <= ZivBuffer::kDataSize;
}

// An answer that claims more than the data area holds is cut to it, so no
// reader goes beyond, and a success becomes one of the wrong size.
int CheckAnswerLength(int result, ZivBuffer& buffer)
{
    if (FitsDataArea(buffer))
        return result;
    buffer.length = ZivBuffer::kDataSize;
    // A length of 255 with kZivOk becomes 250 with kZivLengthMismatch; a result that is already an
    // error is kept, as it says more.
    return result == kZivOk ? kZivLengthMismatch : result;
}

} // namespace

std::unique_ptr<DEZ_OV> MakeLibraryDriver(const zkx::DevicePort&)
{
    return std::make_unique<DEZ_OV>(GetZivLibraryCopyPool());
}

// A service left empty gets its default here, so a caller can replace one alone. linkChanged has
// no default and is tested before it is called.
Connection::Connection(Services services) : services_(std::move(services))
{
    if (!services_.makeDriver)
        services_.makeDriver = MakeLibraryDriver;
    if (!services_.wait)
        services_.wait = SleepWholeTime;
    if (!services_.readSettings)
        services_.readSettings = [] { return ReadZivLinkSettings(); };
}

Connection::~Connection()
{
    Close();
}

int Connection::Open()
{
    if (IsOpen())
        return kZivOk;
    // Close keeps the driver, so opening again reuses the same one.
    if (!driver_)
        driver_ = services_.makeDriver(GetPort());
    if (!driver_)
        return kZivEntryMissing;
    const ZivLinkSettings settings = services_.readSettings();
    // Cut by one to leave room for the zero that ends the text in the login buffer.
    loginText_ = zk::EncodeWindows1252(settings.loginText).substr(0, kLoginBufferSize - 1);
    int result = OpenTransport(settings);
    if (result == kZivOk) {
        // A reused driver may still have an address selected from the earlier connection, so the
        // selection is switched off before going online.
        result = ResetBusAddress();
        if (result == kZivOk)
            result = driver_->Online();
    }
    // The link counts as open only after all steps succeeded; until then CheckLinkLoss does
    // nothing.
    SetOpen(result == kZivOk);
    return result;
}

int Connection::OpenTransport(const ZivLinkSettings& settings)
{
    const zkx::DevicePort& port = GetPort();
    // The library's own extra entries carry what it cannot know: a copy
    // that lacks them works as without.
    const auto extraFailed = [](uint8_t result) { return result != kZivOk && result != kZivEntryMissing; };
    if (port.IsTcp() && !port.IsSimulator()) {
        const uint8_t service = driver_->SetTcpServicePort(settings.tcpServicePort);
        if (extraFailed(service))
            return service;
        const std::string host = zk::EncodeWindows1252(port.GetExtra());
        return driver_->SetTCPPort(kTcpPort, host.c_str());
    }
    const int number = static_cast<int>(port.GetComPortNumber());
    if (port.IsZiv() && number == 0)
        return kZivPortUnknown;
    if (!port.IsSimulator()) {
        // An empty path makes the library forget one an earlier connect set.
        const std::wstring path =
            zk::SerialPortMap(settings.portEntries, settings.deviceFolder).DevicePath(static_cast<uint16_t>(number));
        const uint8_t mapped = driver_->SetDevicePath(number, zk::WideToUtf8(path).c_str());
        if (extraFailed(mapped))
            return mapped;
    }
    return driver_->SetCOMPort(number, port.GetBaudRate(kSerialLineBaudRate));
}

// Failures up to the read of table 179 close the link again, so the next attempt starts from Open.
// The device name, the drive type and the access maps are optional: their results are ignored, and
// only a link lost on the way counts.
int Connection::Connect()
{
    int result = Open();
    if (result != kZivOk)
        return result;
    const auto fail = [this](int failure) {
        Close();
        return failure;
    };
    if (GetPort().IsBluetooth() && !services_.wait(kBluetoothWaitMs))
        return fail(kZivThreadError);
    result = Login();
    if (result != kZivOk)
        return fail(result);
    // A connect that ends here leaves the identification, version, feature flags and name as they
    // were.
    if (GetPort().IsSimulator() || !IsIdentifyAfterLogin())
        return kZivOk;

    result = ReadIdentification(identification_);
    if (result != kZivOk)
        return fail(result);
    // After ResetBusAddress both entries are 0 and match the current address, so transfers switch
    // nothing. With 1 and 2 entered, the next transfer, the version read, first selects one of
    // them.
    if (GetDeviceKind() == kMultiPumpKind)
        busAddresses_ = kMultiPumpAddresses;
    uint32_t layout = 0;
    result = ReadVersionInfo(version_, layout);
    if (result != kZivOk)
        return fail(result);
    // Whatever the drive answers, the block then holds its flags or the
    // defaults; only a stop or a lost link ends the connect here.
    if (ReadFeatureFlags() == kZivThreadError)
        return fail(kZivThreadError);
    // ReadFeatureFlags can fall back to defaults and report kZivOk although its read lost the
    // link. The closed state shows it, and linkLossResult_ holds the reason.
    if (!IsOpen())
        return linkLossResult_;
    if (features_.Has(kFeatureTable179)) {
        result = ReadTable179(applBoardType_);
        if (result != kZivOk)
            return fail(result);
    }

    // Cleared first so that a failed read or an empty record does not leave the name from an
    // earlier connect.
    deviceName_.clear();
    ZivParameterRecord record;
    if (ReadMmiRecord(kDeviceNameRecord, record) == kZivOk && !record.IsEmpty())
        deviceName_ = record.GetSecondText();

    if (features_.Has(kFeatureDriveTypeTable))
        ReadDriveTypeFlags();
    else if (features_.Has(kFeatureAccessMaps))
        ReadTableAccessMaps();
    // A link lost in the reads whose results do not count is no success.
    return IsOpen() ? kZivOk : linkLossResult_;
}

// Does nothing on a closed link, so failure paths and the destructor can call it at any point. The
// answer of Offline is not used: the link counts as closed either way.
int Connection::Close()
{
    if (IsOpen()) {
        if (driver_)
            driver_->Offline();
        SetOpen(false);
    }
    return kZivOk;
}

int Connection::Poll()
{
    return kZivOk;
}

// The common path of the table and page calls. The repeat happens once at most: a second
// kZivLoginRequired goes back to the caller, so a drive that keeps refusing cannot cause a loop.
// When the new login fails, the caller gets the first result.
template <typename Call>
int Connection::Transfer(ZivBuffer& buffer, Call call)
{
    int result = TryConnect();
    if (result != kZivOk)
        return result;
    if (IsStateChanged() && services_.linkChanged)
        services_.linkChanged();
    SelectBusAddress();
    // The refused call may have left its answer in the buffer; the repeat
    // sends the request again.
    const ZivBuffer request = buffer;
    result = call();
    if (IsOpen() && result == kZivLoginRequired && Login() == kZivOk) {
        buffer = request;
        result = call();
    }
    // Checked after the repeat, so the result that counts is the one returned.
    CheckLinkLoss(result);
    return result;
}

// The reason is stored before Close, because Connect returns it once it finds the link closed. The
// callback comes last, so a listener that asks sees the closed state.
void Connection::CheckLinkLoss(int result)
{
    if (IsOpen() && IsLinkLoss(result)) {
        linkLossResult_ = result;
        SetStateChanged(true);
        Close();
        if (services_.linkChanged)
            services_.linkChanged();
    }
}

// The request and the answer share the buffer, and the driver writes the answer's length through
// the pointer. The length check sits inside the lambda so that it also covers the repeat after a
// login.
int Connection::QueryTable(uint16_t table, ZivBuffer& buffer)
{
    if (!FitsDataArea(buffer))
        return kZivLengthMismatch;
    return Transfer(buffer, [&] {
        return CheckAnswerLength(driver_->WR_RD_Table(table, kQueryMode, &buffer.length, buffer.data), buffer);
    });
}

int Connection::ExchangeTable(uint16_t table, ZivBuffer& buffer)
{
    if (!FitsDataArea(buffer))
        return kZivLengthMismatch;
    return Transfer(buffer, [&] {
        return CheckAnswerLength(driver_->WR_RD_Table(table, kExchangeMode, &buffer.length, buffer.data), buffer);
    });
}

int Connection::ReadTable(uint16_t table, ZivBuffer& buffer)
{
    if (!FitsDataArea(buffer))
        return kZivLengthMismatch;
    return Transfer(
        buffer, [&] { return CheckAnswerLength(driver_->RD_Table(table, &buffer.length, buffer.data), buffer); });
}

int Connection::WriteTable(uint16_t table, ZivBuffer& buffer)
{
    if (!FitsDataArea(buffer))
        return kZivLengthMismatch;
    // The length is passed by value, so the driver cannot change it and no answer check is needed.
    return Transfer(buffer, [&] { return driver_->WR_Table(table, buffer.length, buffer.data); });
}

int Connection::ReadPage(uint8_t selector, uint32_t address, ZivBuffer& buffer)
{
    if (!FitsDataArea(buffer))
        return kZivLengthMismatch;
    // The length byte says how many bytes to read and still holds that number afterwards.
    return Transfer(buffer, [&] { return driver_->RD_Page(selector, address, buffer.length, buffer.data); });
}

int Connection::WritePage(uint8_t selector, uint32_t address, ZivBuffer& buffer)
{
    if (!FitsDataArea(buffer))
        return kZivLengthMismatch;
    return Transfer(buffer, [&] { return driver_->WR_Page(selector, address, buffer.length, buffer.data); });
}

// Index 0 takes the first address and any other index the second. The comparison spares a transfer
// the switch, and the Online call that goes with it, while the address stays the same.
void Connection::SelectBusAddress()
{
    const uint8_t wanted = busAddresses_[busAddressIndex_ == 0 ? 0 : 1];
    if (wanted != currentBusAddress_)
        SetBusAddress(wanted);
}

int Connection::SetBusAddress(uint8_t address)
{
    int result = TryConnect();
    if (result != kZivOk)
        return result;
    uint8_t block[4] = {address, 0, 0, 0};
    result = driver_->SetBusAdr(kBusAddressOn, block);
    currentBusAddress_ = address;
    if (result == kZivOk)
        result = driver_->Online();
    CheckLinkLoss(result);
    return result;
}

// Also clears both wanted addresses; otherwise the next transfer would select one from the
// previous connection. Connect enters them again after the identification.
int Connection::ResetBusAddress()
{
    if (!driver_)
        return kZivEntryMissing;
    uint8_t block[4] = {};
    const int result = driver_->SetBusAdr(kBusAddressOff, block);
    currentBusAddress_ = 0;
    busAddresses_ = {};
    CheckLinkLoss(result);
    return result;
}

int Connection::Login()
{
    if (!driver_)
        return kZivEntryMissing;
    // Clearing the whole buffer ends the text with a zero and removes what an earlier login left
    // behind.
    std::memset(loginBuffer_, 0, sizeof loginBuffer_);
    std::memcpy(loginBuffer_, loginText_.data(), std::min(loginText_.size(), kLoginBufferSize - 1));
    return driver_->Login(loginBuffer_);
}

int Connection::ReadIdentification(ZivIdentificationRecord& record)
{
    ZivBuffer buffer;
    const int result = ReadTable(kIdentificationTable, buffer);
    // CopyOut refuses an answer shorter than the record, so a part of one does not pass as a
    // whole.
    return result != kZivOk ? result : buffer.CopyOut(record.bytes, record.kSize);
}

int Connection::ReadVersionInfo(ZivVersionRecord& record, uint32_t& layout)
{
    layout = 1;
    ZivBuffer buffer;
    const int result = ReadTable(kVersionTable, buffer);
    return result != kZivOk ? result : buffer.CopyOut(record.bytes, record.kSize);
}

int Connection::ReadOneByteTable179(ApplBoardType& boardType)
{
    ZivBuffer buffer;
    const int result = ReadTable(kApplBoardTable, buffer);
    if (result != kZivOk)
        return result;
    // Without this test an empty answer would pass as board type 0, the buffer's initial value.
    if (buffer.length == 0)
        return kZivLengthMismatch;
    boardType = buffer.data[0];
    return kZivOk;
}

int Connection::ReadTable179(ApplBoardType& boardType)
{
    boardType = 0;
    const int result = ReadOneByteTable179(boardType);
    // Board type 6 on a drive of kind 4 gets one more read after two seconds. The second answer is
    // returned as it is, even if it is 6 again.
    if (result != kZivOk || GetDeviceKind() != kApplBoardRetryKind || boardType != kApplBoardNotReady)
        return result;
    if (!services_.wait(kApplBoardRetryWaitMs))
        return kZivThreadError;
    return ReadOneByteTable179(boardType);
}

// Reads until the block is marked both valid and complete. Each answer of the right size replaces
// the block, so one that is valid but still incomplete after the sixth read is kept, with kZivOk.
// If a read fails while the block is marked valid, the block stays and the error is returned;
// without that mark the defaults take its place and the result is kZivOk.
int Connection::ReadFeatureFlags()
{
    int result = kZivOk;
    for (int read = 0; read < kFeatureReads; ++read) {
        if (read > 0 && !services_.wait(kFeatureReadPauseMs))
            return kZivThreadError;
        ZivBuffer buffer;
        result = ReadTable(kFeatureTable, buffer);
        if (result != kZivOk)
            break;
        if (buffer.length != ZivFeatureBlock::kSize) {
            result = kZivInvalidDataLength;
            break;
        }
        std::memcpy(features_.bytes, buffer.data, ZivFeatureBlock::kSize);
        if (features_.Has(kFeatureFlagsValid) && features_.Has(kFeatureFlagsComplete))
            return kZivOk;
    }
    if (features_.Has(kFeatureFlagsValid))
        return result;
    SetDefaultFeatureFlags();
    return kZivOk;
}

void Connection::SetDefaultFeatureFlags()
{
    const int32_t version = DecodeVersionWord(GetVersionWord(version_));
    // Needs the version record read before. The -1 for an unreadable version is replaced before
    // the cast, which would turn it into 0xFFFFFFFF.
    features_ = DefaultFeatureFlags(GetDeviceKind(), version < 0 ? kZivNewestVersion : static_cast<uint32_t>(version));
}

// A map whose table cannot be read ends with all bits set, not cleared. If the first table fails,
// the second is not tried and all four maps are set; if only the second fails, maps 0 and 1 keep
// what was read.
int Connection::ReadTableAccessMaps()
{
    for (ZivBitSet200& map : accessMaps_)
        map.reset();
    ZivBuffer buffer;
    int result = ReadTable(kAccessMapTable01, buffer);
    if (result != kZivOk) {
        for (ZivBitSet200& map : accessMaps_)
            map.set();
        return result;
    }
    accessMaps_[0] = BitSetFromBytes(buffer.data);
    accessMaps_[1] = BitSetFromBytes(buffer.data + kAccessMapBytes);

    // Without this, a short second answer would leave bytes of the first table to be taken as bits
    // of maps 2 and 3.
    buffer.Clear();
    result = ReadTable(kAccessMapTable23, buffer);
    if (result != kZivOk) {
        accessMaps_[2].set();
        accessMaps_[3].set();
        return result;
    }
    accessMaps_[2] = BitSetFromBytes(buffer.data);
    accessMaps_[3] = BitSetFromBytes(buffer.data + kAccessMapBytes);
    return kZivOk;
}

int Connection::ReadDriveTypeFlags()
{
    driveTypeNumber_ = 0;
    driveTypeFlags_.reset();
    ZivBuffer buffer;
    const int result = ReadTable(kDriveTypeTable, buffer);
    if (result != kZivOk) {
        driveTypeFlags_.set();
        return result;
    }
    // Bytes 0 to 3 hold the number and the flags start at byte 4. With a shorter answer the number
    // stays 0, and flag bytes that did not arrive read as the buffer's zeros.
    if (buffer.length >= 4)
        driveTypeNumber_ = drives::LoadDword(buffer.data);
    driveTypeFlags_ = BitSetFromBytes(buffer.data + 4);
    return kZivOk;
}

int Connection::QueryRecord(uint16_t table, uint32_t index, ZivParameterRecord& record)
{
    ZivBuffer buffer;
    buffer.length = 3;
    // The index goes low byte first: 0x0123 is sent as 0x23, 0x01. Two bytes carry it, so it has
    // to be below 65536.
    buffer.data[0] = static_cast<uint8_t>(index);
    buffer.data[1] = static_cast<uint8_t>(index >> 8);
    buffer.data[2] = kRecordReadRequest;
    const int result = QueryTable(table, buffer);
    return result != kZivOk ? result : buffer.CopyOut(record.bytes, record.kSize);
}

int Connection::ReadMmiRecord(uint32_t index, ZivParameterRecord& record)
{
    const int result = QueryRecord(kMmiTable, index, record);
    if (result == kZivOk)
        return kZivOk;
    // The caller's record is cleared on failure, so it does not keep an earlier record's content.
    // kZivUndefinedError becomes the more exact kZivInvalidMmiRecord; other errors pass through
    // unchanged.
    record.ClearPanelRecord();
    return result == kZivUndefinedError ? kZivInvalidMmiRecord : result;
}

} // namespace ZIV
