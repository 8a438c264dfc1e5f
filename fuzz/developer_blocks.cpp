// Any 2344-byte lookup-table block applied to a document that holds every
// lookup-table id, and any comma list: applying never crashes, a block
// built back holds the applied words where the counts reach and zero
// beyond them, and a list is taken whole or not at all.
//
// Input: a flags byte (list kind, which ids are missing), 2344 block
// bytes, then the list text in UTF-8.

#include "commissioning/model/developer_numbers.h"
#include "commissioning/model/developer_panel_model.h"
#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "fuzz_silent_services.h"
#include "support/silent_document_shell.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

using zkx::NativeID;

// Document whose parameters are put in place directly through Hold, so that HoldLookupTable
// decides exactly which ids exist before a block is applied.
class FuzzLutDocument : public dravik::DravikDocumentCore {
public:
    explicit FuzzLutDocument(zktest::SilentDocumentShell& shell) : DravikDocumentCore(shell, nullptr) {}
    // Returns 0 and stores nothing: a write that takes this route leaves the parameter's value as
    // it was, while Hold goes straight to the parameter vector.
    zkx::ParameterError WriteParameterValue(NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    void Hold(NativeID id, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, L"value", value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
};

// Creates the ids the block is applied to. With withoutOddEntries set, every second entry of both
// 256-entry tables is left out, which tests applying and building back across gaps.
void HoldLookupTable(FuzzLutDocument& document, bool withoutOddEntries)
{
    for (NativeID id = 0x180001; id <= 0x180005; ++id)
        document.Hold(id, 0u);
    document.Hold(0x180006, std::wstring());
    document.Hold(0x190051, 0.0);
    document.Hold(0x190052, 0.0);
    // Rows are ten ids apart but only eight columns are filled: row 0 takes 0x190001 to 0x190008,
    // row 1 starts at 0x19000B, and the last cell is 0x19004E, below the two ids held above.
    for (NativeID row = 0; row < 8; ++row)
        for (NativeID column = 0; column < 8; ++column)
            document.Hold(0x190000 + 10 * row + column + 1, 0.0);
    // The two id ranges do not overlap: the first ends at 0x190164 and the second starts at
    // 0x190191. A skipped entry is missing from both.
    for (NativeID i = 0; i < 256; ++i) {
        if (withoutOddEntries && i % 2 == 1)
            continue;
        document.Hold(0x190065 + i, 0u);
        document.Hold(0x190191 + i, 0u);
    }
}

// Compares a built table with the block it came from, word by word over the full table. With a
// count of 3 and odd entries missing, entries 0 and 2 must equal the block's words, while entry 1
// and everything from 3 on must be zero.
void CheckTable(const uint8_t* block, const uint8_t* built, size_t count, bool withoutOddEntries)
{
    for (size_t i = 0; i < ZIV::kLutTableEntries; ++i) {
        const uint32_t expected =
            i < count && !(withoutOddEntries && i % 2 == 1) ? drives::LoadDword(block + 4 * i) : 0;
        FuzzCheck(drives::LoadDword(built + 4 * i) == expected, "a table entry moved or outlived its count");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static const zk::AppServicesInstallation installation(services);
    zkfuzz::InputBytes input(data, size);
    const uint8_t flags = input.Next();
    const bool withoutOddEntries = (flags & 1) != 0;
    // Starts zeroed, so an input shorter than the block leaves a tail of zeros instead of stale
    // memory.
    std::array<uint8_t, ZIV::kLutBlockBytes> block{};
    const std::vector<uint8_t> bytes = input.Take(block.size());
    std::copy(bytes.begin(), bytes.end(), block.begin());

    zktest::SilentDocumentShell shell;
    FuzzLutDocument document(shell);
    HoldLookupTable(document, withoutOddEntries);
    ZIV::ApplyLutHeader(document, block);
    ZIV::ApplyLutValues(document, block);
    ZIV::ApplyLutMatrix(document, block);
    ZIV::ApplyUniversalTable(document, block);
    ZIV::ApplyUnifluxTable(document, block);
    const ZIV::ZivLookupTableHeader header = ZIV::BuildLutHeader(*document.GetParameters());
    FuzzCheck(std::equal(header.bytes, header.bytes + 16, block.begin()), "a header word changed");
    const ZIV::LutData built = ZIV::BuildLutData(*document.GetParameters());
    FuzzCheck(built.result == ZIV::LutDataResult::kBuilt, "an applied float does not build back");
    // The count comes from the applied block, not from the document, so the expectation does not
    // depend on the code under test. The built tables start at bytes 264 and 1288, which leaves
    // 1024 bytes, or 256 four-byte words, for the first.
    CheckTable(block.data() + ZIV::kUniversalBlockOffset, built.table.bytes + 264,
               std::min<size_t>(drives::LoadWord(block.data() + 4), ZIV::kLutTableEntries), withoutOddEntries);
    CheckTable(block.data() + ZIV::kUnifluxBlockOffset, built.table.bytes + 1288,
               std::min<size_t>(drives::LoadWord(block.data() + 6), ZIV::kLutTableEntries), withoutOddEntries);

    const std::vector<uint8_t> rest = input.Take(size);
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    // Bit 0 is already used for the missing ids, so the list kind comes from the bits above it:
    // flags 5 leaves odd entries out and selects list 5 >> 1 = 2.
    const auto list = static_cast<commissioning::DeveloperList>((flags >> 1) % 3);
    // Taken after the block was applied and before the list, so it holds the state a refused list
    // must preserve. An id left out reads as the default 0 both times and compares equal.
    const std::vector<uint32_t> before =
        [&] {
            std::vector<uint32_t> words;
            for (NativeID i = 0; i < 256; ++i)
                words.push_back(document.Values().GetULong(0x190065 + i, L"value", 0));
            return words;
        }();
    const commissioning::ValueListResult result = commissioning::ApplyDeveloperList(document, list, text);
    // A pulse map must fill its table exactly, whereas the other lists may be shorter than theirs.
    const bool exact = list == commissioning::DeveloperList::kPulseMap;
    const size_t most = exact ? ZIV::kPulseMapEntries : ZIV::kLutTableEntries;
    if (result.status == commissioning::ValueListResult::Status::kOk) {
        FuzzCheck(result.values.size() <= most && (!exact || result.values.size() == most), "a list beyond its size");
    } else {
        FuzzCheck(result.values.empty(), "a refused list kept values");
        for (NativeID i = 0; i < 256; ++i)
            FuzzCheck(document.Values().GetULong(0x190065 + i, L"value", 0) == before[i], "a refused list changed a value");
    }
    return 0;
}
