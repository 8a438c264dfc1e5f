/*
 * Translates the drive-support library's results into the program's own codes, tells whether an
 * unused library copy is left, and strips an id from a list.
 */
#include "drives/solvane/link/solvane_drive_support.h"

#include "drives/common/connect_result.h"
#include "drives/solvane/link/drive_support_wrapper.h"
#include "model/link_result.h"

#include <algorithm>

namespace Solvane {

bool IsDriveSupportAvailable()
{
    return CountUnusedDriveSupportCopies() != 0;
}

int32_t MapDriveSupportResult(int32_t result)
{
    switch (result) {
    case 0:
        return 0;
    case 5:
        return zkx::kNoAnswer;
    // 518 is what the default would make of 6, as 512 + 6; 7 and 15 join it.
    case 6:
    case 7:
    case 15:
        return 518;
    case 8:
        return 5;
    case 9:
    case 10:
        return drives::kPortNotAvailable;
    default:
        return 512 + result;
    }
}

void RemoveId(std::vector<zkx::NativeID>& ids, zkx::NativeID id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

} // namespace Solvane
