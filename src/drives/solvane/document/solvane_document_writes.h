#pragma once

#include "model/document_shell.h"
#include "model/native_id.h"
#include "model/parameter_error.h"
#include "model/write_token.h"

#include <cstdint>
#include <string_view>

namespace Solvane {

class SolvaneDocumentCore;

// The writes of a Solvane document's edited parameters and of its control
// values under manual override. Owned by the document; GUI thread only.
class SolvaneDocumentWrites {
public:
    explicit SolvaneDocumentWrites(SolvaneDocumentCore& document) : document_(document) {}

    // Errors: 0 queued or nothing to do, 1 a value that cannot be sent, 3
    // the control value is missing, 4 no thread or the queue refused.
    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId);

private:
    // The write of a control value under manual override.
    zkx::ParameterError WriteControlValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                          int32_t eventId);
    // What a control value sends to the drive; the drive has no stimulation
    // of its other control values, which are refused as the base does.
    zkx::ParameterError SendControlValue(zkx::NativeID id, zkx::WriteToken token);

    SolvaneDocumentCore& document_;
};

} // namespace Solvane
