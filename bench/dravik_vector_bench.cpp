// The Dravik vector against a hand-written reader that keeps the same: the
// 600 parameter records of one full read applied and built back, and one
// reply of every value group a poll reads decoded. The plain side holds
// what the vector holds, by id in a hash map: the texts decoded from
// Windows-1252 to wide text, value and limits (addresses as words), the
// second value unless the parameter has no second data set, and the derived
// label, filter group, display id and help text; a poll's reply becomes the
// same values, time-stamped where the vector stamps them. Each row times
// both sides in turn and reports "ratio", the vector's time over the plain.

#include "drives/common/byte_order.h"
#include "drives/common/value_timestamps.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using dravik::DravikRecordBuilder;
using dravik::DravikRecordDecoder;
using Clock = std::chrono::steady_clock;
using zkx::NativeID;

// Must stay at or below 1024, because a record carries its index in ten bits.
constexpr uint32_t kRecords = 600;
// Set above the index to form a parameter's id: index 33 is stored and looked up as 0x20021.
constexpr uint32_t kParameterGroupBits = 0x20000;

// Builds the made-up input both sides share, outside the timed passes. The names reach 13
// characters at most ("Parameter 599"), so they fit the 16-byte text fields.
std::vector<ZIV::ZivParameterRecord> FullRead()
{
    std::vector<ZIV::ZivParameterRecord> records(kRecords);
    for (uint32_t i = 0; i < kRecords; ++i) {
        ZIV::ZivParameterRecord& r = records[i];
        // The index fills bits 0 to 9 and the group bits 10 to 14, so the two never overlap and
        // bit 15 stays clear. Record 33 gives 33 | 1 << 10 = 1057: index 33, group 1.
        r.SetWord0(static_cast<uint16_t>(i | (i % 32) << 10));
        // Unpacks in PlainApply to read level 2, write level 2 and status 0.
        r.bytes[2] = 0x12;
        // Wraps at 256, so records 0, 256 and 512 share a group index; they stay apart because the
        // map's key is the ten-bit index.
        r.bytes[3] = static_cast<uint8_t>(i);
        r.SetFirstText(L"Parameter " + std::to_wstring(i));
        r.SetSecondText(L"Name " + std::to_wstring(i));
        r.SetUnitText(L"Hz");
        r.SetLimitLow(0.0f);
        r.SetLimitHigh(400.0f);
        r.SetValue2(static_cast<float>(i));
        r.SetValue(static_cast<float>(i) / 2);
    }
    return records;
}

// Windows-1252's bytes 0x80 to 0x9F; the rest are their own code points.
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Decodes a fixed field that ends at its first zero byte or after n bytes, so a full field needs
// no terminator. Control bytes below 32 are dropped, which can make the text shorter than the
// field.
std::wstring PlainText(const uint8_t* p, size_t n)
{
    std::wstring text;
    for (size_t i = 0; i < n && p[i] != 0; ++i) {
        if (p[i] >= 0x80 && p[i] < 0xA0)
            text += kHighControls[p[i] - 0x80u];
        else if (p[i] >= 32)
            text += static_cast<wchar_t>(p[i]);
    }
    return text;
}

// The way back from PlainText: a character without a Windows-1252 byte becomes '?', and text
// beyond n characters is cut.
void PlainField(const std::wstring& text, uint8_t* out, size_t n)
{
    size_t i = 0;
    for (; i < n && i < text.size(); ++i) {
        const wchar_t c = text[i];
        uint8_t byte = '?';
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            byte = static_cast<uint8_t>(c);
        } else {
            for (size_t k = 0; k < kHighControls.size(); ++k)
                if (kHighControls[k] == c)
                    byte = static_cast<uint8_t>(0x80 + k);
        }
        out[i] = byte;
    }
    // Pads with zeros so no old bytes remain after the text; a text that fills the field leaves
    // nothing to pad and gets no terminator.
    std::memset(out + i, 0, n - i);
}

