#pragma once

#include "drives/common/connect_result.h"
#include "model/link_result.h"

namespace ZIV {

// Every ZIV operation answers the library's result byte or one of the codes
// below, which share its numbering; 0 is success everywhere.

// Results of the library (and of the drive behind it) that the layer acts on.
enum ZivLibraryResult : int {
    kZivUndefinedError = 1,
    kZivPortNotAvailable = drives::kPortNotAvailable,
    kZivOffline = drives::kLinkOffline,
    kZivSendFailed = 4,
    kZivInvalidDataLength = 6,
    kZivNoAnswer = 7,
    // A read or write of an id whose group the layer does not serve; no
    // library call is made.
    kZivGroupNotServed = 8,
    // No device for the serial port's number; the layer answers it too for a
    // port name without a number, before the library is asked.
    kZivPortUnknown = drives::kPortUnknown,
    // A flash page write outside the flash the loader writes.
    kZivAddressNotAccessible = 30,
    kZivFlashProgrammingError = 34,
    kZivLoginRequired = 40,
    kZivServiceBusy = 46,
};

// Results of the ZIV layer itself.
enum ZivLayerResult : int {
    kZivOk = 0,
    // An answer shorter than the record it must fill, or a copy that does not fit.
    kZivLengthMismatch = 4200,
    kZivNoDataBuffer = zkx::kNoSampleStore,
    kZivWrongValueCount = zkx::kWrongValueCount,
    // An operating-panel record that is empty or has no valid index.
    kZivInvalidMmiRecord = zkx::kInvalidPanelRecord,
    // Operating-panel records 31 and 32, which only the drive writes.
    kZivProtectedMmiRecord = zkx::kProtectedPanelRecord,
    kZivThreadError = zkx::kNoThread,
    kZivOtherRecordIndex = zkx::kOtherRecordIndex,
    kZivWrongByteCount = 4207,
};

// The results that mean the link went, not that the drive refused.
inline bool IsLinkLoss(int result)
{
    return result == kZivOffline || result == kZivSendFailed || result == kZivNoAnswer;
}

} // namespace ZIV
