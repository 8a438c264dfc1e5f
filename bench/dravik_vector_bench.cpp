// The Dravik vector against a plain unpacking of the same bytes: applying the
// 600 parameter records of one full read, building them back, and decoding
// one reply of every value group as a poll does.

#include "drives/dravik/dravik_parameter_object_vector.h"
#include "drives/dravik/dravik_value_reply_dispatch.h"
#include "drives/dravik/ziv_byte_order.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRecords = 600;

std::vector<ZIV::ZivParameterRecord> FullRead()
{
    std::vector<ZIV::ZivParameterRecord> records(kRecords);
    for (uint32_t i = 0; i < kRecords; ++i) {
        ZIV::ZivParameterRecord& r = records[i];
        r.SetWord0(static_cast<uint16_t>(i | (i % 32) << 10));
        r.bytes[2] = 0x12;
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

// What a hand-written reader keeps of a record.
struct PlainParameter {
    uint32_t group, index, groupIndex, ucsel, readLevel, writeLevel, status;
    std::string defName, usrName, unit;
    double limitLow, limitHigh, value2, value;
};

std::string PlainText(const uint8_t* p, size_t n)
{
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), n));
}

void BM_PlainUnpackFullRead(benchmark::State& state)
{
    const auto records = FullRead();
    for (auto _ : state) {
        std::vector<PlainParameter> parameters;
        parameters.reserve(kRecords);
        for (const auto& r : records) {
            const uint32_t w = ZIV::LoadWord(r.bytes);
            const uint32_t levels = r.bytes[2];
            parameters.push_back({w >> 10 & 0x1Fu, w & 0x3FFu, r.bytes[3], w >> 15, levels & 7u, levels >> 3 & 7u,
                                  levels >> 6, PlainText(r.bytes + 4, 16),
                                  PlainText(r.bytes + 20, 16), PlainText(r.bytes + 36, 8),
                                  ZIV::LoadFloat(r.bytes + 44), ZIV::LoadFloat(r.bytes + 48),
                                  ZIV::LoadFloat(r.bytes + 52), ZIV::LoadFloat(r.bytes + 56)});
        }
        benchmark::DoNotOptimize(parameters.data());
    }
}
BENCHMARK(BM_PlainUnpackFullRead);

void BM_ApplyFullRead(benchmark::State& state)
{
    const auto records = FullRead();
    for (auto _ : state) {
        dravik::DravikParameterObjectVector vector;
        for (const auto& r : records)
            vector.ApplyParameterRecord(r, nullptr);
        benchmark::DoNotOptimize(vector.GetCount());
    }
}
BENCHMARK(BM_ApplyFullRead);

void BM_PlainPackFullRead(benchmark::State& state)
{
    const auto records = FullRead();
    std::vector<PlainParameter> parameters;
    for (const auto& r : records)
        parameters.push_back({ZIV::LoadWord(r.bytes) >> 10 & 0x1Fu, r.GetIndex(), r.bytes[3], 0, 2, 2, 0,
                              PlainText(r.bytes + 4, 16), PlainText(r.bytes + 20, 16), PlainText(r.bytes + 36, 8),
                              0, 400, r.GetValue2(), r.GetValue()});
    std::vector<ZIV::ZivParameterRecord> built(kRecords);
    for (auto _ : state) {
        for (uint32_t i = 0; i < kRecords; ++i) {
            const PlainParameter& p = parameters[i];
            ZIV::ZivParameterRecord& r = built[i];
            r.Clear();
            ZIV::StoreWord(r.bytes, static_cast<uint16_t>(p.ucsel << 15 | p.group << 10 | p.index));
            r.bytes[2] = static_cast<uint8_t>(p.status << 6 | p.writeLevel << 3 | p.readLevel);
            r.bytes[3] = static_cast<uint8_t>(p.groupIndex);
            std::memcpy(r.bytes + 4, p.defName.data(), std::min<size_t>(16, p.defName.size()));
            std::memcpy(r.bytes + 20, p.usrName.data(), std::min<size_t>(16, p.usrName.size()));
            std::memcpy(r.bytes + 36, p.unit.data(), std::min<size_t>(8, p.unit.size()));
            ZIV::StoreFloat(r.bytes + 44, static_cast<float>(p.limitLow));
            ZIV::StoreFloat(r.bytes + 48, static_cast<float>(p.limitHigh));
            ZIV::StoreFloat(r.bytes + 52, static_cast<float>(p.value2));
            ZIV::StoreFloat(r.bytes + 56, static_cast<float>(p.value));
        }
        benchmark::DoNotOptimize(built.data());
    }
}
BENCHMARK(BM_PlainPackFullRead);

void BM_BuildFullRead(benchmark::State& state)
{
    const auto records = FullRead();
    dravik::DravikParameterObjectVector vector;
    for (const auto& r : records)
        vector.ApplyParameterRecord(r, nullptr);
    std::vector<ZIV::ZivParameterRecord> built(kRecords);
    for (auto _ : state) {
        for (uint32_t i = 0; i < kRecords; ++i)
            vector.BuildZivParameterRecord(0x20000 | i, built[i]);
        benchmark::DoNotOptimize(built.data());
    }
}
BENCHMARK(BM_BuildFullRead);

// One request of every value group a poll reads.
const zkx::NativeID kPollIds[] = {0x30001, 0x40001, 0x50001, 0x60001, 0x70001, 0x80001, 0x90001, 0xA0001,
                                  0xB0001, 0xC0001, 0x130001, 0x140001, 0x150001, 0x180001, 0x190000, 0x1B0001,
                                  0x1C0001, 0x1E000A, 0x200001, 0x210001, 0x220001, 0x240001};

void BM_PlainUnpackPoll(benchmark::State& state)
{
    const std::vector<uint8_t> reply(2344, 1);
    std::vector<float> values(600);
    for (auto _ : state) {
        for (size_t k = 0; k < std::size(kPollIds); ++k)
            for (size_t i = 0; i < 24; ++i)
                values[k * 24 + i] = ZIV::LoadFloat(reply.data() + 4 * i);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_PlainUnpackPoll);

void BM_DecodePoll(benchmark::State& state)
{
    const std::vector<uint8_t> reply(2344, 1);
    dravik::DravikParameterObjectVector vector;
    dravik::ValueReplyContext context;
    for (auto _ : state) {
        for (zkx::NativeID id : kPollIds)
            dravik::ApplyValueReply(vector, id, reply, context, nullptr);
        benchmark::DoNotOptimize(vector.GetCount());
    }
}
BENCHMARK(BM_DecodePoll);

} // namespace
