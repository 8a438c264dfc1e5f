#pragma once

// What the developer panel decides without a window: the table type and
// the row labels it chooses, the values "&Read" asks for, the text of the
// word tables, and how a typed cell or comma list reaches the document.
// Every edit is sent as the panel's own (no handler); text that is no
// number of its field changes nothing.

#include "commissioning/model/developer_numbers.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace commissioning {

inline constexpr size_t kMatrixSide = 8;

enum class LutTableType { kPlain, kDocumentLabels, kAsm };
LutTableType LutTableTypeOf(uint32_t flags);
LutTableType LutTableTypeOf(const zkx::InverterDocumentCore& document);

// The document's label of each matrix row's first index, cut before its
// last "_" (empty without one).
std::array<std::wstring, kMatrixSide> DocumentMatrixRowLabels(const zkx::InverterDocumentCore& document);

// The single values, the matrix rows, both tables, the pulse map when the
// document has one, and last the header, whose answer ends the read.
std::vector<zkx::NativeID> DeveloperReadIds(bool withPulseMap);

enum class CellEdit { kApplied, kInvalid, kNotHeld };
// Header rows 0 to 5: the first word, both counts, two more words, the name.
CellEdit ApplyHeaderCell(zkx::InverterDocumentCore& document, int row, std::wstring_view text);
// Rows 0 and 1: the two single values.
CellEdit ApplyValueCell(zkx::InverterDocumentCore& document, int row, std::wstring_view text);
CellEdit ApplyMatrixCell(zkx::InverterDocumentCore& document, int row, int column, std::wstring_view text);

enum class DeveloperList { kUniversal, kUniflux, kPulseMap };
// The held values of the list's range in ascending order, ", " between two.
std::wstring FormatDeveloperList(const zkx::InverterDocumentCore& document, DeveloperList list);
// A table takes up to 256 values, the rest 0, and its count becomes 256;
// the pulse map takes exactly 557. Anything else changes nothing.
ValueListResult ApplyDeveloperList(zkx::InverterDocumentCore& document, DeveloperList list, std::wstring_view text);
// The message for a list that was refused, empty for one that was taken.
std::wstring DescribeListResult(const ValueListResult& result);

} // namespace commissioning
