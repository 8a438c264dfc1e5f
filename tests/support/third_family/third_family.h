#pragma once

// A made-up third drive family for tests, built the way a family is added:
// its drive, its family object, its document core and its document, in this
// folder alone. Its drive is a table of values in memory, so the tests see
// what reached it.

#include "model/drive_family.h"
#include "model/inverter_document_core.h"
#include "support/third_family/third_family_transfer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace third_family {

inline constexpr zkx::NativeID kSpeedId = 0x20001;
inline constexpr zkx::NativeID kRampId = 0x20002;

// The drive at the end of the link: what it holds and what it was told.
struct ThirdDrive {
    std::map<zkx::NativeID, double> values{{kSpeedId, 50.0}, {kRampId, 2.5}};
    std::vector<zkx::NativeID> reads;
    std::vector<std::pair<zkx::NativeID, double>> writes;
};

class ThirdFamily : public zkx::DriveFamily {
public:
    ThirdFamily();
    static const ThirdFamily& Get();

    std::unique_ptr<zkx::TransferFamily> MakeTransferFamily() const override { return MakeThirdTransferFamily(); }
};

class ThirdFamilyCore;

// The family's drive operations: reads go straight to its drive.
class ThirdDriveOperations : public zkx::DriveOperations {
public:
    explicit ThirdDriveOperations(ThirdFamilyCore& core) : core_(core) {}

    // The drive's value lands in the document and its listeners hear of it.
    bool RequestValue(zkx::NativeID id) override;
    std::vector<zkx::NativeID> GetReadIds() const override;

private:
    ThirdFamilyCore& core_;
};

// What the family adds to its documents: each is a drive's, and an edited
// value goes straight to the drive.
class ThirdFamilyFeatures : public zkx::FamilyFeatures {
public:
    explicit ThirdFamilyFeatures(ThirdFamilyCore& core) : core_(core) {}

    bool IsDeviceDocument() const override { return true; }
    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId) override;

private:
    ThirdFamilyCore& core_;
};

// The family's document core: reads and writes go straight to its drive.
class ThirdFamilyCore : public zkx::InverterDocumentCore, public zkx::DriveLink {
public:
    explicit ThirdFamilyCore(zkx::DocumentShell& shell);

    // Opens the drive named by the port string; false for anything else.
    bool OpenDevicePath(const std::wstring& portString);
    ThirdDrive& LinkedDrive() { return drive_; }

    const zkx::DriveFamily& Family() const override { return ThirdFamily::Get(); }
    bool IsConnected() const override { return connected_; }

    // The link that bulk transfers borrow, there while the drive is open;
    // the core is its own link.
    InverterComThread* GetComThread() const override { return link_.get(); }
    std::shared_ptr<InverterComThread> TakeComThread() override { return std::move(link_); }
    void ReturnComThread(std::shared_ptr<InverterComThread> link) override { link_ = std::move(link); }
    // The replies a bulk transfer passes on.
    void OnValueReply(const ThirdReply& reply);
    void OnWriteReply(const ThirdReply& reply);

private:
    friend class ThirdDriveOperations;
    friend class ThirdFamilyFeatures;

    void PutParameter(zkx::NativeID id, const wchar_t* label, const wchar_t* unit, int32_t groupIndex);
    void StoreValue(zkx::NativeID id, double value);

    ThirdDrive drive_;
    bool connected_ = false;
    std::shared_ptr<InverterComThread> link_;
    ThirdDriveOperations operations_{*this};
    ThirdFamilyFeatures features_{*this};
};

} // namespace third_family
