/*
 * Translates between scope settings and samples and the 32-bit words exchanged with the drive,
 * without keeping any state. For the drive oscilloscope, the request and the block decoder share
 * one order: header, trigger output if asked for, then the channels. For the internal recorder, a
 * configuration is merged and turned into bytes, and state answers and data pages are turned back
 * into words.
 */
#include "drives/dravik/commands/dravik_scope_blocks.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace ZIV {

namespace {

constexpr size_t kWordBytes = 4;
constexpr size_t kStateWords = 12;
// The state answer's 12 words are 3 of status followed by 9 of configuration.
constexpr size_t kConfigWordsInState = 3;

// The nearest float; a double beyond the float range becomes an infinity
// rather than undefined behaviour.
float ToWireFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and passes through as NaN.
    return static_cast<float>(value);
}

// The id's kind decides how the word is read: as a float, 0x3F800000 gives 1.0. A word of any
// other kind but a status bit counts as unsigned, so 0xFFFFFFFF gives 4294967295 and not -1.
double ChannelValue(zkx::NativeID id, uint32_t word, const ZivFeatureBlock& features)
{
    switch (GetScopeChannelKind(id)) {
    case ScopeChannelKind::kFloat:
        return std::bit_cast<float>(word);
    case ScopeChannelKind::kStatusBit:
        return DecodeStatusBit(id, word, features) ? 1.0 : 0.0;
    default:
        return static_cast<double>(word);
    }
}

} // namespace

uint32_t DeviceScopeHeaderLength(bool triggerOption2)
{
    return triggerOption2 ? 2 : 1;
}

// The header takes slots too, so the second trigger option leaves room for one channel less.
bool DeviceScopeChannelsFit(size_t usedChannels, bool triggerOption2)
{
    return usedChannels + DeviceScopeHeaderLength(triggerOption2) <= kDeviceScopeSlots;
}

std::vector<uint8_t> BuildDeviceScopeRequest(std::span<const int32_t> channelIds, bool triggerOption2,
                                             const ZivFeatureBlock& features)
{
    std::vector<uint8_t> tables{kDeviceScopeHeaderTable};
    // Must stay directly behind the header table, because the decoder looks for the trigger output
    // in word 1.
    if (triggerOption2)
        tables.push_back(static_cast<uint8_t>(GetScopeChannelTable(kDeviceScopeTriggerOutput, features)));
    for (const int32_t id : channelIds)
        tables.push_back(static_cast<uint8_t>(GetScopeChannelTable(static_cast<zkx::NativeID>(id), features)));
    return tables;
}

int DecodeDeviceScopeBlock(const ZivBuffer& block, std::span<const int32_t> channelIds,
                           const DeviceScopeBlockLayout& layout, const ZivFeatureBlock& features,
                           DeviceScopeSample& sample)
{
    // Checked first, as the division below would hide a remainder: 14 bytes would pass for 3
    // words.
    if (block.length % kWordBytes != 0)
        return kZivWrongByteCount;
    const size_t header = layout.headerLength;
    if (block.length / kWordBytes != header + channelIds.size())
        return kZivWrongValueCount;
    // The first option compares only the header's low byte. The second reads word 1, which is the
    // trigger output only if the header length is 2; with 1 it would be the first channel.
    sample.triggered =
        (layout.triggerOption1 && (block.GetDword(0) & 0xFF) == kDeviceScopeHeaderTrigger) ||
        (layout.triggerOption2 && DecodeStatusBit(kDeviceScopeTriggerOutput, block.GetDword(1), features));
    sample.values.resize(channelIds.size());
    for (size_t i = 0; i < channelIds.size(); ++i)
        sample.values[i] = ChannelValue(static_cast<zkx::NativeID>(channelIds[i]), block.GetDword(header + i), features);
    return kZivOk;
}

zk::ScopeConfig MakeInternalScopeConfig(zk::ScopeConfig stored, const zkx::InternalScopeSettings& settings,
                                        const std::array<int32_t, kInternalScopeChannels>& channelIds)
{
    stored[0] = settings.command;
    stored[1] = settings.word1;
    for (size_t i = 0; i < kInternalScopeChannels; ++i)
        stored[2 + i] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(channelIds[i])));
    // The channels start at word 2 and the trigger sits at word 6, which leaves room for four
    // channels.
    stored[6] = settings.trigger;
    stored[7] = std::bit_cast<uint32_t>(ToWireFloat(settings.threshold));
    stored[8] = settings.prescaler;
    return stored;
}

ZivBuffer InternalScopeConfigBytes(const zk::ScopeConfig& config)
{
    ZivBuffer buffer;
    // The length is cut to 8 bits, which holds at most 63 words, or 252 bytes.
    buffer.length = static_cast<uint8_t>(config.size() * kWordBytes);
    for (size_t i = 0; i < config.size(); ++i)
        drives::StoreDword(buffer.data + i * kWordBytes, config[i]);
    return buffer;
}

InternalScopeState ParseInternalScopeState(const ZivBuffer& answer)
{
    std::array<uint32_t, kStateWords> words{};
    for (size_t i = 0; i < kStateWords; ++i)
        words[i] = answer.GetDword(i);
    InternalScopeState state;
    // The low word comes first: words 5 and 1 give 4294967301. Widening before the shift keeps the
    // high word.
    state.status.wide = static_cast<int64_t>(uint64_t{words[1]} << 32 | words[0]);
    state.status.narrow = static_cast<int32_t>(words[2]);
    std::copy(words.begin() + kConfigWordsInState, words.end(), state.config.begin());
    return state;
}

// All blocks of one channel lie together, so block 0 of channel 1 follows the last block of
// channel 0.
uint32_t InternalScopePageAddress(uint32_t recordingAddress, uint8_t channel, uint8_t block)
{
    return recordingAddress + (uint32_t{channel} * kInternalScopeBlocks + block) * kInternalScopePageBytes;
}

zk::ScopeDataPage ParseInternalScopePage(const ZivBuffer& page)
{
    zk::ScopeDataPage words{};
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = page.GetDword(i);
    return words;
}

} // namespace ZIV
