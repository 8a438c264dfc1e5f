/*
 * Runs a Solvane document on a parameter list file with no drive attached and prints how it
 * reacts. One command updates the dependents of each given id and prints the properties that
 * differ between a snapshot taken before and one taken after. The other makes a single parameter
 * write and prints the commands it would have queued, which works because the document's link is
 * given a thread that records instead of running. Both share one option reader, and both set the
 * variant before they load the list.
 */
#include "model/parameter_error_text.h"
#include "probe.h"
#include "probe_document_support.h"
#include "support/silent_document_shell.h"

#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_link_test_support.h"
#include "model/document_notification_ids.h"
#include "zk/format/number_parsing.h"
#include "zk/format/wide_printf.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkx::NativeID;

int RunSolvaneRules(const zkprobe::Command& command, const Args& args);
int RunSolvaneWrite(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneRules(zkprobe::MakeCommand(
    "solvane-rules", "LIST.xml [--variant std|e] [--modified ID]... ID...", RunSolvaneRules));
const zkprobe::Registration solvaneWrite(zkprobe::MakeCommand(
    "solvane-write", "LIST.xml [--variant std|e] [--autowrite off] ID KEY TYPE VALUE", RunSolvaneWrite));

// Remembers whether the access levels were announced.
class SolvaneProbeLevelShell : public zktest::SilentDocumentShell {
public:
    void PostListenerEvent(zkx::ListenerHandle, int32_t, int32_t integer, int32_t) override
    {
        // The notification id arrives in integer, not in the event id. The flag is only ever
        // raised here; RunSolvaneRules lowers it before each id.
        levelsChanged |= static_cast<NativeID>(integer) == zkx::document_notification::kCompareValuesOrDataSet;
    }
    bool levelsChanged = false;
};

// Commands are recorded, never run.
class SolvaneProbeThread : public Solvane::SolvaneComThread {
public:
    // Only the description is kept. The command itself is destroyed on return, and the caller gets
    // a default result as if it had been queued.
    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor> command, uint32_t) override
    {
        lines.push_back(Solvane::DescribeSolvaneCommand(*command));
        return {};
    }
    std::vector<std::string> lines;
};

class SolvaneProbeDocument : public Solvane::SolvaneDocumentCore {
public:
    explicit SolvaneProbeDocument(zktest::SilentDocumentShell& shell) : SolvaneDocumentCore(shell)
    {
        // The plain pointer is taken before ownership moves to the document; it stays usable while
        // the document keeps this link.
        auto link = std::make_unique<zktest::TestSolvaneLink>(*this, DefaultThreadMaker());
        testLink_ = link.get();
        UseSolvaneLink(std::move(link));
    }
    std::shared_ptr<SolvaneProbeThread> UseRecordingThread()
    {
        auto thread = std::make_shared<SolvaneProbeThread>();
        // The link and the caller share the thread, so the recorded lines can be read after the
        // write.
        testLink_->Hold(thread);
        return thread;
    }

private:
    zktest::TestSolvaneLink* testLink_ = nullptr;
};

using SolvaneSnapshot = std::map<std::pair<NativeID, std::wstring>, std::wstring>;

// Flattens the vector into one map from id and key to the value as text, so two snapshots can be
// compared entry by entry. A change that does not alter the text goes unnoticed.
SolvaneSnapshot TakeSolvaneSnapshot(const zkx::InverterParameterObjectVector& vector)
{
    SolvaneSnapshot snapshot;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const NativeID id = vector.GetIdAt(i);
        const zk::PropertyMap& map = vector.GetPropertyMap(id);
        std::vector<std::wstring> keys;
        map.GetKeys(keys);
        for (const std::wstring& key : keys)
            snapshot[{id, key}] = map.GetString(key, std::wstring());
    }
    return snapshot;
}

// id is overwritten even when parsing fails, so use it only after a true result.
bool ParseSolvaneProbeId(const std::wstring& text, NativeID& id)
{
    bool error = false;
    id = zk::ParseULongAuto(text, 0, &error);
    return !error;
}

// Reads the options both commands share; the rest stays in order.
struct SolvaneProbeOptions {
    bool eVariant = false;
    bool autoWriteOff = false;
    std::vector<NativeID> modified;
    Args rest;
};

