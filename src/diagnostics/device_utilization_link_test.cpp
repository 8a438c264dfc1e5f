// The utilisation windows on a drive that dravik-emu plays over COM3 with
// its utilisation fixture: the tables hold the drive's times, each
// reference's pie shows its classes in their colours, and Exit leaves the
// document before the frame goes.

#include "charts/controls/bar_chart_ctrl.h"
#include "charts/controls/pie_chart_ctrl.h"
#include "charts/tests/pixel_probe.h"
#include "diagnostics/device_utilization_frame.h"
#include "diagnostics/device_utilization_panel.h"
#include "diagnostics/model/utilisation_ids.h"
#include "diagnostics/drive_link_test_support.h"
#include "diagnostics/tool_window_test_support.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using namespace std::chrono_literals;

// The fixture's times: the drive ran 10:00:00; the first temperature class
// holds what the other three leave.
const char* const kTemperatureTimes[] = {"5:30:00", "2:00:00", "1:30:00", "1:00:00",
                                         "5:57:55", "2:30:00", "1:02:05", "0:30:00"};
// By row: inverter current, motor current, power, frequency (the second set first).
const char* const kLoadTimes[][4] = {
    {"0:30:00", "1:00:00", "1:30:00", "0:15:00"}, {"1:00:00", "2:00:00", "1:30:00", "0:30:00"},
    {"2:00:00", "3:00:00", "2:00:00", "1:00:00"}, {"3:00:00", "2:00:00", "2:00:00", "2:00:00"},
    {"2:00:00", "1:00:00", "1:00:00", "3:00:00"}, {"1:00:00", "0:30:00", "0:30:00", "2:00:00"},
    {"0:30:00", "0:30:00", "0:15:00", "1:00:00"},
};

// The class of each label the description tables give group 30; the last
// two load classes share a label and show as one slice in class 6's colour.
const std::map<std::wstring, size_t> kClassOfLabel = {
    {L"Load 0-20 %", 1},          {L"Load 20-40 %", 2},       {L"Load 40-60 %", 3},
    {L"Load 60-80 %", 4},         {L"Load 80-100 %", 5},      {L"Overload", 6},
    {L"Internal below 45 °C", 1}, {L"Internal 45-60 °C", 2},  {L"Internal 60-75 °C", 3},
    {L"Internal above 75 °C", 4}, {L"IGBT below 50 °C", 1},   {L"IGBT 50-70 °C", 2},
    {L"IGBT 70-90 °C", 3},        {L"IGBT above 90 °C", 4},
};

// The class colours, class 1 first.
const charts::test::Rgb kClassColours[] = {{247, 70, 74}, {70, 191, 189}, {245, 242, 66},
                                           {148, 159, 177}, {77, 83, 96}, {66, 84, 245}};

// Starts the emulated drive in the constructor, so it is already running when a test body opens
// its document.
class UtilisationLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    UtilisationLinkTest() : DiagnosticsLinkTest("zktest-utilisation-link")
    {
        StartDrive(FIXTURES "/utilisation.fixture");
    }
};

// Hears the reports of one record, as the panel would.
class RecordEar : public wxEvtHandler {
public:
    // Bound without an id, so it counts reports whatever event id the listener was registered
    // with.
    RecordEar() { Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { ++heard; }); }
    int heard = 0;
};

