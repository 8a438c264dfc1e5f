#pragma once

// An oscilloscope data set with its samples as one element of a document
// file: "ScopeRoot" for the device oscilloscope, "InternalScopeRoot" for the
// internal one. Numbers are written in the "C" locale and read with either
// a decimal point or a decimal comma, whatever the locale.

#include "zk/xml/xml_tree_node.h"
#include "zkx/scope/scope_channel_info.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zk {
class ScopeRawData;
}

namespace zkx {

class ScopeData;

// The most channels a recording read from a file may have: the control
// panels of both oscilloscopes have rows for this many.
inline constexpr std::uint32_t kMaxScopeFileChannels = 20;

bool HasScopeRoot(const zk::XmlTreeNode& parent);
bool HasInternalScopeRoot(const zk::XmlTreeNode& parent);

// Append the element below the parent; true when all was written.
bool WriteScopeData(zk::XmlTreeNode& parent, const ScopeData& data);
bool WriteInternalScopeData(zk::XmlTreeNode& parent, const ScopeData& data);

// Read the parent's first element of the kind into the data set, rebuilding
// its raw data; true when the element was read completely. A failure leaves
// what was read up to the failing step.
bool ReadScopeData(const zk::XmlTreeNode& parent, ScopeData& data);
bool ReadInternalScopeData(const zk::XmlTreeNode& parent, ScopeData& data);

// The "SampleItems" text: every word of the held records as lower-case
// hexadecimal followed by ";", appended to text in one pass.
void AppendSampleItems(std::wstring& text, zk::ScopeRawData& rawData);
// Fills count words from such a text, each word read as the C library's
// base-16 conversion reads it (an empty word is 0); false when a word is not
// followed by ";" or anything follows the last one.
bool ParseSampleItems(std::wstring_view text, std::uint64_t* words, std::size_t count);

// "#RRGGBB" with upper-case digits.
std::wstring FormatScopeColour(ScopeColour colour);
// "#RRGGBB" in either letter case, or "rgb(r, g, b)" with components up to 255.
bool ParseScopeColour(std::wstring_view text, ScopeColour& colour);

} // namespace zkx
