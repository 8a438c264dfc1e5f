// The side bar on the simulator's parameter file that the build makes: its
// default values are real items that follow the running simulator, items are
// dragged with the mouse within it, onto it and away from it, and the value
// log is read back by outside tools.

#include "app/panes/pane_test_support.h"
#include "app/panes/side_bar_panel.h"
#include "app/panes/side_bar_test_support.h"
#include "shell/dravik_device_document.h"
#include "feature_base/items/control_item_with_led.h"
#include "zkx/controls/awx_led.h"
#include "model/description_sources.h"
#include "support/plain_value_item.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/sizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using panes_test::IdsOf;
using zkx::NativeID;

const std::vector<NativeID> kDravikDefault{0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};

wxPoint CentreOf(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return {rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2};
}

// A user's mouse, played by xdotool from outside the program: a drag runs
// its own event loop, which must go on receiving the moves and the release.
class MouseScript {
public:
    // With escape the drag is cancelled before the button is let go.
    void Drag(const wxPoint& from, const wxPoint& to, bool escape = false)
    {
        MoveTo(from);
        steps_ += " mousedown 1";
        // A few small moves start the drag before the pointer leaves the item.
        for (int i = 1; i <= 5; ++i)
            MoveTo(from + wxPoint(i, 0));
        constexpr int kMoves = 12;
        for (int i = 1; i <= kMoves; ++i)
            MoveTo(from + wxPoint((to.x - from.x) * i / kMoves, (to.y - from.y) * i / kMoves));
        // The target answers each move; the release waits for its answers.
        for (int i = 0; i < 8; ++i)
            MoveTo(to + wxPoint(i % 2, 0));
        if (escape)
            steps_ += " key Escape sleep 0.3";
        steps_ += " mouseup 1";
    }
    // Plays the steps and waits until they and the drag they made are over.
    bool Play()
    {
        std::atomic<int> status{-1};
        std::thread player(
            [&status, command = "xdotool" + steps_ + " >/dev/null 2>&1"] { status = std::system(command.c_str()); });
        const bool played = zktest::PumpUntil([&] { return status >= 0; }, 30s);
        player.join();
        steps_.clear();
        zktest::Pump(300ms);
        return played && status == 0;
    }

private:
    void MoveTo(const wxPoint& at)
    {
        steps_ += " mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " sleep 0.1";
    }

    std::string steps_;
};

