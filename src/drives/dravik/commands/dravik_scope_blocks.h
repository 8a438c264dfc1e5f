#pragma once

// The byte layouts of both oscilloscopes: the drive oscilloscope's table list
// and the blocks it answers, and the internal recorder's settings, state and
// sample pages. Pure functions, so the thread's acquisition and the fuzzers
// share them.

#include "drives/dravik/link/ziv_buffer.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/internal_scope_settings.h"
#include "model/native_id.h"
#include "zk/scope/scope_raw_data.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ZIV {

// The drive samples as many tables as its start request holds slots.
inline constexpr size_t kDeviceScopeSlots = 8;
// The table whose value heads every block; its low byte 5 is trigger 1.
inline constexpr uint8_t kDeviceScopeHeaderTable = 88;
inline constexpr uint8_t kDeviceScopeHeaderTrigger = 5;
// The output whose bit is trigger 2.
inline constexpr zkx::NativeID kDeviceScopeTriggerOutput = zkx::MakeNativeId(kGroupOutputs, 5);

// 1, or 2 when the trigger output's word follows the header.
uint32_t DeviceScopeHeaderLength(bool triggerOption2);
// Whether every used channel gets a slot of the start request.
bool DeviceScopeChannelsFit(size_t usedChannels, bool triggerOption2);
// The header table, the trigger output's table with option 2, then each
// channel's table.
std::vector<uint8_t> BuildDeviceScopeRequest(std::span<const int32_t> channelIds, bool triggerOption2,
                                             const ZivFeatureBlock& features);

// What a block holds besides the channels: the header words, and the
// triggers still armed (each fires once, the header stays).
struct DeviceScopeBlockLayout {
    uint32_t headerLength = 1;
    bool triggerOption1 = false;
    bool triggerOption2 = false;
};

// One block as a sample: a value per channel and whether a trigger fired.
struct DeviceScopeSample {
    std::vector<double> values;
    bool triggered = false;
};

// kZivWrongByteCount for a length that is no whole number of words,
// kZivWrongValueCount for a word count other than header plus channels,
// else kZivOk with the sample.
int DecodeDeviceScopeBlock(const ZivBuffer& block, std::span<const int32_t> channelIds,
                           const DeviceScopeBlockLayout& layout, const ZivFeatureBlock& features,
                           DeviceScopeSample& sample);

// The internal recorder's channels.
inline constexpr uint32_t kInternalScopeChannels = 4;
// Each channel holds this many pages of 16 samples.
inline constexpr uint32_t kInternalScopeBlocks = 125;
inline constexpr size_t kInternalScopePageBytes = 64;

// The stored block with the settings and the channel ids, each id taken as
// a signed 16-bit number.
zk::ScopeConfig MakeInternalScopeConfig(zk::ScopeConfig stored, const zkx::InternalScopeSettings& settings,
                                        const std::array<int32_t, kInternalScopeChannels>& channelIds);
ZivBuffer InternalScopeConfigBytes(const zk::ScopeConfig& config);

// The state answer: status block and the recorder's configuration. Words
// that did not arrive read 0.
struct InternalScopeState {
    zk::ScopeStatus status;
    zk::ScopeConfig config{};
};
InternalScopeState ParseInternalScopeState(const ZivBuffer& answer);

uint32_t InternalScopePageAddress(uint32_t recordingAddress, uint8_t channel, uint8_t block);
// Bytes that did not arrive read 0.
zk::ScopeDataPage ParseInternalScopePage(const ZivBuffer& page);

} // namespace ZIV
