/*
 * Works out a frame's commands and checks the number typed for a new definition, from its
 * arguments alone and with no state kept between calls. CommandSetOf starts with everything off
 * and switches on what the context permits; the transfer kind it sets is what TransferToolNamesOf
 * turns into tool names. ReadNewEntryNumber takes its upper limit from LargestNewEntryNumber,
 * which depends on the entry kind and the family.
 */
#include "parameters/model/parameter_frame_rules.h"

#include "zk/value/number_scan.h"

namespace parameter_frame {

namespace {

constexpr uint32_t kLargestMmiEntry = 1023;

} // namespace

bool IsKnownFrameType(int32_t type)
{
    // Relies on the enumerators running without gaps from 0 to 3, so -1 and 4 are refused.
    return type >= static_cast<int32_t>(FrameType::kValues) &&
           type <= static_cast<int32_t>(FrameType::kMmiAdministration);
}

std::wstring WindowNameOf(int32_t type)
{
    switch (type) {
    case static_cast<int32_t>(FrameType::kValues):
        return L"ParValue";
    case static_cast<int32_t>(FrameType::kAdministration):
        return L"ParAdmin";
    case static_cast<int32_t>(FrameType::kSelection):
        return L"ParSelect";
    case static_cast<int32_t>(FrameType::kMmiAdministration):
        return L"MMIAdmin";
    default:
        return {};
    }
}

FrameCommandSet CommandSetOf(const FrameContext& context)
{
    FrameCommandSet set;
    const bool values = context.type == FrameType::kValues || context.type == FrameType::kSelection;
    set.fileMenu = context.type != FrameType::kSelection;
    // Definitions are made at the top write level only, and not where the
    // family fixes them.
    if (context.writeLevel == 5) {
        // Fixed definitions hold back parameters only; MMI entries depend on the write level
        // alone.
        if (context.type == FrameType::kMmiAdministration)
            set.newAndImport = EntryKind::kMmiEntry;
        else if (context.type == FrameType::kAdministration && !context.family.fixedParameterDefinitions)
            set.newAndImport = EntryKind::kParameter;
    }
    // Needs fileMenu set above: that is what keeps selection frames out of this block.
    if (set.fileMenu && context.type != FrameType::kMmiAdministration) {
        set.parameterMenuItems = true;
        set.compare = context.type == FrameType::kValues;
        set.dataSets = context.family.hasDataSets;
    }
    // The last branch serves value and selection frames, the same two types that get autoWrite.
    if (context.hasDevicePort) {
        if (context.type == FrameType::kMmiAdministration)
            set.transfer = TransferKind::kMmiData;
        else if (context.type == FrameType::kAdministration)
            set.transfer =
                context.family.transfersParameterDefinitions ? TransferKind::kDefinitions : TransferKind::kNone;
        else
            set.transfer = TransferKind::kValues;
        set.autoWrite = values;
    }
    set.toolBar = context.type != FrameType::kSelection;
    return set;
}

TransferToolNames TransferToolNamesOf(TransferKind kind)
{
    switch (kind) {
    case TransferKind::kMmiData:
        return {"writeMMI", "readMMI"};
    case TransferKind::kDefinitions:
        return {"writePAR", "readPAR"};
    case TransferKind::kValues:
        return {"write", "read"};
    case TransferKind::kNone:
        break;
    }
    return {};
}

uint32_t LargestNewEntryNumber(EntryKind kind, const zkx::FamilyCapabilities& family)
{
    if (kind == EntryKind::kMmiEntry)
        return kLargestMmiEntry;
    // Reached for kNone as well as kParameter.
    return family.largestNewParameterNumber;
}

NewEntryNumber ReadNewEntryNumber(std::wstring_view text, EntryKind kind, const zkx::FamilyCapabilities& family)
{
    const wchar_t* end = text.data() + text.size();
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.data(), end, zk::SignedRules(10));
    // Trailing characters make the text no number, and this is tested before the range: "12a" is
    // kNotANumber, while "1024" for an MMI entry passes here and fails below against 1023.
    if (scan.status == zk::IntegerScanStatus::NoDigits || scan.end != end)
        return {NewEntryCheck::kNotANumber, 0};
    // A number beyond 64 bits is still a number, only out of range.
    if (scan.status != zk::IntegerScanStatus::Ok || scan.negative ||
        scan.bits > LargestNewEntryNumber(kind, family))
        return {NewEntryCheck::kOutsideRange, 0};
    // The cast loses nothing, since bits is at most a 32-bit limit by now.
    return {NewEntryCheck::kAccepted, static_cast<uint32_t>(scan.bits)};
}

} // namespace parameter_frame