// What the vector keeps of a record, kept by hand.
struct PlainParameter {
    // Widened from packed bits: group 0 to 31, index 0 to 1023, ucsel 0 or 1, the levels 0 to 7,
    // status 0 to 3. PlainBuild masks them to these widths again.
    uint32_t group = 0, index = 0, groupIndex = 0, ucsel = 0, readLevel = 0, writeLevel = 0, status = 0;
    std::wstring defName, usrName, unit;
    double limitLow = 0, limitHigh = 0, value2 = 0, value = 0;
    // When set, the second value follows the first, both when a record is applied and when it is
    // built.
    bool noDataSet = false;
    std::wstring label, dravikId, helpText;
    int32_t filterGroup = 0;
};

struct PlainDrive {
    std::unordered_map<NativeID, PlainParameter> parameters;
    // Two ucsel halves of 32 groups, indexed like filterGroup.
    std::array<std::wstring, 64> filterGroupNames;
    // The program's language is the drive's and not English: the default
    // names are the labels.
    bool labelsFromDefaultNames = false;
};

// Reads the same four bytes as an unsigned word or as a float. A double holds either exactly, so
// an address loses no bits.
double PlainRecordValue(const uint8_t* p, bool address)
{
    return address ? static_cast<double>(drives::LoadDword(p)) : static_cast<double>(drives::LoadFloat(p));
}

// Overwrites what the record carries in the entry for its index, creating the entry at first
// sight. The noDataSet flag is not in the record, so an existing entry keeps its own.
void PlainApply(PlainDrive& drive, const ZIV::ZivParameterRecord& r)
{
    const uint32_t w = drives::LoadWord(r.bytes);
    PlainParameter& p = drive.parameters[kParameterGroupBits | (w & 0x3FFu)];
    const uint32_t levels = r.bytes[2];
    p.group = w >> 10 & 0x1Fu;
    p.index = w & 0x3FFu;
    p.groupIndex = r.bytes[3];
    p.ucsel = w >> 15;
    p.readLevel = levels & 7u;
    p.writeLevel = levels >> 3 & 7u;
    p.status = levels >> 6;
    p.defName = PlainText(r.bytes + 4, 16);
    p.usrName = PlainText(r.bytes + 20, 16);
    p.unit = PlainText(r.bytes + 36, 8);
    // The unit has to be decoded before the values and limits, since it decides how their bytes
    // are read.
    const bool address = p.unit == L"ipv4";
    p.value = PlainRecordValue(r.bytes + 56, address);
    // An address ignores the record's limit bytes and takes the whole 32-bit range.
    p.limitLow = address ? 0.0 : drives::LoadFloat(r.bytes + 44);
    p.limitHigh = address ? 4294967295.0 : drives::LoadFloat(r.bytes + 48);
    p.value2 = PlainRecordValue(r.bytes + (p.noDataSet ? 56 : 52), address);
    p.label = drive.labelsFromDefaultNames ? p.defName : p.usrName;
    // With ucsel 1 and group 5 this is 37, so the two halves never share a number.
    p.filterGroup = static_cast<int32_t>(p.ucsel * 32 + p.group);
    wchar_t id[32];
    // Record 33 has filter group 1 and group index 33, which gives " 1.033" with a leading space.
    std::swprintf(id, std::size(id), L"%2d.%03u", p.filterGroup, p.groupIndex);
    p.dravikId = id;
    p.helpText = p.dravikId + L" " + p.label;
    // A group 31 parameter names the filter group its value points to. The range is checked before
    // the cast, which drops the fraction: record 127 holds 63.5 and names entry 63, while record
    // 159 holds 79.5 and is left out.
    if (p.group == 31 && p.value >= 0 && p.value + p.ucsel * 32 < 64)
        drive.filterGroupNames[static_cast<size_t>(p.value) + p.ucsel * 32] = p.label;
}

