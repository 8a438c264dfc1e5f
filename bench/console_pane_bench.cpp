// The console pane's update when the run log grew by one line, at 10 and at
// 10,000 lines: the lines after the pane's count copied out of the log under
// its lock, then appended to the list. Against appending one row to a bare
// virtual list, the two in turn in every round. Needs a display (xvfb-run).
#include "interleave.h"
#include "app/panes/console_line_list.h"
#include "zk/log/run_log.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

std::unique_ptr<zk::RunLog> LogOf(long count)
{
    auto log = std::make_unique<zk::RunLog>();
    for (long n = 0; n < count; ++n)
        log->Message(L"Parameter 0x2" + std::to_wstring(n) + L" written: value 1500 rpm");
    return log;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pane's update by one line; only the update is timed.
double ConsoleUpdateByOneLine(ConsoleLineList& list, std::unique_ptr<zk::RunLog>& log, long lines)
{
    // A small log starts again before it grows far; a full one keeps its
    // size, dropping its oldest lines as the program's does.
    if (list.GetItemCount() >= 2 * lines) {
        log = LogOf(lines);
        list.Fill(log->LinesAfter(0));
    }
    log->Message(L"one more line");
    const auto start = Clock::now();
    list.Update(log->LinesAfter(list.GetLogged()));
    return SecondsSince(start);
}

class BareVirtualList : public wxListCtrl {
public:
    explicit BareVirtualList(wxWindow* parent)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL)
    {
        AppendColumn(wxString());
    }
    wxString OnGetItemText(long, long) const override { return "line"; }
};

// The baseline: one more row in a virtual list that holds nothing itself.
double AppendOneVirtualRow(BareVirtualList& list, long rows)
{
    list.SetItemCount(rows);
    const auto start = Clock::now();
    list.SetItemCount(rows + 1);
    list.RefreshItem(rows);
    return SecondsSince(start);
}

void ConsoleUpdateAgainstVirtualRow(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* console = new ConsoleLineList(frame);
    auto* bare = new BareVirtualList(frame);
    const long lines = state.range(0);
    std::unique_ptr<zk::RunLog> log = LogOf(lines);
    console->Fill(log->LinesAfter(0));
    bare->SetItemCount(lines);
    bench::InterleaveTimed(state, [&] { return ConsoleUpdateByOneLine(*console, log, lines); },
                           [&] { return AppendOneVirtualRow(*bare, lines); });
    delete frame;
}

BENCHMARK(ConsoleUpdateAgainstVirtualRow)->Arg(10)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
