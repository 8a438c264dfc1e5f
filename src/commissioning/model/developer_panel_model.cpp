/*
 * Carries a developer's edits of the lookup table and pulse map into the document, and turns what
 * the document holds into labels, lists and ids to read. A cell edit parses its text, wraps the
 * result in the type the parameter is stored as and passes it to Apply, which writes only to ids
 * the document already holds. A list edit is parsed in full before anything is stored, then goes
 * through the same ZIV functions that apply raw blocks. Cells and lists are addressed by
 * arithmetic on their first id, so the id layout is part of the contract here.
 */
#include "commissioning/model/developer_panel_model.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/inverter_document_core.h"
#include "zk/format/wide_printf.h"

#include <optional>

namespace commissioning {

namespace {

using zkx::NativeID;

constexpr uint32_t kPlainFlags = 0;
constexpr uint32_t kAsmFlag = 0x10;
constexpr size_t kNameCharacters = 16;

struct ListRange {
    NativeID first;
    size_t entries;
};

// The pulse map is handled after the switch, so the function also returns a range for a value
// outside the enum.
ListRange RangeOf(DeveloperList list)
{
    switch (list) {
    case DeveloperList::kUniversal: return {dravik::kLutUniversalFirstId, ZIV::kLutTableEntries};
    case DeveloperList::kUniflux: return {dravik::kLutUnifluxFirstId, ZIV::kLutTableEntries};
    case DeveloperList::kPulseMap: break;
    }
    return {dravik::kPulseMapId, ZIV::kPulseMapEntries};
}

NativeID MatrixCellId(int row, int column)
{
    // Rows are ten ids apart, and the first cell is one above the base: row 2, column 4 gives 20 +
    // 4 + 1 = 25. Callers have to keep the column within the matrix, since column 10 would already
    // name the first cell of the next row.
    return dravik::kLutDataId + static_cast<NativeID>(10 * row + column + 1);
}

// An empty value means the text didn't parse. It is tested first, so bad text answers kInvalid
// even for an id that isn't held. Parameters are not created here.
CellEdit Apply(zkx::InverterDocumentCore& document, NativeID id, const std::optional<zk::VariantValue>& value)
{
    if (!value)
        return CellEdit::kInvalid;
    if (!document.Values().HasParameter(id))
        return CellEdit::kNotHeld;
    document.Editing().SetParameterValue(id, zkx::kValueKey, *value, true, nullptr, -1);
    return CellEdit::kApplied;
}

template <typename T>
std::optional<zk::VariantValue> AsValue(const std::optional<T>& parsed)
{
    return parsed ? std::optional<zk::VariantValue>(*parsed) : std::nullopt;
}

std::optional<zk::VariantValue> AsLong(const std::optional<uint16_t>& parsed)
{
    return parsed ? std::optional<zk::VariantValue>(static_cast<int32_t>(*parsed)) : std::nullopt;
}

// The number has already been rounded to a float, so the document holds exactly what a float field
// can carry: 0.1 is stored as about 0.100000001.
std::optional<zk::VariantValue> AsDouble(const std::optional<float>& parsed)
{
    return parsed ? std::optional<zk::VariantValue>(static_cast<double>(*parsed)) : std::nullopt;
}

} // namespace

LutTableType LutTableTypeOf(uint32_t flags)
{
    // Zero has to be tested first, since it also lacks the 0x10 bit and would otherwise end up as
    // kDocumentLabels.
    if (flags == kPlainFlags)
        return LutTableType::kPlain;
    return (flags & kAsmFlag) != 0 ? LutTableType::kAsm : LutTableType::kDocumentLabels;
}

LutTableType LutTableTypeOf(const zkx::InverterDocumentCore& document)
{
    // A document without the flags word reads as 0 and so counts as kPlain.
    return LutTableTypeOf(document.Values().GetULong(dravik::kLutHeaderWordIds[1], zkx::kValueKey, 0));
}

std::array<std::wstring, kMatrixSide> DocumentMatrixRowLabels(const zkx::InverterDocumentCore& document)
{
    std::array<std::wstring, kMatrixSide> labels;
    for (size_t row = 0; row < kMatrixSide; ++row) {
        // The label of the first cell stands for its whole row. A label without an underscore
        // leaves the row's text empty.
        const std::wstring label =
            document.Values().GetString(MatrixCellId(static_cast<int>(row), 0), zkx::kLabelKey, std::wstring());
        const size_t underscore = label.rfind(L'_');
        if (underscore != std::wstring::npos)
            labels[row] = label.substr(0, underscore);
    }
    return labels;
}

std::vector<NativeID> DeveloperReadIds(bool withPulseMap)
{
    std::vector<NativeID> ids;
    ZIV::AddLutDataIds(ids);
    if (withPulseMap)
        ids.push_back(dravik::kPulseMapReadId);
    ids.push_back(dravik::kLutHeaderId);
    return ids;
}

CellEdit ApplyHeaderCell(zkx::InverterDocumentCore& document, int row, std::wstring_view text)
{
    switch (row) {
    case 0: return Apply(document, dravik::kLutId, AsValue(ParseDeveloperWord(text)));
    case 1: return Apply(document, dravik::kLutUniversalCountId, AsLong(ParseDeveloperHalfWord(text)));
    case 2: return Apply(document, dravik::kLutUnifluxCountId, AsLong(ParseDeveloperHalfWord(text)));
    case 3: return Apply(document, dravik::kLutHeaderWordIds[0], AsValue(ParseDeveloperWord(text)));
    case 4: return Apply(document, dravik::kLutHeaderWordIds[1], AsValue(ParseDeveloperWord(text)));
    default: break;
    }
    // Rows other than 0 to 4 are taken as the name. It is stored as typed, blanks included, and
    // longer text is refused, not cut.
    if (text.size() > kNameCharacters)
        return CellEdit::kInvalid;
    return Apply(document, dravik::kLutNameId, zk::VariantValue(std::wstring(text)));
}

CellEdit ApplyValueCell(zkx::InverterDocumentCore& document, int row, std::wstring_view text)
{
    return Apply(document, dravik::kLutSingleIds[row == 0 ? 0 : 1], AsDouble(ParseDeveloperFloat(text)));
}

CellEdit ApplyMatrixCell(zkx::InverterDocumentCore& document, int row, int column, std::wstring_view text)
{
    return Apply(document, MatrixCellId(row, column), AsDouble(ParseDeveloperFloat(text)));
}

std::wstring FormatDeveloperList(const zkx::InverterDocumentCore& document, DeveloperList list)
{
    const ListRange range = RangeOf(list);
    std::wstring text;
    for (size_t i = 0; i < range.entries; ++i) {
        const NativeID id = range.first + static_cast<NativeID>(i);
        if (!document.Values().HasParameter(id))
            continue;
        // The text is tested and not i, because the first entries may be missing and a comma must
        // not lead the list.
        if (!text.empty())
            text += L", ";
        text += document.Values().GetString(id, zkx::kValueKey, std::wstring());
    }
    return text;
}

ValueListResult ApplyDeveloperList(zkx::InverterDocumentCore& document, DeveloperList list, std::wstring_view text)
{
    const ListRange range = RangeOf(list);
    // Only the pulse map demands its exact length; the two tables accept shorter lists.
    ValueListResult result = ParseValueList(text, range.entries, list == DeveloperList::kPulseMap);
    if (result.status != ValueListResult::Status::kOk)
        return result;
    if (list == DeveloperList::kPulseMap) {
        // The span has a fixed length and reads that many words from the vector. The exact parse
        // above guarantees they are there.
        ZIV::ApplyPulseMap(document, std::span<const uint32_t, ZIV::kPulseMapEntries>(result.values.data(), ZIV::kPulseMapEntries));
        return result;
    }
    // The block starts as zeros, so entries past the end of the list are cleared: "1,2,3" leaves
    // 253 zeros behind it. ParseValueList has capped the list at the length of the table, which
    // keeps the writes below inside it.
    std::array<uint8_t, ZIV::kLutBlockBytes> block{};
    const bool universal = list == DeveloperList::kUniversal;
    uint8_t* table = block.data() + (universal ? ZIV::kUniversalBlockOffset : ZIV::kUnifluxBlockOffset);
    for (size_t i = 0; i < result.values.size(); ++i)
        drives::StoreDword(table + 4 * i, result.values[i]);
    if (universal)
        ZIV::ApplyUniversalTable(document, block);
    else
        ZIV::ApplyUnifluxTable(document, block);
    const NativeID countId = universal ? dravik::kLutUniversalCountId : dravik::kLutUnifluxCountId;
    // The count becomes the full table length however short the list was, so the cleared entries
    // count too. If the count isn't held it stays missing, and the result still reports success.
    Apply(document, countId, zk::VariantValue(static_cast<uint32_t>(ZIV::kLutTableEntries)));
    return result;
}

std::wstring DescribeListResult(const ValueListResult& result)
{
    // kOk falls through to the empty text at the end, so a caller can take an empty answer as
    // nothing to report.
    switch (result.status) {
    case ValueListResult::Status::kOk: break;
    case ValueListResult::Status::kInvalid:
        return zk::FormatWide(L"Invalid value at position %zu", result.position);
    case ValueListResult::Status::kTooMany: return L"Too many values";
    case ValueListResult::Status::kTooFew: return L"Too few values";
    }
    return {};
}

} // namespace commissioning
