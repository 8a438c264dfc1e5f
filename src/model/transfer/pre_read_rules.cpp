/*
 * Decides which parameters a Solvane write may send, from values the drive reported just before.
 * PreReadIds sets the order of those values and EvaluatePreRead indexes them by it, so the two
 * must change together. One rule per catalogue then erases the ruled-out ids from the caller's
 * list in place.
 */
#include "model/transfer/pre_read_rules.h"

#include "model/document_ids.h"

#include <algorithm>

namespace zkx {

namespace {

// The low 16 bits are read as signed: an index from 0x8000 on turns negative, matches neither rule
// below and stays.
int ParameterIndex(NativeID id)
{
    return static_cast<int16_t>(id & 0xFFFF);
}

// Standard drives: the last two decades of each hundred are out of reach,
// the middle ones unless the two values agree.
bool StandardRemoves(NativeID id, const std::vector<int32_t>& v)
{
    const int r = ParameterIndex(id) % 100;
    // Index 151 gives 51 and goes whatever the values; 150 gives 50 and stays if they agree.
    if (r > 50)
        return true;
    return r >= 15 && v[0] != v[1];
}

// E drives: judged by the hundreds digit of the index.
bool ERemoves(NativeID id, const std::vector<int32_t>& v)
{
    const int index = ParameterIndex(id);
    // Index 1234 gives 12 - 10 = 2; digits 0 and 1 match neither test and stay.
    const int d = index / 100 - (index / 1000) * 10;
    if (d == 6 || d == 7 || d == 9)
        return true;
    return ((d >= 2 && d <= 5) || d == 8) && v[0] != v[1];
}

} // namespace

std::vector<NativeID> PreReadIds(TransferVariant variant)
{
    switch (variant) {
    case TransferVariant::kSolvaneStandard:
        return {kSolvaneStandardLevelAId, kSolvaneStandardLevelBId, kPreReadMarkerId};
    case TransferVariant::kSolvaneE:
        return {kSolvaneELevelAId, kSolvaneELevelBId, kSolvaneELevelCId, kPreReadMarkerId};
    case TransferVariant::kDravik:
    case TransferVariant::kUnknown:
        break;
    }
    return {};
}

PreReadOutcome EvaluatePreRead(TransferVariant variant, const std::vector<int32_t>& values, int accessLevel,
                               std::vector<NativeID>& ids)
{
    // Comes before the variant is looked at, so at this level even missing values are accepted.
    if (accessLevel >= kPreReadFreeAccessLevel)
        return {true, 0};
    bool (*removes)(NativeID, const std::vector<int32_t>&) = nullptr;
    switch (variant) {
    case TransferVariant::kSolvaneStandard:
        // Must precede the indexing here and in the rule; a refusal leaves ids as they were.
        if (values.size() < 2)
            return {};
        if (values[0] == values[1] + 100)
            return {true, 0};
        removes = StandardRemoves;
        break;
    case TransferVariant::kSolvaneE:
        if (values.size() < 3)
            return {};
        if (values[0] == values[2])
            return {true, 0};
        removes = ERemoves;
        break;
    case TransferVariant::kDravik:
    case TransferVariant::kUnknown:
        return {};
    }
    const std::size_t before = ids.size();
    std::erase_if(ids, [&](NativeID id) { return NativeIdGroup(id) == kParameterGroup && removes(id, values); });
    return {true, before - ids.size()};
}

} // namespace zkx