// Packs a kept parameter back into the record layout PlainApply reads. An unknown id leaves the
// record cleared.
void PlainBuild(const PlainDrive& drive, NativeID id, ZIV::ZivParameterRecord& r)
{
    r.Clear();
    const auto found = drive.parameters.find(id);
    if (found == drive.parameters.end())
        return;
    const PlainParameter& p = found->second;
    drives::StoreWord(r.bytes,
                      static_cast<uint16_t>((p.ucsel & 1u) << 15 | (p.group & 0x1Fu) << 10 | (p.index & 0x3FFu)));
    r.bytes[2] = static_cast<uint8_t>((p.status & 3u) << 6 | (p.writeLevel & 7u) << 3 | (p.readLevel & 7u));
    r.bytes[3] = static_cast<uint8_t>(p.groupIndex);
    PlainField(p.unit, r.bytes + 36, 8);
    PlainField(p.defName, r.bytes + 4, 16);
    PlainField(p.usrName, r.bytes + 20, 16);
    drives::StoreFloat(r.bytes + 44, static_cast<float>(p.limitLow));
    drives::StoreFloat(r.bytes + 48, static_cast<float>(p.limitHigh));
    if (p.unit == L"ipv4") {
        // The cast truncates, so adding a half rounds to the nearest word; even 4294967295 stays
        // in range, as 4294967295.5 truncates back to it.
        drives::StoreDword(r.bytes + 56, static_cast<uint32_t>(p.value + 0.5));
        drives::StoreDword(r.bytes + 52, static_cast<uint32_t>(p.value2 + 0.5));
    } else {
        drives::StoreFloat(r.bytes + 56, static_cast<float>(p.value));
        drives::StoreFloat(r.bytes + 52, static_cast<float>(p.value2));
    }
    // Has to come after both branches, as each has just written value2 to bytes 52 to 55.
    if (p.noDataSet)
        std::memcpy(r.bytes + 52, r.bytes + 56, 4);
}

// Times the vector and the plain side in turn, each pass once per iteration.
template <class Ours, class Plain>
void TimeInTurn(benchmark::State& state, Ours ours, Plain plain)
{
    // Both sides run within one iteration, so a change in the machine's speed touches both alike.
    // The benchmark's own time column therefore covers the two together; only the counters tell
    // them apart.
    Clock::duration oursTime{};
    Clock::duration plainTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        ours();
        oursTime += Clock::now() - start;
        start = Clock::now();
        plain();
        plainTime += Clock::now() - start;
    }
    const auto per = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["vector_us"] = per(oursTime);
    state.counters["plain_us"] = per(plainTime);
    // The iteration count cancels out; above 1 the vector is the slower side.
    state.counters["ratio"] = per(oursTime) / per(plainTime);
}

void BM_ApplyFullRead(benchmark::State& state)
{
    const auto records = FullRead();
    TimeInTurn(
        state,
        [&] {
            // Built and destroyed inside the timed call, as is the plain drive, so allocating and
            // freeing the parameters counts for both.
            dravik::DravikParameterObjectVector vector;
            for (const auto& r : records)
                DravikRecordDecoder(vector).ApplyParameterRecord(r, nullptr);
            benchmark::DoNotOptimize(vector.GetCount());
        },
        [&] {
            PlainDrive drive;
            for (const auto& r : records)
                PlainApply(drive, r);
            benchmark::DoNotOptimize(drive.parameters.size());
        });
}
BENCHMARK(BM_ApplyFullRead);

