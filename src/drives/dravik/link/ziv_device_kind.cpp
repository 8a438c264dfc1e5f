/*
 * Turns the device kind byte into a label and a class number, and looks up an application board's
 * bit in a feature mask.
 */
#include "drives/dravik/link/ziv_device_kind.h"

#include "zk/app/software_errors.h"

namespace ZIV {

std::wstring GetDeviceKindText(uint8_t kind)
{
    switch (kind) {
    case 1:
    case 255:
        return L"M";
    case 2:
        return L"MP";
    case 3:
        return L"MPM";
    case 4:
        return L"MPP";
    case 5:
        return L"MC1";
    default:
        return L"???";
    }
}

int GetDeviceKindClass(uint8_t kind)
{
    if (kind <= 2)
        return 0;
    return kind <= 4 ? 1 : 2;
}

bool HasApplBoardFeature(ApplBoardType board, uint32_t mask)
{
    constexpr ApplBoardType kLastBoard = 13;
    if (board > kLastBoard) {
        zk::ReportUnexpectedCase(board, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return true;
    }
    // With mask 0x1E99 and board 4 the shift gives 0x1E9, whose low bit is set, so the board has
    // the feature.
    return (mask >> board & 1u) != 0;
}

} // namespace ZIV
