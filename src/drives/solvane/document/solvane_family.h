#pragma once

#include "model/drive_family.h"

namespace Solvane {

// What a Solvane drive can do, one object for each of its two parameter sets.
class SolvaneFamily : public zkx::DriveFamily {
public:
    explicit SolvaneFamily(bool eVariant);
    std::unique_ptr<zkx::TransferFamily> MakeTransferFamily() const override;
    void PostReadEnd(zkx::ReplyToken document) const override;

    static const SolvaneFamily& Of(bool eVariant);
};

} // namespace Solvane
