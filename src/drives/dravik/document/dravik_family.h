#pragma once

#include "model/drive_family.h"

namespace dravik {

// What a Dravik drive can do; its device type is the text the drive names
// itself with.
class DravikFamily : public zkx::DriveFamily {
public:
    DravikFamily();
    zkx::DeviceTypeRules GetDeviceTypeRules(const zkx::InverterDocumentCore& document) const override;
    std::unique_ptr<zkx::TransferFamily> MakeTransferFamily() const override;
    void PostReadEnd(zkx::ReplyToken document) const override;
    std::vector<zkx::NativeID> CommissioningResultReadIds(const zkx::InverterDocumentCore& document) const override;

    static const DravikFamily& Instance();
};

} // namespace dravik