// Follows the drive's times from the link into the tables and on into the pie, then closes the
// frame and checks that the document still reports to others.
TEST_F(UtilisationLinkTest, TheDrivesTimesFillTheTablesAndEachReferenceItsPie)
{
    services.quiet = true;
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    // The small host only serves as the parent of the frame and outlives it.
    wxFrame* host = zkx::test::ShowFrame(wxSize(10, 10));
    auto* frame = new DeviceUtilizationFrame(document, nullptr, host, "DeviceUtilization", "frame");
    frame->Show();
    ASSERT_TRUE(zkx::test::WaitShown(frame));
    DeviceUtilizationPanel* panel = frame->GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetExtendedTable(), nullptr) << "the drive keeps the extended record";
    EXPECT_EQ(frame->GetSize(), wxSize(800, 551)) << "the tables scroll rather than stretch the frame";

    wxGrid* temperature = panel->GetTemperatureTable();
    wxGrid* load = panel->GetLoadTable();
    // The records arrive one after another over the link, so each table gets a wait of its own on
    // one cell before all cells are compared.
    EXPECT_TRUE(zktest::PumpUntil([&] { return load->GetCellValue(6, 3) == "1:00:00"; }, std::chrono::seconds(20)));
    // This cell is a derived one: 10:00:00 less 2:30:00, 1:02:05 and 0:30:00 leaves 5:57:55.
    EXPECT_TRUE(zktest::PumpUntil([&] { return temperature->GetCellValue(4, 0) == "5:57:55"; }, std::chrono::seconds(20)));
    EXPECT_TRUE(zktest::PumpUntil([&] { return panel->GetExtendedTable()->GetCellValue(14, 0) == "2:30:00"; },
                                  std::chrono::seconds(20)));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(temperature->GetCellValue(row, 0), kTemperatureTimes[row]) << row;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(load->GetCellValue(row, column), kLoadTimes[row][column]) << row << "," << column;
    EXPECT_EQ(temperature->GetRowLabelValue(0), wxString(L"Internal below 45 °C"));
    EXPECT_EQ(load->GetRowLabelValue(6), "Overload");

    // Page 1 holds the charts; it is brought to the front so that the pie is shown and has its
    // laid-out size when it is rendered.
    panel->GetNotebook()->SetSelection(1);
    zktest::Pump(100ms);
    charts::PieChartCtrl* pie = panel->GetPieChart();
    for (int reference = 0; reference < 6; ++reference) {
        panel->GetReferenceChoice()->SetSelection(reference);
        // Setting the selection of a wxChoice from code sends no event, so the test sends the one
        // a user's choice would cause. The handler reads the selection from the control, so the
        // event needs none.
        wxCommandEvent choice(wxEVT_CHOICE, DeviceUtilizationPanel::kReferenceChoiceId);
        panel->GetReferenceChoice()->GetEventHandler()->ProcessEvent(choice);
        zktest::Pump(50ms);
        const auto& slices = pie->GetPieChart().GetData()->GetValue();
        // The first four references are loads: seven classes, of which the last two share a label,
        // give six slices. The two temperatures have four classes each.
        EXPECT_EQ(slices.size(), reference < 4 ? 6u : 4u) << reference;
        const wxImage image = charts::test::RenderChart(pie->GetChart(), pie->GetClientSize());
        const auto& arcs = pie->GetPieChart().GetSlices();
        // Arcs and slices are walked side by side below, so their counts must agree first.
        ASSERT_EQ(arcs.size(), slices.size());
        auto slice = slices.begin();
        for (size_t i = 0; i < arcs.size(); ++i, ++slice) {
            const auto found = kClassOfLabel.find(slice->first);
            ASSERT_NE(found, kClassOfLabel.end()) << std::string(slice->first.begin(), slice->first.end());
            // The probe point lies halfway through the arc's angle and at 70 % of its radius, away
            // from the borders with other slices. With centre (100, 100), radius 100 and an arc
            // from 0 to a quarter turn, the offset is 70 * 0.707 = 49.5 each way, so the pixel is
            // (149, 149).
            const double angle = arcs[i]->GetStartAngle() + arcs[i]->Span() / 2;
            const charts::ChartsPoint centre = arcs[i]->GetCenter();
            const double radius = arcs[i]->GetRadius() * 0.7;
            const int x = static_cast<int>(std::lround(centre.x + radius * std::cos(angle)));
            const int y = static_cast<int>(std::lround(centre.y + radius * std::sin(angle)));
            // Classes count from 1 and the colour array from 0: "Overload" is class 6 and uses
            // entry 5.
            EXPECT_TRUE(charts::test::PixelIs(image, x, y, kClassColours[found->second - 1]))
                << "reference " << reference << ", class " << found->second;
        }
        // Changing the reference must not change the chart type, so the pie stays and every bar
        // chart remains hidden.
        EXPECT_TRUE(pie->IsShown());
        for (wxWindow* bar : panel->GetBarCharts())
            EXPECT_FALSE(bar->IsShown());
    }
    // Exit leaves the document first: a later report reaches only the ear.
    RecordEar ear;
    // Registered while the frame is still open, so the ear stays on as a listener when the panel
    // leaves.
    document->Core().Listeners().AddValueListener(&ear, 1, diagnostics::kUtilisationTemperatureRecordId);
    ASSERT_TRUE(zktest::ChooseExitUntilDestroyed(frame));
    // Asks for the record again after the frame is gone. Once the ear has heard it, the report has
    // been sent round without the destroyed panel.
    ASSERT_TRUE(document->Core().Drive().RequestValue(diagnostics::kUtilisationTemperatureRecordId));
    EXPECT_TRUE(zktest::PumpUntil([&] { return ear.heard > 0; }, std::chrono::seconds(20)));
    // The ear lives on the stack, so it must leave the listeners before the test returns.
    document->Core().Listeners().RemoveListener(&ear);
    host->Destroy();
    // Lets the queued deletion of the host happen before the document is closed.
    zktest::Pump(50ms);
    CloseDrive(document);
}

} // namespace
