/*
 * Drives the utilisation panel, its frame and its pane against a fake drive, and checks what they
 * show, request and listen to. The fixture builds one document whose core is the fake and stores
 * labels and seconds under record ids; each test then makes windows on it. Data travels from Put
 * into the core's values, and a Notify through Report makes the panel read them again, so a Put
 * alone leaves tables and pie as they were. Windows must go before the document, since a panel
 * takes itself off the document's listeners when it is destroyed.
 */
#include "charts/controls/bar_chart_ctrl.h"
#include "charts/controls/pie_chart_ctrl.h"
#include "diagnostics/device_utilization_frame.h"
#include "diagnostics/device_utilization_main_panel.h"
#include "diagnostics/device_utilization_panel.h"
#include "diagnostics/diagnostics_windows.h"
#include "diagnostics/tool_window_test_support.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "model/fake_family_document_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

#include <algorithm>
#include <limits>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;
using zktest::FakeFamilyDocument;

// wxView leaves OnDraw pure virtual, so a view that can be instantiated has to override it, here
// with nothing to draw.
class UtilisationTestView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// The keys in the container's own order, so a test can compare a whole pie at once.
std::vector<std::wstring> PieLabels(const charts::PieChartData& data)
{
    std::vector<std::wstring> labels;
    for (const auto& [label, slice] : data.GetValue())
        labels.push_back(label);
    return labels;
}

struct UtilisationWindows : ::testing::Test {
    void SetUp() override
    {
        // The panels need a real shown parent, because column widths, legend positions and
        // visibility are measured on live windows.
        main = zkx::test::ShowFrame(wxSize(900, 700));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        // The factory puts a FakeFamilyDocument into the document, which is what makes the
        // unchecked static_cast in Core() valid.
        document = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<FakeFamilyDocument>(shell); });
        document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        // Labelled classes with times in every set.
        for (NativeID i = 0; i < 8; ++i) {
            // Temperature class i + 1 holds 600 * (i + 1) seconds, so the eighth holds 4800, shown
            // as 1:20:00.
            Core().Put(0x1E000B + i, L"label", std::wstring(L"temperature ") + std::to_wstring(i + 1));
            Core().Put(0x1E000B + i, L"value", static_cast<int64_t>(600 * (i + 1)));
        }
        for (NativeID i = 0; i < 7; ++i) {
            Core().Put(0x1E001F + i, L"label", std::wstring(L"load ") + std::to_wstring(i + 1));
            // Four sets share the labels, and the distance of a set from 0x1E001F is added to its
            // seconds. Class 1 therefore reads 60, 70, 80 and 90 in turn, so a table column filled
            // from the wrong set shows a wrong time.
            for (NativeID set : {0x1E001F, 0x1E0029, 0x1E0033, 0x1E003D})
                Core().Put(set + i, L"value", static_cast<int64_t>(60 * (i + 1) + (set - 0x1E001F)));
        }
    }
    void TearDown() override
    {
        // Destroying a top level frame is deferred by wxWidgets, so the pump lets it and its
        // remaining children go while the document still exists; the fixture's members are
        // destroyed only afterwards.
        main->Destroy();
        zktest::Pump(20ms);
    }
    FakeFamilyDocument& Core() { return static_cast<FakeFamilyDocument&>(document->Core()); }
    // The panel belongs to the main frame, as its child. Layout gives it a size, and the pump lets
    // work that its construction queued run before a test looks at it.
    DeviceUtilizationPanel* MakePanel()
    {
        auto* panel = new DeviceUtilizationPanel(document.get(), main, "panel");
        main->Layout();
        zktest::Pump(50ms);
        return panel;
    }
    // The pump is part of the report: the panel sets its pie again only after the notifying call
    // has finished, so an expectation placed straight after Notify could see the old slices.
    void Report(NativeID id)
    {
        Core().Notify(id);
        zktest::Pump(50ms);
    }
    static void Choose(DeviceUtilizationPanel* panel, int selection)
    {
        panel->GetReferenceChoice()->SetSelection(selection);
        // SetSelection sends no event, so the choice event is made by hand for the panel's handler
        // to run.
        wxCommandEvent choice(wxEVT_CHOICE, DeviceUtilizationPanel::kReferenceChoiceId);
        panel->GetReferenceChoice()->GetEventHandler()->ProcessEvent(choice);
    }
    static bool AnyBarShown(DeviceUtilizationPanel* panel)
    {
        const auto& bars = panel->GetBarCharts();
        // IsShown answers for the window's own flag and ignores hidden parents, so this works
        // while the other notebook page is in front.
        return std::any_of(bars.begin(), bars.end(), [](wxWindow* bar) { return bar->IsShown(); });
    }
    // A child window dies inside Destroy, a frame only at a later idle moment; the pump covers
    // both.
    static void DestroyNow(wxWindow* window)
    {
        window->Destroy();
        zktest::Pump(50ms);
    }
    // Compares addresses and never follows them, so it may be asked about a panel that has already
    // been destroyed.
    bool Listens(wxEvtHandler* handler) const
    {
        const auto& listeners = document->Core().Listeners().GetValueListeners();
        return std::any_of(listeners.begin(), listeners.end(),
                           [&](const auto& entry) { return entry.handler == handler; });
    }

    // Members are destroyed from the last to the first: the document goes while the services it
    // may use are still installed.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    std::unique_ptr<InverterDocument> document;
    UtilisationTestView view;
    wxFrame* main = nullptr;
};

