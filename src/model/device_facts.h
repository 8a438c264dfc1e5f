#pragma once

#include <cstdint>
#include <string>

namespace zkx {

class InverterDocumentCore;

// What the document knows of its drive beside the parameters: the firmware
// version and the texts of the drive's type, errors and states, read from
// the parameters and the family's templates. Owned by the document core.
class DeviceFacts {
public:
    explicit DeviceFacts(InverterDocumentCore& document) : document_(document) {}
    DeviceFacts(const DeviceFacts&) = delete;
    DeviceFacts& operator=(const DeviceFacts&) = delete;

    uint32_t GetFirmwareVersion() const { return firmwareVersion_; }
    void SetFirmwareVersion(uint32_t version) { firmwareVersion_ = version; }
    // From the drive's software version text "01.23" in kSoftwareVersionId.
    void UpdateFirmwareVersion();
    void SetDeviceTypeText(const std::wstring& text);
    std::wstring GetDeviceErrorText(uint32_t code) const;
    std::wstring GetDeviceStateText(uint32_t state) const;

private:
    InverterDocumentCore& document_;
    uint32_t firmwareVersion_ = 0;
};

} // namespace zkx