// The output of a shell command line, or nothing when it failed.
std::optional<std::string> Output(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string text;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

class SideBarSimulatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        services_.SetAccessLevel(3);
        previousSources_ = zkx::GetDescriptionSources();
        zkx::SetDescriptionSources({L"" ZK_SOURCE_RESOURCES, L"", L"en_US"});
        // A copy: the document may store into its file.
        const std::filesystem::path file = folder_.Path() / "@SIMULATOR@.inv";
        std::filesystem::copy_file(SIMULATOR_FILE, file);
        document_ = std::make_unique<DravikDeviceDocument>();
        ASSERT_TRUE(document_->OnOpenDocument(file.wstring()))
            << (services_.messageBoxes.empty() ? std::wstring() : services_.messageBoxes[0].message);
        ASSERT_TRUE(zktest::PumpUntil([&] { return document_->Core().Link().IsConnected(); }, 20s));

        wxConfigBase::Get(true)->DeleteGroup("/LastRun/Wnd/SideBar");
        sideBar_ = new SideBarPanel(document_.get(), host_.Get());
        // A pane beside the side bar with an item of the document and one of an id it lacks.
        pane_ = new wxPanel(host_.Get());
        known_ = PaneItem(0x6004E);
        unknown_ = PaneItem(0x40001);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(known_, 0, wxEXPAND | wxALL, 4);
        column->Add(unknown_, 0, wxEXPAND | wxALL, 4);
        pane_->SetSizer(column);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(sideBar_, 1, wxEXPAND);
        row->Add(pane_, 1, wxEXPAND);
        host_.Get()->SetSizer(row);
        sideBar_->Show();
        host_.Get()->Show();
        host_.Get()->Layout();
        ASSERT_TRUE(zktest::PumpUntil([&] { return sideBar_->IsShownOnScreen(); }));
        zktest::Pump(200ms);
    }
    void TearDown() override
    {
        if (sideBar_ != nullptr) {
            sideBar_->ReleaseDocument();
            sideBar_->Destroy();
        }
        // The pane's items leave the document's listeners before it goes.
        if (pane_ != nullptr)
            pane_->Destroy();
        zktest::Pump(100ms);
        if (document_)
            document_->Core().Connection().Disconnect();
        document_.reset();
        zktest::Pump(100ms);
        zkx::SetDescriptionSources(previousSources_);
    }

    ControlItem* PaneItem(NativeID id)
    {
        zk::PropertyMap attributes;
        attributes.SetULong(L"valueid", id);
        return new ControlItemPlainValue(attributes, document_.get(), pane_, wxID_ANY, wxDefaultPosition, wxSize(140, 40), 0,
                                        "item");
    }
    // n refresh cycles, each waited for until its line is in the log while
    // the drive is connected; a disconnected one gets time to write one.
    void RefreshCycles(const std::filesystem::path& log, int n)
    {
        for (int i = 0; i < n; ++i) {
            const size_t before = LineEnds(log);
            sideBar_->RefreshValues();
            if (document_->Core().Link().IsConnected())
                EXPECT_TRUE(zktest::PumpUntil([&] { return LineEnds(log) > before; }, 20s)) << "cycle " << i;
            else
                zktest::Pump(300ms);
        }
    }
    static size_t LineEnds(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t count = 0;
        for (size_t at = bytes.find(std::string("\r\0\n\0", 4)); at != std::string::npos;
             at = bytes.find(std::string("\r\0\n\0", 4), at + 4))
            ++count;
        return count;
    }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zkx::DescriptionSources previousSources_;
    zktest::TempFolder folder_;
    std::unique_ptr<DravikDocument> document_;
    panes_test::HostFrame host_{wxSize(420, 560)};
    SideBarPanel* sideBar_ = nullptr;
    wxPanel* pane_ = nullptr;
    ControlItem* known_ = nullptr;
    ControlItem* unknown_ = nullptr;
};