bool ReadSolvaneProbeOptions(const zkprobe::Command& command, const Args& args, SolvaneProbeOptions& options, int& exit)
{
    // Starts at 1 because args[0] is the parameter list, which the callers read themselves.
    for (size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == L"--variant" && hasValue) {
            options.eVariant = args[++i] == L"e";
        } else if (args[i] == L"--autowrite" && hasValue) {
            options.autoWriteOff = args[++i] == L"off";
        } else if (args[i] == L"--modified" && hasValue) {
            NativeID id = 0;
            // The increment happens inside the call, so args[i] in the message below is already
            // the value and not the option name.
            if (!ParseSolvaneProbeId(args[++i], id)) {
                exit = zkprobe::UsageError(command, L"not an id: " + args[i]);
                return false;
            }
            options.modified.push_back(id);
        } else {
            // Unknown options and options lacking a value land here too. solvane-rules then tries
            // to parse them as ids, and solvane-write counts them among its four words.
            options.rest.push_back(args[i]);
        }
    }
    return true;
}

int RunSolvaneRules(const zkprobe::Command& command, const Args& args)
{
    SolvaneProbeOptions options;
    int exit = zkprobe::kUsage;
    if (args.empty())
        return zkprobe::UsageError(command, L"expected a parameter list");
    if (!ReadSolvaneProbeOptions(command, args, options, exit))
        return exit;
    SolvaneProbeLevelShell shell;
    SolvaneProbeDocument document(shell);
    document.Variant().SetEVariant(options.eVariant);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    document.Listeners().AddValueListener(&shell, 1, zkx::document_notification::kCompareValuesOrDataSet);
    // Marked after loading, since the ids refer to parameters of the loaded list, and before the
    // first update, so the rules see them as modified.
    for (const NativeID id : options.modified)
        document.GetParameters()->SetModified(id, L"value");
    // The ids are handled in turn on the same document, so each update starts from what the
    // earlier ones left. The snapshot is therefore taken anew for each id.
    for (const std::wstring& text : options.rest) {
        NativeID id = 0;
        if (!ParseSolvaneProbeId(text, id))
            return zkprobe::UsageError(command, L"not an id: " + text);
        const SolvaneSnapshot before = TakeSolvaneSnapshot(*document.GetParameters());
        shell.levelsChanged = false;
        document.Features().UpdateDependentParameters(id);
        // Walks the later snapshot, so new and changed properties are printed but removed ones are
        // not. The map's order sorts the lines by id and then by key; a value of 1 for id 0xD005D
        // prints as "#000d005d value 1".
        for (const auto& [place, value] : TakeSolvaneSnapshot(*document.GetParameters())) {
            const auto old = before.find(place);
            if (old == before.end() || old->second != value)
                zkprobe::Print(zk::FormatWide(L"#%08x ", place.first) + place.second + L" " + value);
        }
        if (shell.levelsChanged)
            zkprobe::Print(L"notify 0x10009");
    }
    return zkprobe::kSuccess;
}

int RunSolvaneWrite(const zkprobe::Command& command, const Args& args)
{
    SolvaneProbeOptions options;
    int exit = zkprobe::kUsage;
    if (args.empty())
        return zkprobe::UsageError(command, L"expected a parameter list");
    if (!ReadSolvaneProbeOptions(command, args, options, exit))
        return exit;
    NativeID id = 0;
    if (options.rest.size() != 4 || !ParseSolvaneProbeId(options.rest[0], id))
        return zkprobe::UsageError(command, L"expected ID KEY TYPE VALUE");
    zktest::SilentDocumentShell shell;
    SolvaneProbeDocument document(shell);
    document.Variant().SetEVariant(options.eVariant);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
    document.SetAutoWrite(!options.autoWriteOff);
    // Has to be in place before SetParameterValue, so that the commands end up in lines.
    const auto thread = document.UseRecordingThread();
    bool unknownKind = false;
    const zk::VariantKind kind = zk::VariantValue::KindFromName(options.rest[2], &unknownKind);
    if (unknownKind)
        return zkprobe::UsageError(command, L"unknown type: " + options.rest[2]);
    zk::VariantValue value;
    if (value.SetFromText(kind, options.rest[3]) != zk::VariantError::Ok)
        return zkprobe::UsageError(command, L"not a value of its type: " + options.rest[3]);
    // No listener is passed, so the returned code is the only error this command sees.
    const zkx::ParameterError error = document.Editing().SetParameterValue(id, options.rest[1], value, true, nullptr, 0);
    for (const std::string& line : thread->lines)
        zkprobe::Print(L"queued " + std::wstring(line.begin(), line.end()));
    // An error is part of the printed result, not a failure of the command, so the exit is still
    // kSuccess.
    if (error != 0)
        zkprobe::Print(L"error=" + std::to_wstring(error) + L" " +
                       zkx::GetParameterErrorText(error, options.rest[0]));
    return zkprobe::kSuccess;
}

} // namespace