// Runs the same checks with the extended flag off and on. The flag must add both the third table
// and the fourth request, while the first three requests and the other two tables stay the same.
TEST_F(UtilisationWindows, TheTablesShowTheDocumentAndTheFlagDecidesTheThirdTableAndItsRequest)
{
    struct Case {
        bool flag;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {false, {"request 0x1E000A", "request 0x1E001E", "request 0x1E0032"}},
        {true, {"request 0x1E000A", "request 0x1E001E", "request 0x1E0032", "request 0x1E0046"}},
    };
    for (const Case& c : cases) {
        // Bit 0x20 of byte 6 is the flag, and it has to be set before the panel is made, because
        // the panel decides on its third table then.
        Core().featureBlock[6] = c.flag ? 0x20 : 0;
        Core().Put(0x1E0055, L"value", int64_t{3725});
        // Empties the log, so that the requests compared below come from this panel alone.
        Core().TakeHooks();
        DeviceUtilizationPanel* panel = MakePanel();
        EXPECT_EQ(Core().TakeHooks(), c.requests);
        wxGrid* temperature = panel->GetTemperatureTable();
        ASSERT_EQ(temperature->GetNumberRows(), 8);
        EXPECT_EQ(temperature->GetRowLabelValue(7), "temperature 8");
        EXPECT_EQ(temperature->GetCellValue(7, 0), "1:20:00");
        EXPECT_EQ(temperature->GetColLabelSize(), 0);
        EXPECT_FALSE(temperature->IsEditable());
        wxGrid* load = panel->GetLoadTable();
        ASSERT_EQ(load->GetNumberCols(), 4);
        EXPECT_EQ(load->GetColLabelValue(0), "Inverter current");
        // The columns do not follow the order of the ids: the first shows the set at 0x1E0029 (60
        // + 10 = 70 seconds), the second the set at 0x1E001F (60 seconds).
        EXPECT_EQ(load->GetCellValue(0, 0), "0:01:10") << "the inverter rated current's set";
        EXPECT_EQ(load->GetCellValue(0, 1), "0:01:00") << "the rated motor current's set";
        EXPECT_EQ(load->GetRowLabelValue(6), "load 7");
        EXPECT_GT(load->GetRowLabelSize(), load->GetTextExtent("load").x) << "fitted to the labels";
        ASSERT_EQ(panel->GetExtendedTable() != nullptr, c.flag);
        if (c.flag) {
            // Row 14 is id 0x1E0055, so row 0 is 0x1E0047; 3725 seconds are 1 hour, 2 minutes and
            // 5 seconds.
            EXPECT_EQ(panel->GetExtendedTable()->GetCellValue(14, 0), "1:02:05");
        }
        EXPECT_EQ(panel->GetNotebook()->GetPageText(0), "Tabular");
        EXPECT_EQ(panel->GetNotebook()->GetPageText(1), "Graphically");
        EXPECT_EQ(panel->GetReferenceChoice()->GetString(1), "Utilization related to the inverter rated curren");
        EXPECT_FALSE(panel->GetChartTypeBox()->IsShown());
        EXPECT_EQ(panel->GetChartTypeBox()->GetSelection(), 0);
        DestroyNow(panel);
    }
}

