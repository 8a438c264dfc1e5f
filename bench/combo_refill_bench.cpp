// Refilling the read-only combo box in place against the plain way, Clear and
// Append, on 300 entries: unchanged, one inserted first, one removed, the two
// in turn in every round. Needs a display (run under xvfb-run); without one it
// says so and runs nothing.
#include "interleave.h"
#include "zk/property/value_table.h"
#include "zkx/widgets/combo_box.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <chrono>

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

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Refills in place; the reset to the first table is not timed.
double SetValueTableInPlace(zkx::ComboBox& combo, const wxString& next)
{
    const auto start = Clock::now();
    combo.SetValueTable(next);
    const double seconds = SecondsSince(start);
    combo.SetValueTable(Table(1, kEntries));
    return seconds;
}

// The baseline: empty the list and append every entry with its id.
double ClearAndAppend(zkx::ComboBox& combo, const zk::ValueTable& table)
{
    const auto start = Clock::now();
    combo.Clear();
    for (int i = 0; i < table.GetCount(); ++i)
        combo.Append(table.GetTextAt(i, L""), new zkx::LongValueData(table.GetIdAt(i)));
    const double seconds = SecondsSince(start);
    combo.SetValueTable(Table(1, kEntries));
    return seconds;
}

void RefillAgainstClearAndAppend(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* inPlace = new zkx::ComboBox(frame, wxID_ANY, Table(1, kEntries), wxString());
    auto* plain = new zkx::ComboBox(frame, wxID_ANY, Table(1, kEntries), wxString());
    const wxString next = Refill(static_cast<Change>(state.range(0)));
    const zk::ValueTable table(next.ToStdWstring());
    bench::InterleaveTimed(state, [&] { return SetValueTableInPlace(*inPlace, next); },
                           [&] { return ClearAndAppend(*plain, table); });
    delete frame;
}

BENCHMARK(RefillAgainstClearAndAppend)
    ->Arg(kUnchanged)
    ->Arg(kInsertedFirst)
    ->Arg(kRemoved)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