TEST_F(SideBarSimulatorTest, ShowsTheDefaultValuesAsRealItemsThatFollowTheSimulator)
{
    EXPECT_TRUE(document_->Core().Values().HasActualValues());
    ASSERT_EQ(IdsOf(*sideBar_), kDravikDefault);
    for (const ControlItem* control : sideBar_->GetControls())
        EXPECT_TRUE(control->IsRealItem()) << std::hex << control->GetValueId();
    // The simulated drive runs its demonstration cycle: the actual values move.
    std::set<wxString> seen;
    const bool moved = zktest::PumpUntil(
        [&] {
            sideBar_->RefreshValues();
            zktest::Pump(100ms);
            for (const ControlItem* control : sideBar_->GetControls()) {
                if (control->GetValueId() == 0x6004B)
                    seen.insert(control->GetValueText());
            }
            return seen.size() >= 3;
        },
        90s);
    EXPECT_TRUE(moved) << "the current shown: " << seen.size();
    EXPECT_TRUE(services_.messageBoxes.empty());
    // With ZK_SIDE_BAR_SCREENSHOT set, a picture of the bar for a person to
    // look at.
    if (const char* folder = std::getenv("ZK_SIDE_BAR_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder) + "/simulator_side_bar.png"));
    }
}

// The simulator's set saved as a parameter file and reopened without a
// drive: beside the running simulator's side bar, the file's shows the same
// items with pale lamps and grey values.
TEST_F(SideBarSimulatorTest, AParameterFileLooksOfflineBesideTheLiveSimulator)
{
    const std::filesystem::path saved = folder_.Path() / "pump.inv";
    ASSERT_TRUE(document_->OnSaveDocument(saved.wstring()));
    auto file = std::make_unique<DravikDeviceDocument>();
    ASSERT_TRUE(file->OnOpenDocument(saved.wstring()));
    ASSERT_FALSE(file->Core().Connection().HasDevicePort());
    auto* fileBar = new SideBarPanel(file.get(), host_.Get());
    host_.Get()->GetSizer()->Add(fileBar, 1, wxEXPAND);
    fileBar->Show();
    host_.Get()->Layout();
    ASSERT_TRUE(zktest::PumpUntil([&] { return fileBar->IsShownOnScreen(); }));

    // Lamps are live or not; the other items show a stale value or not.
    const auto looksLive = [](const SideBarPanel& bar, bool live) {
        for (ControlItem* item : bar.GetControls()) {
            if (!item->IsRealItem())
                continue;
            if (auto* lamp = dynamic_cast<ControlItemWithLed*>(item)) {
                if (lamp->GetLed()->IsLive() != live)
                    return false;
            } else if (item->ShowsStaleValue() == live) {
                return false;
            }
        }
        return true;
    };
    ASSERT_EQ(IdsOf(*fileBar), kDravikDefault);
    EXPECT_TRUE(std::any_of(fileBar->GetControls().begin(), fileBar->GetControls().end(),
                            [](ControlItem* item) { return dynamic_cast<ControlItemWithLed*>(item) != nullptr; }));
    EXPECT_TRUE(looksLive(*fileBar, false));
    EXPECT_TRUE(zktest::PumpUntil(
        [&] {
            sideBar_->RefreshValues();
            zktest::Pump(100ms);
            return looksLive(*sideBar_, true);
        },
        60s))
        << "the simulator's values are read again and stay live";
    EXPECT_TRUE(looksLive(*fileBar, false)) << "the file's stay offline";

    fileBar->ReleaseDocument();
    fileBar->Destroy();
    zktest::Pump(100ms);
}

// The motor's speed, added by the user, is the simulated one: 0 rpm while the
// output stands at 0 Hz, and turning with it.
TEST_F(SideBarSimulatorTest, AnAddedMotorSpeedFollowsTheSimulatedMotor)
{
    ASSERT_TRUE(sideBar_->AddParameterControl(0x600E4));
    const auto shown = [&](NativeID id) {
        for (const ControlItem* control : sideBar_->GetControls()) {
            double value = 0;
            if (control->GetValueId() == id && control->GetValueText().BeforeFirst(' ').ToCDouble(&value))
                return std::optional<double>(value);
        }
        return std::optional<double>();
    };
    std::optional<double> hz;
    std::optional<double> rpm;
    const auto shows = [&](const std::function<bool(double, double)>& what) {
        return zktest::PumpUntil(
            [&] {
                sideBar_->RefreshValues();
                zktest::Pump(100ms);
                hz = shown(0x60049);
                rpm = shown(0x600E4);
                return hz && rpm && what(*hz, *rpm);
            },
            90s);
    };
    EXPECT_TRUE(shows([](double f, double n) { return f == 0 && n == 0; }))
        << "at standstill: " << hz.value_or(-1) << " Hz, " << rpm.value_or(-1) << " rpm";
    EXPECT_TRUE(shows([](double f, double n) { return std::abs(f) > 10 && n * f > 0; }))
        << "turning: " << hz.value_or(-1) << " Hz, " << rpm.value_or(-1) << " rpm";
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(SideBarSimulatorTest, AnItemDraggedOutToNothingGoesAndAPaneItemStays)
{
    MouseScript script;
    const std::vector<ControlItem*>& controls = sideBar_->GetControls();
    ASSERT_EQ(controls.size(), 5u);
    const wxRect frame = host_.Get()->GetScreenRect();
    const wxPoint nowhere(frame.GetRight() + 60, frame.GetTop() + 40);

    // Cancelled with escape out there, it stays.
    script.Drag(CentreOf(*controls[4]), nowhere, true);
    ASSERT_TRUE(script.Play());
    EXPECT_EQ(IdsOf(*sideBar_), kDravikDefault);

    // Out of the window and released over nothing: the side bar's item goes.
    script.Drag(CentreOf(*controls[4]), nowhere);
    ASSERT_TRUE(script.Play());
    EXPECT_EQ(IdsOf(*sideBar_), (std::vector<NativeID>{0x30005, 0x30001, 0x60049, 0x6004A}));

    // A pane's item is only ever copied: dropped nowhere, it stays, and the side bar is unchanged.
    script.Drag(CentreOf(*known_), nowhere);
    ASSERT_TRUE(script.Play());
    EXPECT_TRUE(known_->IsShown());
    EXPECT_FALSE(known_->IsDragging());
    EXPECT_EQ(IdsOf(*sideBar_), (std::vector<NativeID>{0x30005, 0x30001, 0x60049, 0x6004A}));
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(SideBarSimulatorTest, AnItemDraggedInsideTheSideBarMovesToWhereItIsReleased)
{
    struct Case {
        int from;
        int to;
        std::vector<NativeID> after;
    };
    const std::vector<Case> cases{
        {0, 3, {0x30001, 0x60049, 0x6004A, 0x30005, 0x6004B}},
        {4, 1, {0x30001, 0x6004B, 0x60049, 0x6004A, 0x30005}},
    };
    MouseScript script;
    for (const Case& c : cases) {
        const std::vector<ControlItem*>& controls = sideBar_->GetControls();
        ASSERT_EQ(controls.size(), 5u);
        script.Drag(CentreOf(*controls[c.from]), CentreOf(*controls[c.to]));
        ASSERT_TRUE(script.Play());
        EXPECT_EQ(IdsOf(*sideBar_), c.after) << c.from << " to " << c.to;
        EXPECT_EQ(sideBar_->GetDragPosition(), -1);
    }
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(SideBarSimulatorTest, APaneItemLandsWhereItIsReleasedAndAnUnknownIdIsRefused)
{
    MouseScript script;
    script.Drag(CentreOf(*known_), CentreOf(*sideBar_->GetControls()[1]));
    ASSERT_TRUE(script.Play());
    EXPECT_EQ(IdsOf(*sideBar_), (std::vector<NativeID>{0x30005, 0x6004E, 0x30001, 0x60049, 0x6004A, 0x6004B}));
    EXPECT_TRUE(services_.messageBoxes.empty());
    EXPECT_TRUE(known_->IsShown());

    // The document lacks the id: nothing lands, and the placeholder goes again.
    script.Drag(CentreOf(*unknown_), CentreOf(*sideBar_->GetControls()[2]));
    ASSERT_TRUE(script.Play());
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"E302 Can't insert this item into this sidebar!");
    EXPECT_EQ(IdsOf(*sideBar_), (std::vector<NativeID>{0x30005, 0x6004E, 0x30001, 0x60049, 0x6004A, 0x6004B}));
    EXPECT_EQ(sideBar_->GetDragPosition(), -1);
}

TEST_F(SideBarSimulatorTest, TheValueLogReadsBackAsCsvWithOneLinePerConnectedCycle)
{
    struct Case {
        int typeIndex;
        std::string dialect;
        bool disconnect;
    };
    // The comma log first: the TAB log's drive goes away at its end.
    for (const Case& c : {Case{1, "excel", false}, Case{0, "excel-tab", true}}) {
        const std::filesystem::path path = folder_.Path() / ("values" + std::to_string(c.typeIndex) + ".csv");
        ASSERT_TRUE(sideBar_->StartLogTo(path.wstring(), c.typeIndex));
        RefreshCycles(path, 3);
        if (c.disconnect) {
            // No lines while the drive is away.
            document_->Core().Connection().Disconnect();
            ASSERT_TRUE(zktest::PumpUntil([&] { return !document_->Core().Link().IsConnected(); }));
            RefreshCycles(path, 2);
        }
        sideBar_->StopLog();

        const std::optional<std::string> bytes = Output("head -c 2 '" + path.string() + "' | od -An -tx1");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, " ff fe\n");
        // Each line ends in CR LF; csv reads the fields back.
        const std::string script = "import csv, sys\n"
                                   "text = sys.stdin.read()\n"
                                   "lines = text.split('\\n')[:-1]\n"
                                   "assert all(l.endswith('\\r') for l in lines), 'CR LF'\n"
                                   "rows = list(csv.reader(text.splitlines(), dialect='" +
                                   c.dialect +
                                   "'))\n"
                                   "print(len(rows)); print('|'.join(rows[0]))\n"
                                   "print(all(len(r) == len(rows[0]) for r in rows))\n";
        const std::optional<std::string> read =
            Output("iconv -f UTF-16LE -t UTF-8 '" + path.string() + "' | sed '1s/^\\xEF\\xBB\\xBF//' | python3 -c \"" +
                   script + "\"");
        ASSERT_TRUE(read) << c.dialect;
        EXPECT_EQ(*read, "4\nTimestamp|Safe stop input|Digital in 1|Frequency [Hz]|Voltage [V]|Current [A]\nTrue\n")
            << c.dialect;
    }
}

} // namespace
