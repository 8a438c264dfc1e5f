// The document's bulk paths beside plain baselines in the same run: telling
// the listeners of 600 ids (100 and 5,000 subscriptions) against posting the
// same events alone, and the sorted parameter list of 600 parameters against
// std::stable_sort of the same keys, each pair in turn in every round.
#include "interleave.h"
#include "model/inverter_document_core.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kIds = 600;

// Posting queues a copy of the event, as the toolkit's post does; the queue
// is emptied between runs, so the figures compare the document's own work.
// Out of line, so the baseline cannot inline the post the document reaches
// through the shell's table of virtual functions.
class CountingShell : public zkx::DocumentShell {
public:
    void UpdateAllViews() override {}
    std::wstring GetFilePath() const override { return {}; }
    void SetFilePath(const std::wstring&, bool) override {}
    bool IsModified() const override { return false; }
    void SetModified(bool) override {}
    zk::WindowHandle GetDocumentWindow() const override { return nullptr; }
    zk::WindowHandle GetParentWindow() const override { return nullptr; }
    bool HasView() const override { return false; }
    void SetTitle(const std::wstring&) override {}
    void SetSavedOnce() override {}
    void SetBusy(bool) override {}
    [[gnu::noinline]] void PostListenerEvent(zkx::ListenerHandle handler, int32_t eventId, int32_t integer,
                                             int32_t extra) override
    {
        queue.push_back({handler, eventId, integer, extra});
    }
    int AskSaveQuestion(const zkx::SaveQuestion&) override { return 0; }
    int AskYesNo(zk::WindowHandle, const std::wstring&, const std::wstring&) override { return 0; }
    int ShowControlWarning(zk::WindowHandle) override { return 0; }
    int RunWriteDialog(const zkx::WriteDialogRequest&) override { return 0; }
    int ShowDifferentValuesDialog(zk::WindowHandle, const std::vector<zkx::NativeID>&) override { return 0; }
    bool Save() override { return false; }
    bool SaveCopyTo(const std::wstring&) override { return false; }
    std::wstring GetDefaultExtension() const override { return {}; }

    struct Event {
        zkx::ListenerHandle handler;
        int32_t eventId;
        int32_t integer;
        int32_t extra;
    };
    std::vector<Event> queue;
};

class BenchDocument : public zkx::InverterDocumentCore {
public:
    explicit BenchDocument(CountingShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

std::vector<zkx::NativeID> Ids()
{
    std::vector<zkx::NativeID> ids;
    for (int i = 0; i < kIds; ++i)
        ids.push_back(zkx::MakeNativeId(2, static_cast<uint16_t>(i)));
    return ids;
}

void Subscribe(BenchDocument& document, int entries)
{
    std::mt19937 random(22);
    static int handlers[64];
    for (int i = 0; i < entries; ++i)
        document.Listeners().AddValueListener(&handlers[i % 64], i, zkx::MakeNativeId(2, static_cast<uint16_t>(random() % kIds)));
}

// The document's own listener lookup and posts against the same events,
// already known, posted one by one.
void BM_NotifyAgainstPostingAlone(benchmark::State& state)
{
    CountingShell shell;
    BenchDocument document(shell);
    Subscribe(document, static_cast<int>(state.range(0)));
    const std::vector<zkx::NativeID> ids = Ids();

    CountingShell plainShell;
    BenchDocument plainDocument(plainShell);
    Subscribe(plainDocument, static_cast<int>(state.range(0)));
    std::vector<zkx::ValueListenerEntry> events;
    for (const zkx::NativeID id : ids) {
        for (const zkx::ValueListenerEntry& entry : plainDocument.Listeners().GetValueListeners()) {
            if (entry.id == id)
                events.push_back(entry);
        }
    }
    // Through an opaque pointer, as the document calls its shell: read back
    // through volatile, so the compiler cannot see which shell it is.
    zkx::DocumentShell* volatile opaque = &plainShell;
    zkx::DocumentShell* const poster = opaque;

    bench::Interleave(
        state,
        [&] {
            shell.queue.clear();
            document.Listeners().NotifyValueListenersForIds(ids);
            benchmark::DoNotOptimize(shell.queue.data());
            return true;
        },
        [&] {
            plainShell.queue.clear();
            for (const zkx::ValueListenerEntry& entry : events)
                poster->PostListenerEvent(entry.handler, entry.eventId, static_cast<int32_t>(entry.id), 0);
            benchmark::DoNotOptimize(plainShell.queue.data());
            return true;
        });
    state.counters["events"] = static_cast<double>(shell.queue.size());
}
BENCHMARK(BM_NotifyAgainstPostingAlone)->Arg(100)->Arg(5000)->UseManualTime();

// Past the table parameters, whose device test would hide a third of the
// list, so both sides sort all 600 keys.
std::vector<zkx::NativeID> ListedIds()
{
    std::vector<zkx::NativeID> ids;
    for (int i = 0; i < kIds; ++i)
        ids.push_back(zkx::MakeNativeId(2, static_cast<uint16_t>(0x200 + i)));
    return ids;
}

void FillParameters(BenchDocument& document)
{
    std::mt19937 random(7);
    auto& vector = *document.GetParameters();
    for (const zkx::NativeID id : ListedIds()) {
        vector.CreateAndSet(id, L"filter_group", static_cast<int32_t>(random() % 40), zk::PropertySetMode::kCreateOrStore,
                            nullptr);
        vector.CreateAndSet(id, L"group_index", static_cast<int32_t>(random() % 100),
                            zk::PropertySetMode::kCreateOrStore, nullptr);
    }
}

// The document's sorted list against the keys read once, then only the
// stable sort.
void BM_ParameterIdsAgainstStableSort(benchmark::State& state)
{
    CountingShell shell;
    BenchDocument document(shell);
    FillParameters(document);

    CountingShell plainShell;
    BenchDocument plainDocument(plainShell);
    FillParameters(plainDocument);
    std::vector<std::pair<int32_t, zkx::NativeID>> keys;
    for (const zkx::NativeID id : ListedIds())
        keys.emplace_back(plainDocument.Values().GetLong(id, L"filter_group", 0) * 1000 +
                              plainDocument.Values().GetLong(id, L"group_index", -1),
                          id);

    size_t listed = 0;
    bench::Interleave(
        state,
        [&] {
            const std::vector<zkx::NativeID> ids =
                document.Ids().GetParameterIds(zkx::DocumentIdLists::kAllFilterGroups, false, 0);
            benchmark::DoNotOptimize(ids.data());
            listed = ids.size();
            return true;
        },
        [&] {
            auto sorted = keys;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            benchmark::DoNotOptimize(sorted.data());
            return true;
        });
    state.counters["ids"] = static_cast<double>(listed);
    state.counters["baseline_ids"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_ParameterIdsAgainstStableSort)->UseManualTime();

} // namespace