// Text extent against the column: the longest time the drive's counters
// can hold, as every table shows it.
TEST_F(UtilisationWindows, EveryTableColumnIsWideEnoughForTheLongestTime)
{
    // Without the flag there would be no extended table to measure.
    Core().featureBlock[6] = 0x20;
    Core().Put(0x1E0055, L"value", int64_t{std::numeric_limits<uint32_t>::max()});
    DeviceUtilizationPanel* panel = MakePanel();
    ASSERT_NE(panel->GetExtendedTable(), nullptr);
    // 4294967295 seconds are 1193046 hours with 1695 seconds left, which are 28 minutes and 15
    // seconds. The check also ties the text measured below to what a table really shows.
    ASSERT_EQ(panel->GetExtendedTable()->GetCellValue(14, 0), "1193046:28:15");
    for (wxGrid* table : {panel->GetTemperatureTable(), panel->GetLoadTable(), panel->GetExtendedTable()}) {
        wxClientDC dc(table->GetGridWindow());
        // A new client DC starts with the window's font, so the cell font is set to measure the
        // text as the cells draw it.
        dc.SetFont(table->GetDefaultCellFont());
        const int text = dc.GetTextExtent("1193046:28:15").x;
        for (int column = 0; column < table->GetNumberCols(); ++column)
            EXPECT_GT(table->GetColSize(column), text) << table->GetId() << " column " << column;
    }
    DestroyNow(panel);
}

// Follows new values from the drive into the tables and the pie. The values are changed first and
// the records reported one after another, which shows which report refills which table.
TEST_F(UtilisationWindows, ReportsRefillTheirTablesAndThePieFollowsTheChoice)
{
    Core().featureBlock[6] = 0;
    DeviceUtilizationPanel* panel = MakePanel();
    charts::PieChartData& pie = *panel->GetPieData();
    // The first choice is selected from the start. Its seven slices hold plain seconds from the
    // set at 0x1E001F, the one behind the load table's second column.
    EXPECT_EQ(pie.GetValue().size(), 7u);
    EXPECT_EQ(pie.GetValue().at(L"load 1").GetValue(), 60.0);
    EXPECT_EQ(pie.GetValue().at(L"load 1").GetColour(), (zk::Colour{247, 70, 74, 255}));

    Core().Put(0x1E001F, L"value", int64_t{3725});
    Core().Put(0x1E000B, L"value", int64_t{360000});
    Report(0x1E001E);
    EXPECT_EQ(panel->GetLoadTable()->GetCellValue(0, 1), "0:01:00") << "the first load record is not heard";
    // The flag is off, so this record has no table here. The load table is checked after 0x1E0032,
    // the last record such a panel asks for.
    Report(0x1E0046);
    Report(0x1E0032);
    EXPECT_EQ(panel->GetLoadTable()->GetCellValue(0, 1), "1:02:05");
    EXPECT_EQ(pie.GetValue().at(L"load 1").GetValue(), 3725.0);
    // The new temperature was stored together with the load value, but its own record has not been
    // reported, so the old 600 seconds still stand.
    EXPECT_EQ(panel->GetTemperatureTable()->GetCellValue(0, 0), "0:10:00");
    Report(0x1E000A);
    EXPECT_EQ(panel->GetTemperatureTable()->GetCellValue(0, 0), "100:00:00");

    // Choices 4 and 5 split the eight temperature classes between them: classes 1 to 4 first, then
    // those from 5 on.
    Choose(panel, 4);
    EXPECT_EQ(PieLabels(pie), (std::vector<std::wstring>{L"temperature 1", L"temperature 2", L"temperature 3",
                                                         L"temperature 4"}));
    EXPECT_EQ(pie.GetValue().at(L"temperature 4").GetColour(), (zk::Colour{148, 159, 177, 255}));
    Choose(panel, 5);
    EXPECT_EQ(PieLabels(pie).front(), L"temperature 5") << "the IGBT classes' own labels";
    // A report sets the pie again from the choice as it stands.
    Core().Put(0x1E000F, L"value", int64_t{5});
    // Id 0x1E000F is 0x1E000B + 4, the fifth temperature class and the first one of the reference
    // still chosen.
    Report(0x1E000A);
    EXPECT_EQ(pie.GetValue().at(L"temperature 5").GetValue(), 5.0);
    EXPECT_TRUE(panel->GetPieChart()->IsShown());
    EXPECT_FALSE(AnyBarShown(panel));

    // Leaving the document takes the panel off its listeners but keeps what it shows: the table
    // holds its old time, and the pie can still be set from the lists already read.
    panel->SetDocument(nullptr);
    Core().Put(0x1E000B, L"value", int64_t{0});
    Report(0x1E000A);
    EXPECT_EQ(panel->GetTemperatureTable()->GetCellValue(0, 0), "100:00:00") << "a detached panel hears nothing";
    Choose(panel, 0);
    EXPECT_EQ(pie.GetValue().at(L"load 1").GetValue(), 3725.0) << "the choice keeps working on the lists it has";
    DestroyNow(panel);
}

