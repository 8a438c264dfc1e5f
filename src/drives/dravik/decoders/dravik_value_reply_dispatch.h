#pragma once

#include "drives/dravik/document/dravik_parameter_object_vector.h"

namespace dravik {

// What the document knows about the drive when a value reply arrives.
struct ValueReplyContext {
    ZIV::ZivFeatureBlock features;
    ZIV::ApplBoardType board = 0;
    // The record form the read service reported for the table.
    int form = 0;
};

// Hands a reply for id to the decoder of its group: records for groups 2
// and 14, single values for groups 6, 7, 20, 34 and 36, tables for the
// rest. False for a group without decoder or a reply the decoder refuses.
bool ApplyValueReply(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                     const ValueReplyContext& context, ParameterObjectObserver* observer);

} // namespace dravik