void BM_BuildFullRead(benchmark::State& state)
{
    const auto records = FullRead();
    dravik::DravikParameterObjectVector vector;
    PlainDrive drive;
    // Both sides are filled once before timing, so the passes measure building alone.
    for (const auto& r : records) {
        DravikRecordDecoder(vector).ApplyParameterRecord(r, nullptr);
        PlainApply(drive, r);
    }
    // Both sides write into the same buffer, so neither pass pays for allocating it.
    std::vector<ZIV::ZivParameterRecord> built(kRecords);
    TimeInTurn(
        state,
        [&] {
            for (uint32_t i = 0; i < kRecords; ++i)
                DravikRecordBuilder(vector).BuildZivParameterRecord(kParameterGroupBits | i, built[i]);
            benchmark::DoNotOptimize(built.data());
        },
        [&] {
            for (uint32_t i = 0; i < kRecords; ++i)
                PlainBuild(drive, kParameterGroupBits | i, built[i]);
            benchmark::DoNotOptimize(built.data());
        });
}
BENCHMARK(BM_BuildFullRead);

// One request of every value group a poll reads.
const NativeID kPollIds[] = {0x30001, 0x40001, 0x50001, 0x60001, 0x70001, 0x80001, 0x90001, 0xA0001,
                             0xB0001, 0xC0001, 0x130001, 0x140001, 0x150001, 0x180001, 0x190000, 0x1B0001,
                             0x1C0001, 0x1E000A, 0x200001, 0x210001, 0x220001, 0x240001};

// The values one reply sets, as the vector decodes it.
struct PolledValue {
    NativeID id;
    bool stamped;
};

// Finds out which ids a reply sets by letting the vector decode it, so the plain side can store
// the same ones without a decoder of its own. It runs before the timing.
std::vector<std::vector<PolledValue>> ValuesOfEachReply(const std::vector<uint8_t>& reply,
                                                        const dravik::ValueReplyContext& context)
{
    std::vector<std::vector<PolledValue>> values;
    for (NativeID pollId : kPollIds) {
        // A new vector for each poll id keeps one reply's values out of the next one's list.
        dravik::DravikParameterObjectVector vector;
        dravik::ApplyValueReply(vector, pollId, reply, context, nullptr);
        std::vector<PolledValue>& set = values.emplace_back();
        for (int i = 0; i < vector.GetCount(); ++i) {
            const NativeID id = vector.GetIdAt(i);
            set.push_back({id, vector.HasProperty(id, L"timestamp")});
        }
    }
    return values;
}

struct PlainValue {
    double value = 0;
    uint64_t timestamp = 0;
};

void BM_DecodePoll(benchmark::State& state)
{
    // One buffer serves all the poll ids. Its bytes are equal, so a float loaded at any offset has
    // the same value.
    const std::vector<uint8_t> reply(2344, 1);
    const dravik::ValueReplyContext context;
    const auto replies = ValuesOfEachReply(reply, context);
    size_t valueCount = 0;
    for (const auto& set : replies)
        valueCount += set.size();
    // Both containers live across the iterations: the first pass creates the entries, later ones
    // update them, as repeated polling would.
    dravik::DravikParameterObjectVector vector;
    std::unordered_map<NativeID, PlainValue> plain;
    TimeInTurn(
        state,
        [&] {
            for (NativeID id : kPollIds)
                dravik::ApplyValueReply(vector, id, reply, context, nullptr);
            benchmark::DoNotOptimize(vector.GetCount());
        },
        [&] {
            for (const auto& set : replies) {
                for (size_t i = 0; i < set.size(); ++i) {
                    // The remainder keeps a four-byte load inside the reply: with 2344 bytes the
                    // offset is at most 2340. Value 585 reads at 2340, and value 586 wraps to 3.
                    const size_t at = 4 * i % (reply.size() - 3);
                    PlainValue& value = plain[set[i].id];
                    value.value = drives::LoadFloat(reply.data() + at);
                    // The clock is read anew for every stamped value, so its cost is part of the
                    // plain time.
                    if (set[i].stamped)
                        value.timestamp = drives::CurrentTimestampMs();
                }
            }
            benchmark::DoNotOptimize(plain.size());
        });
    // Values set in one pass over the poll ids; an id set by two replies counts twice.
    state.counters["values"] = static_cast<double>(valueCount);
}
BENCHMARK(BM_DecodePoll);

} // namespace
