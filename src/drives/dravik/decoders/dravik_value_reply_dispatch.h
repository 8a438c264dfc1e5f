#pragma once

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_feature_block.h"

namespace dravik {

// What the document knows about the drive when a value reply arrives.
struct ValueReplyContext {
    ZIV::ZivFeatureBlock features;
    ZIV::ApplBoardType board = 0;
    // The record form the read service reported for the table.
    int form = 0;
};

// Hands a reply for id to the decoder of its group's form: records, single
// numbers or the group's table decoder. False for a group without decoder
// (notices and texts, which the document takes itself) or a reply the
// decoder refuses.
bool ApplyValueReply(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                     const ValueReplyContext& context, ParameterObjectObserver* observer);

} // namespace dravik
