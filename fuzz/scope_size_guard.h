#pragma once

// A recording's sizes come from the file: a few bytes may ask for gigabytes,
// which the store allocates as asked. Fuzz inputs stay within what a run can
// hold, so the allocator limit does not end the run as a false finding.

#include "zk/format/number_parsing.h"
#include "zk/xml/xml_tree_node.h"

#include <cstdint>

namespace fuzzsupport {

inline bool AsksForHugeRecording(const zk::XmlTreeNode& parent)
{
    constexpr std::uint64_t kMaxWords = std::uint64_t{1} << 20;
    for (const wchar_t* name : {L"ScopeRoot", L"InternalScopeRoot"}) {
        const zk::XmlTreeNode root = parent.GetChildAt(name, 0);
        const zk::XmlTreeNode info = root.IsEmpty() ? root : root.GetChildAt(L"RawData", 0);
        const zk::XmlTreeNode sizes = info.IsEmpty() ? info : info.GetChildAt(L"RawDataInfo", 0);
        if (sizes.IsEmpty())
            continue;
        std::uint32_t samples = 0;
        std::uint32_t channels = 0;
        const auto maxText = sizes.GetAttribute(L"MaxNoOfSamples");
        const auto channelText = sizes.GetAttribute(L"NoOfChannels");
        if (maxText && channelText && zk::ParseWholeULong(*maxText, 10, samples) &&
            zk::ParseWholeULong(*channelText, 10, channels) &&
            std::uint64_t{samples} * (std::uint64_t{channels} + 1) > kMaxWords)
            return true;
    }
    return false;
}

} // namespace fuzzsupport
