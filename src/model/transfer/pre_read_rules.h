#pragma once

// Which parameters of a Solvane write stay in the job, judged by values read
// from the drive just before: below the top access levels the drive's
// configuration keeps some parameter ranges out of reach. Pure: no drive,
// no windows.

#include "model/native_id.h"
#include "model/transfer/transfer_ids.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zkx {

// The parameter catalogue a write's values belong to.
enum class TransferVariant { kDravik, kSolvaneStandard, kSolvaneE, kUnknown };

// The values read before a write, in this order, then kPreReadMarkerId.
std::vector<NativeID> PreReadIds(TransferVariant variant);

// From this access level on nothing is removed.
inline constexpr int kPreReadFreeAccessLevel = 3;

struct PreReadOutcome {
    // False: too few values, or a variant without rules; write nothing.
    bool accepted = false;
    std::size_t removed = 0;
};

// Removes the group-2 ids the values rule out, keeping the order of the
// rest; ids of other groups stay.
PreReadOutcome EvaluatePreRead(TransferVariant variant, const std::vector<std::int32_t>& values, int accessLevel,
                               std::vector<NativeID>& ids);

} // namespace zkx
