// Refilling the read-only combo box in place against the plain way, Clear and
// Append, on 300 entries: unchanged, one inserted first, one removed. Needs a
// display (run under xvfb-run); without one it says so and runs nothing.
#include "zk/property/value_table.h"
#include "zkx/widgets/combo_box.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>


namespace {

constexpr int kEntries = 300;

enum Change { kUnchanged = 0, kInsertedFirst = 1, kRemoved = 2 };

wxString Table(int first, int count)
{
    wxString text;
    for (int id = first; id < first + count; ++id) {
        if (!text.empty())
            text += wxUniChar(0x1F);
        text += wxString::Format("%d:Entry %d", id, id);
    }
    return text;
}

wxString Refill(Change change)
{
    switch (change) {
    case kInsertedFirst:
        return Table(0, kEntries + 1);
    case kRemoved:
        return Table(2, kEntries - 1);
    case kUnchanged:
        break;
    }
    return Table(1, kEntries);
}

void SetValueTableInPlace(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* combo = new zkx::ComboBox(frame, wxID_ANY, Table(1, kEntries), wxString());
    const wxString next = Refill(static_cast<Change>(state.range(0)));
    for (auto _ : state) {
        combo->SetValueTable(next);
        state.PauseTiming();
        combo->SetValueTable(Table(1, kEntries));
        state.ResumeTiming();
    }
    delete frame;
}

// The baseline: empty the list and append every entry with its id.
void ClearAndAppend(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* combo = new zkx::ComboBox(frame, wxID_ANY, Table(1, kEntries), wxString());
    const zk::ValueTable table(Refill(static_cast<Change>(state.range(0))).ToStdWstring());
    for (auto _ : state) {
        combo->Clear();
        for (int i = 0; i < table.GetCount(); ++i)
            combo->Append(table.GetTextAt(i, L""), new zkx::LongValueData(table.GetIdAt(i)));
        state.PauseTiming();
        combo->SetValueTable(Table(1, kEntries));
        state.ResumeTiming();
    }
    delete frame;
}

BENCHMARK(SetValueTableInPlace)->Arg(kUnchanged)->Arg(kInsertedFirst)->Arg(kRemoved)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearAndAppend)->Arg(kUnchanged)->Arg(kInsertedFirst)->Arg(kRemoved)->Unit(benchmark::kMicrosecond);

} // namespace