// The classes' colours alone said nothing: the legend names each of them.
TEST_F(UtilisationWindows, ThePieNamesEachClassBesideIt)
{
    DeviceUtilizationPanel* panel = MakePanel();
    charts::PieChartCtrl& pie = *panel->GetPieChart();
    ASSERT_TRUE(pie.GetPieChart().IsLegendShown());
    // The bitmap takes the control's client size, so both sides must be above zero before it is
    // made.
    ASSERT_TRUE(zktest::PumpUntil([&] { return pie.GetClientSize().x > 0 && pie.GetClientSize().y > 0; }));
    wxBitmap picture(pie.GetClientSize());
    {
        // The inner block ends the memory DC, which releases the bitmap, before the legend and the
        // circle are examined.
        wxMemoryDC dc(picture);
        charts::PaintChart(dc, *wxWHITE, pie.GetChart());
    }
    const auto& lines = pie.GetPieChart().GetLegendLines();
    EXPECT_EQ(lines.size(), panel->GetPieData()->GetValue().size());
    const charts::PieGeometry circle = pie.GetPieChart().Geometry();
    EXPECT_TRUE(circle.IsDrawable());
    int widest = 0;
    for (const charts::ChartsLegendLine& line : lines) {
        EXPECT_GT(line.GetPosition().x, circle.cx + circle.radius) << "beside the pie, not over it";
        EXPECT_LE(line.GetPosition().x + line.GetSize().width, pie.GetClientSize().x) << "inside the window";
        widest = std::max(widest, line.GetSize().width);
    }
    // The widest legend line, measured in the picture, plus 100 pixels is the least width the
    // control may ask for.
    EXPECT_GE(pie.GetMinSize().x, 100 + widest) << "the window keeps room for the pie and its legend";
    DestroyNow(panel);
}

TEST_F(UtilisationWindows, TheBarChartsAreBuiltHiddenAndOnlyTheChartTypeWouldShowThem)
{
    DeviceUtilizationPanel* panel = MakePanel();
    const auto& bars = panel->GetBarCharts();
    for (size_t i = 0; i < bars.size(); ++i) {
        ASSERT_NE(bars[i], nullptr);
        EXPECT_FALSE(bars[i]->IsShown()) << i;
        ASSERT_EQ(bars[i]->GetBarChart().GetDatasets().size(), 1u);
    }
    // Bringing the chart page to the front must not show a bar chart either.
    panel->GetNotebook()->SetSelection(1);
    zktest::Pump(50ms);
    EXPECT_FALSE(AnyBarShown(panel));
    EXPECT_TRUE(panel->GetPieChart()->IsShown());

    // The hidden switch at "Bar Chart": the chosen reference's bars instead of the pie.
    panel->GetChartTypeBox()->SetSelection(1);
    // Setting the radio box sends no event, so it is this choice event that makes the panel apply
    // the new chart type. Reference 2 must then show bar chart 2 and no other.
    Choose(panel, 2);
    EXPECT_FALSE(panel->GetPieChart()->IsShown());
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i]->IsShown(), i == 2) << i;
    DestroyNow(panel);
}

