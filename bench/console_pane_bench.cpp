// The console pane's update when the run log grew by one line, at 10 and at
// 10,000 lines: the lines after the pane's count copied out of the log under
// its lock, then appended to the list. Against appending one row to a bare
// virtual list. Needs a display (xvfb-run).
#include "app/panes/console_line_list.h"
#include "zk/log/run_log.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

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

void ConsoleUpdateByOneLine(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* list = new ConsoleLineList(frame);
    const long lines = state.range(0);
    std::unique_ptr<zk::RunLog> log = LogOf(lines);
    list->Fill(log->LinesAfter(0));
    for (auto _ : state) {
        state.PauseTiming();
        // A small log starts again before it grows far; a full one keeps
        // its size, dropping its oldest lines as the program's does.
        if (list->GetItemCount() >= 2 * lines) {
            log = LogOf(lines);
            list->Fill(log->LinesAfter(0));
        }
        log->Message(L"one more line");
        state.ResumeTiming();
        list->Update(log->LinesAfter(list->GetLogged()));
    }
    delete frame;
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
void AppendOneVirtualRow(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* list = new BareVirtualList(frame);
    const long rows = state.range(0);
    list->SetItemCount(rows);
    for (auto _ : state) {
        state.PauseTiming();
        list->SetItemCount(rows);
        state.ResumeTiming();
        list->SetItemCount(rows + 1);
        list->RefreshItem(rows);
    }
    delete frame;
}

BENCHMARK(ConsoleUpdateByOneLine)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendOneVirtualRow)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
