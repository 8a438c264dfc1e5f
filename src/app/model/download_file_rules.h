#pragma once

#include "model/inverter_parameter_object_vector.h"
#include "model/inverter_parameter_templates.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The kinds a downloaded parameter file may be, numbered as the file's kind
// tags are tried and as kDeviceCheckModeId records them.
enum class DownloadFileKind : int32_t {
    kMotor = 0,    // "*HM*"
    kDravik = 1,   // "*HD*"
    kUpdate = 2,   // "*U2*"
    kSolvane = 3,  // "*HL*"
};

// The kind tags in the order they are tried.
inline constexpr std::array<std::wstring_view, 4> kDownloadKindTags{L"*HM*", L"*HD*", L"*U2*", L"*HL*"};

enum class DeviceFamily : int32_t { kDravik = 1, kSolvane = 2 };

// What the write dialog gets for a downloaded file.
struct DownloadWritePlan {
    std::vector<zkx::NativeID> ids_;
    int32_t accessLevel_ = 0;
    int32_t writeMode_ = 0;
    DeviceFamily family_ = DeviceFamily::kDravik;
    int32_t solvaneVariant_ = 0;  // "*HL*" only
};

// The write mode of a level: 0 up to 2, 1 for 3 and 4, 2 from 5 on.
int32_t WriteModeForLevel(int32_t level);

// The ids, level, write mode and family of a file of the kind read into the
// vector. "*HM*", "*HD*": writable parameters at the current level, plus the
// lookup table and pulse map when the file's kDriveTypeId "pwl_wr" allows them.
// "*U2*": writable parameters, then MMI data (not at write mode 0), at the
// file's "pwl_user" of kUserAccessStampId (missing: 5; above 5: 5, the highest level
// there is). "*HL*":
// writable parameters at the current level; an extension equal to the brand
// text FileExtension3, letter case included, selects variant 1, whose
// absent ids differ from variant 0's.
DownloadWritePlan PlanDownloadWrite(DownloadFileKind kind, const zkx::InverterParameterObjectVector& vector,
                                    int32_t currentLevel, std::wstring_view fileExtension,
                                    std::wstring_view solvaneExtension3);

// A download file read and planned; the job hands vector and plan to the
// write dialog.
enum class DownloadFileLoad {
    kLoaded,
    kReadError,      // the container could not be read: errorText_ is its text
    kUnknownKind,    // no kind tag matched: errorText_ is E10208 with the path
    kXmlError,       // errorText_ is the container's XML error text
    kParameterList,  // the list did not read into the vector: errorText_ is E1401
};

struct LoadedDownloadFile {
    DownloadFileLoad result_ = DownloadFileLoad::kReadError;
    std::wstring errorText_;
    DownloadFileKind kind_ = DownloadFileKind::kDravik;
    // The vector uses the templates; both live as long as this.
    std::unique_ptr<zkx::InverterParameterTemplates> templates_;
    std::unique_ptr<zkx::InverterParameterObjectVector> vector_;
    DownloadWritePlan plan_;
    // Parameters whose values in the file did not read (bytes that were no
    // UTF-8 in a number, say): left out of the plan; warningText_ names them
    // for the log, empty when every value read.
    std::vector<zkx::NativeID> unreadIds_;
    std::wstring warningText_;
};

// Detects the kind, reads the file into a vector of its family with that
// family's templates, records the kind in kDeviceCheckModeId and plans the write at the
// current access level. Reports nothing itself: the caller reports errorText_
// and logs warningText_.
LoadedDownloadFile LoadDownloadFile(const std::wstring& path, int32_t currentLevel);

// A factory-settings file of the Dravik parameter kind: the writable
// parameters (group 2) at the current level, to be written at that level
// in write mode 0. Reports nothing itself.
LoadedDownloadFile LoadFactorySettingsFile(const std::wstring& path, int32_t currentLevel);

} // namespace app
