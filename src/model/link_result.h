#pragma once

namespace zkx {

// Results of a family's link layer that the document core and the transfers
// act on without knowing the family; the Dravik layer's own results share
// these numbers.
enum LinkResult : int {
    // The drive did not answer.
    kNoAnswer = 7,
    // A connect found the drive not online.
    kNotOnline = 30,
    // The device oscilloscope has no sample store to record into.
    kNoSampleStore = 4201,
    // A reply holds another number of values than its request asks for.
    kWrongValueCount = 4202,
    // An operating-panel record that is empty or has no valid index: the end
    // of the panel's table.
    kInvalidPanelRecord = 4203,
    // An operating-panel record only the drive writes.
    kProtectedPanelRecord = 4204,
    // A command that will not run: no communication thread, or its owner
    // asked it to stop.
    kNoThread = 4205,
    // The answer carries another record than the one asked for.
    kOtherRecordIndex = 4206,
};

} // namespace zkx
