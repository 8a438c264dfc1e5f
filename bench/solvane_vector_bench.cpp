// Applying the replies of one full read of a standard Solvane drive to its
// parameter vector, against the time those replies take on the wire at
// 19200 baud: 600 parameter reads (a 20-byte request and a 53-byte answer
// each) and the fixed reads of every connection (information, drive state
// and variables, 9 + 53 bytes each; the error history and its four times as
// value reads). Objects start from the shipped standard catalogue, as in
// the program, into a fresh vector each time, so creating them counts too.
// Goal: a ratio below 0.01 (the vector's work under 1 % of the wire's).

#include "drives/solvane/link/solvane_ids.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "drives/solvane/document/solvane_reply_decoder.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "model/description_sources.h"
#include "model/modified_or_created_collector.h"
#include "ratio_rounds.h"
#include "zk/app/headless_app_services.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using zkx::NativeID;

constexpr int kParameterReads = 600;
constexpr double kBitsPerByte = 10.0;
constexpr double kLineBaud = 19200.0;
constexpr double kValueReadBytes = (8 + 12) + (9 + 44);
constexpr double kAreaReadBytes = (8 + 1) + (9 + 44);
constexpr int kFixedAreaReads = 3;
constexpr int kFixedValueReads = static_cast<int>(Solvane::kSolvaneFixedReadIds.size()) - kFixedAreaReads;
constexpr double kFullReadWireSeconds =
    ((kParameterReads + kFixedValueReads) * kValueReadBytes + kFixedAreaReads * kAreaReadBytes) * kBitsPerByte /
    kLineBaud;
constexpr int kReadsPerRound = 20;

class SilentCatalogueServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

struct ParameterReply {
    NativeID id;
    Solvane::SolvaneValueRecord record;
};

// P-01 upwards with a mix of decimal places: the packed words and the speed
// values among them take their own rules.
std::vector<ParameterReply> FullReadReplies()
{
    std::vector<ParameterReply> replies;
    for (int i = 0; i < kParameterReads; ++i) {
        const int32_t raw = (i * 37) % 5000;
        replies.push_back({zkx::MakeNativeId(2, static_cast<uint16_t>(i + 1)), {{raw, 5000, -5000, i % 3, 0, 0}}});
    }
    return replies;
}

void ApplyFullRead(Solvane::SolvaneParameterTemplates& templates, const std::vector<ParameterReply>& replies)
{
    Solvane::SolvaneParameterObjectVector vector;
    vector.Texts().SetTemplates(&templates);
    zkx::ModifiedOrCreatedCollector collector;
    Solvane::SolvaneReplyDecoder driveReplies(vector);
    Solvane::SolvaneValueDecoder values(vector);
    driveReplies.ApplyDriveInfo({{1, 3, 75, 0, 3, 0, 0x12, 123, 0x34, 205, 0x56}}, &collector);
    driveReplies.ApplyDriveStatus({{1, 0, 0b101, 1, 0, 0, 0, 0, 1500}}, &collector);
    driveReplies.ApplyDriveVariables({{250, 1, 2, 3, 4, 0, 0, 0, 0, 9, 10}}, &collector);
    for (size_t k = kFixedAreaReads; k < Solvane::kSolvaneFixedReadIds.size(); ++k)
        values.ApplyValueRecord(Solvane::kSolvaneFixedReadIds[k], {{0x1234, 10, 0, 0, 0, 0}}, &collector);
    for (const ParameterReply& reply : replies)
        values.ApplyValueRecord(reply.id, reply.record, &collector);
    benchmark::DoNotOptimize(vector.GetCount());
    benchmark::DoNotOptimize(collector.GetIds().size());
}

void FullStandardReadOverWireTime(benchmark::State& state)
{
    SilentCatalogueServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({ZK_SOURCE_RESOURCES, ZK_SOURCE_RESOURCES, L"en_US"});
    Solvane::InvalidateSolvaneTemplates();
    Solvane::SolvaneParameterTemplates templates;
    if (templates.GetTemplateVector().GetCount() == 0) {
        state.SkipWithError("the standard catalogue is not there");
        return;
    }
    const std::vector<ParameterReply> replies = FullReadReplies();
    const auto round = [&](int, zkbench::RoundTimes& times) {
        const auto start = Clock::now();
        for (int i = 0; i < kReadsPerRound; ++i)
            ApplyFullRead(templates, replies);
        times.measured = std::chrono::duration<double>(Clock::now() - start).count();
        times.baseline = kReadsPerRound * kFullReadWireSeconds;
        return true;
    };
    for (auto _ : state)
        zkbench::ReportRatioRounds(state, zkbench::RunRatioRounds(round), kReadsPerRound);
    zkx::SetDescriptionSources({});
}

// One run of the rounds is the measurement.
BENCHMARK(FullStandardReadOverWireTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
