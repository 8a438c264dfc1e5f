// The console pane's update when the run log grew by one line, at 10 and at
// 10,000 lines, including the copy of the log's lines the pane reads, against
// appending one row to a bare virtual list. Needs a display (xvfb-run).
#include "app/panes/console_line_list.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <deque>
#include <string>

namespace {

std::deque<std::wstring> Lines(long count)
{
    std::deque<std::wstring> lines;
    for (long n = 0; n < count; ++n)
        lines.push_back(L"Parameter 0x2" + std::to_wstring(n) + L" written: value 1500 rpm");
    return lines;
}

void ConsoleUpdateByOneLine(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* list = new ConsoleLineList(frame);
    std::deque<std::wstring> log = Lines(state.range(0));
    list->Fill(log);
    for (auto _ : state) {
        state.PauseTiming();
        log.push_back(L"one more line");
        state.ResumeTiming();
        list->Update(std::deque<std::wstring>(log));
        state.PauseTiming();
        log.pop_back();
        list->Fill(log);
        state.ResumeTiming();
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
        list->SetItemCount(rows + 1);
        list->RefreshItem(rows);
        state.PauseTiming();
        list->SetItemCount(rows);
        state.ResumeTiming();
    }
    delete frame;
}

BENCHMARK(ConsoleUpdateByOneLine)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendOneVirtualRow)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
