/*
 * Registers two commands: one places an item at a scale, the other picks the item type that shows
 * a parameter. Each checks its arguments first and returns a usage error before the panels code is
 * called. Placement needs no document. The type command reads a parameter list into a document
 * made for that one call, asks for the choice by id and prints it on one line.
 */
#include "probe.h"
#include "probe_document_support.h"

#include "panels/model/items/control_item_placement.h"
#include "panels/model/items/control_item_type_choice.h"
#include "zk/app/app_services.h"
#include "zk/value/number_scan.h"

#include <cstdio>
#include <limits>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// The whole text must be a number: leftover characters, an empty text or an overflow give false.
// The limits are inclusive. number is already overwritten when just the range check fails, so
// callers drop it on false.
bool ReadWhole(const std::wstring& text, int64_t low, int64_t high, int64_t& number)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(0));
    if (text.empty() || *scan.end != 0 || scan.status == zk::IntegerScanStatus::OutOfRange)
        return false;
    number = static_cast<int64_t>(scan.bits);
    return number >= low && number <= high;
}

bool ReadScale(const std::wstring& text, double& scale)
{
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), zk::kScanInCLocale);
    if (text.empty() || *scan.end != 0 || scan.status != zk::DoubleScanStatus::Ok)
        return false;
    scale = scan.value;
    return true;
}

// The top left corner relative to the layout's origin and the size of an
// item placed at a scale.
int RunItemPlace(const Command& command, const Args& args)
{
    if (args.size() < 5)
        return zkprobe::UsageError(command, L"expected X Y W H SCALE");
    // With the 32-bit limits checked here, the casts to int32_t below lose nothing.
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    int64_t numbers[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        if (!ReadWhole(args[i], kLow, kHigh, numbers[i]))
            return zkprobe::UsageError(command, L"not a 32-bit number: " + args[i]);
    }
    double scale = 1.0;
    if (!ReadScale(args[4], scale))
        return zkprobe::UsageError(command, L"not a scale: " + args[4]);
    std::wstring anchor;
    std::wstring scaling;
    for (size_t i = 5; i < args.size(); ++i) {
        if (args[i] == L"--no-scaling")
            scaling = L"no";
        else
            anchor = args[i];
    }
    const auto width = static_cast<int32_t>(numbers[2]);
    const auto height = static_cast<int32_t>(numbers[3]);
    // The size comes first because the offset is worked out from the scaled size, not from W and
    // H.
    const panels::ItemSize size = panels::ScaledItemSize(width, height, scale, scaling, {width, height});
    const panels::ItemOffset offset = panels::PlacementOffset(static_cast<int32_t>(numbers[0]),
                                                              static_cast<int32_t>(numbers[1]), size, scale, anchor);
    zkprobe::Print(L"x=" + std::to_wstring(offset.x) + L" y=" + std::to_wstring(offset.y) + L" w=" +
                   std::to_wstring(size.width) + L" h=" + std::to_wstring(size.height));
    return zkprobe::kSuccess;
}

std::wstring ItemIdHex(zkx::NativeID id)
{
    // %X gives at most 8 digits for 32 bits, so 0x, the digits and the terminator take 11 of the
    // 16 places; 255 becomes 0xFF.
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"0x%X", id);
    return text;
}

struct ItemTypeOptions {
    bool orDummy = false;
    // -1 means not given; the reader accepts 0 to 9, so no option can produce it.
    int64_t level = -1;
};

// Empty when every option after the list and the id was understood.
std::wstring ReadItemTypeOptions(const Args& args, ItemTypeOptions& options)
{
    // The ++i inside the condition has already moved on when the number is bad, so --level x
    // reports x, while a --level with nothing after it reports itself.
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == L"--or-dummy")
            options.orDummy = true;
        else if (args[i] != L"--level" || i + 1 == args.size() || !ReadWhole(args[++i], 0, 9, options.level))
            return L"unknown option " + args[i];
    }
    return {};
}

// The item type that shows a parameter of the list, with its binding.
int RunItemType(const Command& command, const Args& args)
{
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected a list and an id");
    int64_t id = 0;
    if (!ReadWhole(args[1], 0, std::numeric_limits<uint32_t>::max(), id))
        return zkprobe::UsageError(command, L"not an id: " + args[1]);
    ItemTypeOptions options;
    if (const std::wstring problem = ReadItemTypeOptions(args, options); !problem.empty())
        return zkprobe::UsageError(command, problem);
    // The reader lets 0 to 9 through; SetAccessLevel decides within that, and its refusal is a
    // usage error.
    if (options.level >= 0 && !zk::CurrentAppServices().SetAccessLevel(static_cast<int>(options.level)))
        return zkprobe::UsageError(command, L"the level is 2 to 5");
    // The shell is declared first so that it outlives the document built on it.
    zktest::SilentDocumentShell shell;
    zkprobe::ProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const auto choice = panels::ChooseControlItemType(document, static_cast<zkx::NativeID>(id));
    // No choice is still a success, so a caller has to tell it from the printed word.
    if (!choice) {
        zkprobe::Print(options.orDummy ? L"Dummy" : L"none");
        return zkprobe::kSuccess;
    }
    std::wstring line = choice->type + L" valueid=" + ItemIdHex(choice->valueId) + L" paramobjid=" +
                        ItemIdHex(choice->paramObjId) + L" displayed=" + choice->displayedProperty;
    // readOnly has three states: when it holds no value, the field is left out of the line.
    if (choice->readOnly)
        line += *choice->readOnly ? L" readonly=1" : L" readonly=0";
    zkprobe::Print(line);
    return zkprobe::kSuccess;
}

const zkprobe::Registration itemPlace(
    zkprobe::MakeCommand("item-place", "X Y W H SCALE [ANCHOR] [--no-scaling]", RunItemPlace));
const zkprobe::Registration itemType(
    zkprobe::MakeCommand("item-type", "LIST.xml ID [--level N] [--or-dummy]", RunItemType));

} // namespace