TEST_F(UtilisationWindows, ADestroyedPanelLeavesItsDocumentAndItsPieData)
{
    DeviceUtilizationPanel* panel = MakePanel();
    // The copy keeps the pie data alive beyond the panel, so its observers can still be counted
    // after the panel has gone.
    const std::shared_ptr<charts::PieChartData> pie = panel->GetPieData();
    EXPECT_TRUE(Listens(panel));
    EXPECT_GT(pie->ObserverCount(), 0u);
    DestroyNow(panel);
    EXPECT_FALSE(Listens(panel));
    EXPECT_EQ(pie->ObserverCount(), 0u);
    // A listener left behind would make this report call a destroyed window.
    Report(0x1E0032);
}

TEST_F(UtilisationWindows, TheFrameOpensOnePixelTallerWithOneMenuAndExitDetachesBeforeClosing)
{
    auto* frame = new DeviceUtilizationFrame(document.get(), nullptr, main, "DeviceUtilization", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    EXPECT_EQ(frame->GetSize(), wxSize(800, 551));
    ASSERT_NE(frame->GetPanel(), nullptr);
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_EQ(menus->GetMenuCount(), 1u) << "no Help menu";
    EXPECT_EQ(menus->GetMenuLabel(0), "&DeviceUtilization");
    EXPECT_EQ(menus->GetMenu(0)->GetMenuItemCount(), 1u);
    EXPECT_NE(menus->FindItem(DiagnosticsToolFrame::kExitId), nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);

    // Taken now, because the frame cannot be asked for its panel once it is destroyed.
    DeviceUtilizationPanel* panel = frame->GetPanel();
    ASSERT_TRUE(zktest::ChooseExitUntilDestroyed(frame, [&] { EXPECT_FALSE(Listens(panel)); }));
    // Under the address sanitizer a report reaching the gone panel would stop the test.
    Report(0x1E000A);
    Report(0x1E0032);
}

// Makes the windows through the table of makers, as the program would. It covers a pane with a
// document, a pane without one, a frame, and a pane created by its class name alone.
TEST_F(UtilisationWindows, ThePaneNeedsADocumentForItsPanelAndTheTableMakesBothWindows)
{
    WindowMakers makers;
    AddDiagnosticsWindows(makers);
    WindowRequest request;
    request.document = document.get();
    request.parent = main;
    auto* pane = dynamic_cast<DeviceUtilizationMainPanel*>(makers.MakePane(WindowKey::DeviceUtilizationMainPanel, request));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->GetPanel(), nullptr);
    // Drops the requests made while the pane was built, so the check after RefreshValues sees only
    // what the tick asks for.
    Core().TakeHooks();
    pane->RefreshValues();
    EXPECT_TRUE(Core().TakeHooks().empty()) << "a tick asks for nothing";
    pane->SetDocument(nullptr);
    EXPECT_FALSE(Listens(pane->GetPanel()));
    DestroyNow(pane);

    // Without a document the pane still has to be made, with its title but no utilisation panel,
    // because that panel requires one.
    request.document = nullptr;
    auto* bare = dynamic_cast<DeviceUtilizationMainPanel*>(makers.MakePane(WindowKey::DeviceUtilizationMainPanel, request));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetPanel(), nullptr);
    EXPECT_NE(bare->FindWindow("staticText"), nullptr) << "the title";
    DestroyNow(bare);

    request.document = document.get();
    request.view = &view;
    InverterDocViewFrame* frame = makers.MakeFrame(WindowKey::DeviceUtilizationFrame, request);
    EXPECT_NE(dynamic_cast<DeviceUtilizationFrame*>(frame), nullptr);
    DestroyNow(frame);

    // Created through the class information by the default constructor, this pane has no document,
    // panel or parent. SetDocument must cope with that, and as no parent owns the object, the test
    // deletes it.
    auto* empty = dynamic_cast<DeviceUtilizationMainPanel*>(wxCreateDynamicObject("DeviceUtilizationMainPanel"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPanel(), nullptr);
    empty->SetDocument(nullptr);
    delete empty;
}

} // namespace
