#pragma once

#include "model/native_id.h"
#include "model/transfer/transfer_family.h"
#include "zkx/threads/reply_target.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zkx {

class InverterDocumentCore;

// What every drive of a family can do. The model and the windows ask these
// answers rather than which family a document is; the defaults are those of
// a document of no family.
struct FamilyCapabilities {
    // Which family and parameter set: only for the rules that are written
    // per family (the document's predicates answer them).
    bool dravikFamily = false;
    bool solvaneFamily = false;
    // 2 for the standard parameter set of a family with two, 3 for the E set.
    int parameterSetVariant = 0;

    // Parameter transfers with a drive.
    bool transfersParameters = false;
    // The drive names its parameters before their values are read.
    bool readsParameterList = false;
    bool readsCommissioningResults = false;
    bool readsMmiData = false;
    bool resetsParameterSet = false;
    // Factory settings come from the program's own file, not from the drive.
    bool resetsFactorySettingsFromFile = false;
    // A download to a connected drive takes only the program's own file kinds.
    bool downloadsOwnFilesOnly = false;
    // The drive's parameter definitions are fixed: no new ones are made or imported.
    bool fixedParameterDefinitions = false;
    // The definitions themselves are read from and written to the drive.
    bool transfersParameterDefinitions = false;
    // The largest number a new parameter definition may take.
    uint32_t largestNewParameterNumber = 65535;
    bool hasDataSets = false;
    // Written before the rest, so the drive opens its parameter set for writing.
    std::array<NativeID, 2> writeOpeningIds{};

    // Values and settings.
    // The drive sends its actual values by itself once asked.
    bool sendsActualValuesUnasked = false;
    // The drive answers slowly: value windows refresh less often.
    bool answersSlowly = false;
    // Windows keep their settings per device name, since the family's drive
    // types differ in what they show.
    bool keepsSettingsPerDeviceName = true;
    // The document holds the texts of the drive's error numbers.
    bool hasOwnErrorTexts = false;
    // The drive reports its error as one code in the second error word,
    // not as bits of both words.
    bool reportsErrorCode = false;
    // The error history records values at each error.
    bool recordsValuesAtErrors = false;
    // What the side bar shows while it has no list stored.
    std::span<const NativeID> defaultSideBarIds;
    // 0 for none.
    NativeID setpointSourceId = 0;
    // Where the drive takes its on/off command from, shown beside the remote
    // on/off command; 0 for none.
    NativeID commandSourceId = 0;
    // The motor current, whose zero tells a standstill in a pump group's
    // status; 0 for none.
    NativeID motorCurrentId = 0;
    // Shown in the first group's value list although no group names it; 0 for none.
    NativeID firstGroupExtraId = 0;

    // Oscilloscope.
    // A recording without stored settings starts with the family's signals.
    bool startsScopeWithDefaultSignals = false;
    bool refreshesScaledScopeSignals = false;
};

// A family's device types, as its drive names them.
enum class DeviceType { kNone, kM, kMP, kMPM, kMPP, kMC1 };

// The rules a drive's device type brings.
struct DeviceTypeRules {
    DeviceType type = DeviceType::kNone;
    // The actual values include the pump value.
    bool readsPumpValue = false;
    // The internal oscilloscope is polled in rounds and read a page at a time
    // with a pause between pages.
    bool pacesInternalScope = false;
};

// Each family supplies one for its documents; a document of no family keeps
// the base.
class DriveFamily {
public:
    constexpr explicit DriveFamily(const FamilyCapabilities& capabilities) : capabilities_(capabilities) {}
    virtual ~DriveFamily() = default;

    const FamilyCapabilities& Capabilities() const { return capabilities_; }
    // The device type is read from the document's values, so it can change
    // once a drive is identified.
    virtual DeviceTypeRules GetDeviceTypeRules(const InverterDocumentCore&) const { return {}; }
    // The family's predicates, for the rules written per family or device type.
    bool IsDravikFamily() const { return capabilities_.dravikFamily; }
    bool IsSolvane() const { return capabilities_.solvaneFamily; }
    bool IsSolvaneVariant2() const { return capabilities_.parameterSetVariant == 2; }
    bool IsSolvaneVariant3() const { return capabilities_.parameterSetVariant == 3; }
    bool IsTypeM(const InverterDocumentCore& document) const { return IsType(document, DeviceType::kM); }
    bool IsTypeMP(const InverterDocumentCore& document) const { return IsType(document, DeviceType::kMP); }
    bool IsTypeMPM(const InverterDocumentCore& document) const { return IsType(document, DeviceType::kMPM); }
    bool IsTypeMPP(const InverterDocumentCore& document) const { return IsType(document, DeviceType::kMPP); }
    bool IsTypeMC1(const InverterDocumentCore& document) const { return IsType(document, DeviceType::kMC1); }

    // How the family's bulk reads and writes speak to its drive: a new
    // adapter for each transfer; null for a family without transfers.
    virtual std::unique_ptr<TransferFamily> MakeTransferFamily() const { return nullptr; }
    // Tells the document that its read of the drive ended, posted behind
    // the replies already on their way to it, in the family's value reply.
    virtual void PostReadEnd(ReplyToken) const {}
    // What a read of the drive's self-commissioning results asks for, in
    // order; only a family that reads them has any.
    virtual std::vector<NativeID> CommissioningResultReadIds(const InverterDocumentCore&) const { return {}; }

    // The answers of a document of no family.
    static const DriveFamily& None();

private:
    bool IsType(const InverterDocumentCore& document, DeviceType type) const
    {
        return GetDeviceTypeRules(document).type == type;
    }

    FamilyCapabilities capabilities_;
};

inline const DriveFamily& DriveFamily::None()
{
    static const DriveFamily none{FamilyCapabilities{}};
    return none;
}

} // namespace zkx
