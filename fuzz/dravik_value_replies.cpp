// Any reply for any id decodes within its bytes; any 60 bytes applied as a
// parameter or panel record, built and applied again give the same properties.
//
// Input: 4 bytes id, board, form, feature fill, then the reply.

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/ziv_id_formation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using dravik::DravikRecordBuilder;
using dravik::DravikRecordDecoder;
// A NaN may come back with another sign: it stays "not a number".
bool SameText(const std::wstring& a, const std::wstring& b)
{
    const auto isNan = [](const std::wstring& t) { return t == L"nan" || t == L"-nan"; };
    return a == b || (isNan(a) && isNan(b));
}

void ExpectSameProperties(const zkx::ParameterObjectVector& a, const zkx::ParameterObjectVector& b, zkx::NativeID id)
{
    const zk::PropertyMap& first = a.GetPropertyMap(id);
    const zk::PropertyMap& second = b.GetPropertyMap(id);
    if (first.GetCount() != second.GetCount()) {
        std::fprintf(stderr, "record of %08x applies back with other keys\n", id);
        std::abort();
    }
    for (int i = 0; i < first.GetCount(); ++i) {
        const zk::PropertyMapEntry& entry = *first.GetAt(i);
        const zk::PropertyMapEntry* other = second.Find(entry.key);
        if (other == nullptr || other->value.GetKind() != entry.value.GetKind() ||
            !SameText(other->value.ToString(), entry.value.ToString())) {
            std::fprintf(stderr, "record of %08x applies back with another %ls: %ls, not %ls\n", id,
                         std::wstring(entry.key).c_str(), other != nullptr ? other->value.ToString().c_str() : L"nothing",
                         entry.value.ToString().c_str());
            std::abort();
        }
    }
}

void RoundTrip(const uint8_t* bytes, bool panel)
{
    ZIV::ZivParameterRecord record;
    std::copy_n(bytes, ZIV::ZivParameterRecord::kSize, record.bytes);
    dravik::DravikParameterObjectVector first;
    dravik::DravikParameterObjectVector second;
    const zkx::NativeID id = panel ? ZIV::MakeMmiId(record.GetIndex()) : ZIV::MakeParameterId(record.GetIndex());
    ZIV::ZivParameterRecord built;
    if (panel) {
        DravikRecordDecoder(first).ApplyMmiRecord(record, nullptr);
        DravikRecordBuilder(first).BuildZivMmiRecord(id, built);
        DravikRecordDecoder(second).ApplyMmiRecord(built, nullptr);
    } else {
        DravikRecordDecoder(first).ApplyParameterRecord(record, nullptr);
        DravikRecordBuilder(first).BuildZivParameterRecord(id, built);
        DravikRecordDecoder(second).ApplyParameterRecord(built, nullptr);
    }
    ExpectSameProperties(first, second, id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHead = 7;
    if (size < kHead)
        return 0;
    dravik::ValueReplyContext context;
    const zkx::NativeID id = drives::LoadDword(data);
    context.board = data[4] % 16;
    context.form = data[5] % 4;
    std::fill(std::begin(context.features.bytes), std::end(context.features.bytes), data[6]);
    // A copy of exactly the reply's length, so reading past it shows.
    const std::vector<uint8_t> reply(data + kHead, data + size);
    dravik::DravikParameterObjectVector vector;
    dravik::ApplyValueReply(vector, id, reply, context, nullptr);
    // The same reply for the id's group neighbours reaches the table decoders' other branches.
    dravik::ApplyValueReply(vector, id & 0xFFFF03FFu, reply, context, nullptr);
    if (reply.size() >= ZIV::ZivParameterRecord::kSize) {
        RoundTrip(reply.data(), false);
        RoundTrip(reply.data(), true);
    }
    return 0;
}
