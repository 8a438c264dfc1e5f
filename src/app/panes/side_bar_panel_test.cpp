/*
 * Drives a SideBarPanel over a faked document and checks which controls it lists, how it stores
 * that list, what it logs and how it reacts to drags, errors and a lost link. The fixture fills a
 * document with a few parameters, and MakeSideBar docks a bar with chosen ids in a shown frame.
 * Tests then change a parameter or the fake's link flag, call RefreshValues or notify the
 * listeners, and pump the event loop before they look at the windows. The list is kept in the
 * global wxConfig, so the stored keys decide what a newly constructed bar shows. A bar works on a
 * raw document pointer and must go before its document does.
 */
#include "app/panes/side_bar_panel.h"

#include "app/panes/pane_test_support.h"
#include "app/panes/side_bar_test_support.h"
#include "shell/document_presentation.h"
#include "model/document_notification_ids.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_error.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_value_row.h"
#include "feature_base/data_objects/data_object_ziv_native_id.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/text_encoding/utf16.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <fstream>
#include <iterator>

namespace {

using zktest::ReadBytes;
using namespace std::chrono_literals;
using panes_test::Family;
using panes_test::IdsOf;
using zkx::NativeID;

// A document of the fake family that answers each value request at once,
// in request order, and whose feature bits and link the test sets.
class SideBarCore : public panes_test::FakeCore {
public:
    using FakeCore::FakeCore;
    FeatureBlock GetFeatureBlock() const override { return features; }
    bool IsConnected() const override { return connected; }
    bool RequestValue(NativeID id) override
    {
        requests.push_back(id);
        // The listeners run inside the request, before it returns, so a refresh needs no drive
        // thread and the order in requests is the order in which values were asked for.
        Listeners().NotifyValueListeners(id);
        return true;
    }

    // GetFeatureBlock copies this on each call, so a bit set in the middle of a test counts from
    // the next query on.
    FeatureBlock features{};
    bool connected = true;
    // Grows for the whole life of the document; a test that compares it clears it first.
    std::vector<NativeID> requests;
};

std::unique_ptr<InverterDocument> MakeSideBarDocument(Family family, const std::wstring& port = L"serial.ziv:COM3")
{
    auto document = std::make_unique<InverterDocument>(
        [family](zkx::DocumentShell& shell) { return std::make_unique<SideBarCore>(shell, family); });
    // An empty port leaves the connection without a device port, which is how the tests get a
    // document that stands for a file instead of a drive.
    if (!port.empty())
        document->Core().Connection().SetDevicePort(zkx::DevicePort(port));
    return document;
}

SideBarCore& CoreOf(InverterDocument& document)
{
    // The cast is unchecked: it holds only for documents from MakeSideBarDocument, whose factory
    // creates a SideBarCore.
    return static_cast<SideBarCore&>(document.Core());
}

// The lines of a value log without the time stamps' own text.
std::vector<std::wstring> LogLines(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    std::vector<std::wstring> lines;
    // A file without the UTF-16LE byte order mark gives no lines at all, so a wrong encoding shows
    // up as a wrong line count.
    if (bytes.size() < 2 || bytes.substr(0, 2) != std::string("\xFF\xFE", 2))
        return lines;
    const std::wstring text = zk::DecodeUtf16Le(bytes.substr(2));
    size_t start = 0;
    // Only text closed by CR LF counts: "a\r\nb\r\nc" gives "a" and "b", and the unfinished "c" is
    // dropped. Lines are returned whole, so callers cut off the time stamp at the first tab
    // themselves.
    for (size_t end = text.find(L"\r\n"); end != std::wstring::npos; end = text.find(L"\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// sideBar_ is set only by MakeSideBar. Tests that construct bars directly destroy them on their
// own and leave it null for TearDown.
class SideBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come before a bar is constructed: at level 2 the bar has no log button, and many
        // tests use the button unchecked.
        services_.SetAccessLevel(3);
        document_ = MakeSideBarDocument(Family::kDravik);
        // The arguments after the value are the number of decimals and the unit, so this one is
        // shown as "12.5 Hz" and the next as "3.25 A".
        panes_test::SetParameter(*document_, 0x60049, L"Speed", 12.5, 1, L"Hz");
        panes_test::SetParameter(*document_, 0x6004A, L"Current", 3.25, 2, L"A");
        panes_test::SetParameter(*document_, 0x20012, L"Ramp", 4.0, 1, L"s");
        panes_test::SetParameter(*document_, 0x70077, L"Errors", 0, 0, L"");
        // The drive holds two data sets, so the second values have items.
        panes_test::SetParameter(*document_, 0x2008A, L"Data set", 1, 0, L"");
        zkx::InverterParameterObjectVector& vector = *document_->Core().GetParameters();
        // The second value sits on the same parameter under names ending in _2. The log test reads
        // it through id 0x100012 and expects 6.0 in min, beside 4.0 in s for 0x20012.
        vector.CreateAndSet(0x20012, L"value_2", zk::VariantValue(6.0), zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.CreateAndSet(0x20012, L"unit_2", zk::VariantValue(std::wstring(L"min")),
                            zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    void TearDown() override
    {
        // Destroyed here by hand because the bar still points at document_; the pump afterwards
        // handles events that are still queued.
        if (sideBar_ != nullptr)
            sideBar_->Destroy();
        zktest::Pump(50ms);
    }

    // A side bar with an empty stored list, docked in a shown frame.
    SideBarPanel& MakeSideBar(const std::vector<NativeID>& ids = {})
    {
        // A stored count of zero means an empty list. With the key missing, the bar would fill
        // itself with the family's default ids and the positions the tests rely on would shift.
        wxConfigBase::Get(true)->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 0L);
        sideBar_ = new SideBarPanel(document_.get(), host_.Get());
        for (NativeID id : ids)
            sideBar_->AddParameterControl(id);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(sideBar_, 1, wxEXPAND);
        host_.Get()->SetSizer(sizer);
        sideBar_->Show();
        host_.Get()->Show();
        host_.Get()->Layout();
        // The drag and mouse tests use real window rectangles, which are meaningful only once the
        // frame is on screen and laid out.
        zktest::PumpUntil([&] { return sideBar_->IsShownOnScreen(); });
        zktest::Pump(100ms);
        return *sideBar_;
    }

    zktest::RecordingAppServices services_;
    // Members are destroyed in reverse order: the frame with its windows goes before the document,
    // and the installation goes before the services it refers to.
    zk::AppServicesInstallation installation_{services_};
    std::unique_ptr<InverterDocument> document_;
    panes_test::HostFrame host_{wxSize(300, 500)};
    SideBarPanel* sideBar_ = nullptr;
};

// Ids are normalised before they are compared or listed. With the feature bit clear, 0x2400EA
// becomes 0x600EA; with it set, 0x6006B becomes 0x24006B. Both spellings of a parameter therefore
// count as the same control.
TEST_F(SideBarTest, AddsEachIdOnceAndExchangesTheRelocatedActualValues)
{
    SideBarPanel& sideBar = MakeSideBar();
    EXPECT_EQ(wxString(sideBar.GetClassInfo()->GetClassName()), "SideBarPanel");
    EXPECT_EQ(sideBar.GetBackgroundColour(), wxColour(199, 203, 209));
    ASSERT_NE(sideBar.GetLogButton(), nullptr);
    EXPECT_FALSE(sideBar.GetLogButton()->IsEnabled());

    EXPECT_FALSE(sideBar.AddParameterControl(0));
    EXPECT_TRUE(sideBar.AddParameterControl(0x60049));
    EXPECT_FALSE(sideBar.AddParameterControl(0x60049));
    EXPECT_TRUE(sideBar.GetLogButton()->IsEnabled());
    // No item type fits an id the document lacks: a placeholder keeps it.
    EXPECT_TRUE(sideBar.AddParameterControl(0x2400EA));
    EXPECT_FALSE(sideBar.GetControls().back()->IsRealItem());
    // The bit changes only ids added from now on: 0x60049 and 0x600EA keep the form they were
    // listed in.
    CoreOf(*document_).features[7] = 0x04;
    EXPECT_TRUE(sideBar.AddParameterControl(0x6006B));
    // Refused as a duplicate, since 0x6006B has just been listed under this very id.
    EXPECT_FALSE(sideBar.AddParameterControl(0x24006B));
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x60049, 0x600EA, 0x24006B}));

    // The argument is a position, not an id. The two controls left are for parameters the document
    // lacks, and the log button goes off although the list is not empty.
    sideBar.RemoveParameterControl(0);
    EXPECT_FALSE(sideBar.GetLogButton()->IsEnabled());
    // A position past the end is ignored and the two controls stay.
    sideBar.RemoveParameterControl(7);
    EXPECT_EQ(sideBar.GetControls().size(), 2u);
    // A zero id and a duplicate are turned down by the return value alone, without a message.
    EXPECT_TRUE(services_.messageBoxes.empty());
}

TEST_F(SideBarTest, LogButtonAndErrorItemOnlyWhereTheyBelong)
{
    struct Case {
        int level;
        std::wstring port;
        bool button;
        bool errorItem;
    };
    // The button needs both a device port and access level 3, so level 5 without a port still has
    // none. The error item does not depend on the level: a port is enough for it.
    const Case cases[] = {
        {3, L"serial.ziv:COM3", true, true},
        {2, L"serial.ziv:COM3", false, true},
        {5, L"", false, false},
    };
    for (const Case& c : cases) {
        services_.SetAccessLevel(c.level);
        auto document = MakeSideBarDocument(Family::kDravik, c.port);
        panes_test::SetParameter(*document, 0x70077, L"Errors", 0, 0, L"");
        auto* sideBar = new SideBarPanel(document.get(), host_.Get());
        EXPECT_EQ(sideBar->GetLogButton() != nullptr, c.button) << c.level;
        EXPECT_EQ(sideBar->GetErrorItem() != nullptr, c.errorItem) << c.level;
        // The document ends with this pass of the loop, so its bar has to be destroyed first.
        sideBar->Destroy();
    }
    // A file with an error word set shows the error item.
    auto file = MakeSideBarDocument(Family::kDravik, L"");
    panes_test::SetParameter(*file, 0x70077, L"Errors", 4, 0, L"");
    auto* sideBar = new SideBarPanel(file.get(), host_.Get());
    EXPECT_NE(sideBar->GetErrorItem(), nullptr);
    EXPECT_EQ(wxString(sideBar->GetErrorItem()->GetClassInfo()->GetClassName()), "ControlItemError");
    sideBar->Destroy();
    zktest::Pump(50ms);
}

TEST_F(SideBarTest, RestoresTheStoredListTheDefaultOrNothing)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    // With no stored count at all the bar takes the default ids, which differs from a stored count
    // of zero further down.
    settings->DeleteGroup("/LastRun/Wnd/SideBar");
    // Goes through a whole life of a bar: construction reads the stored list and ReleaseDocument
    // writes it back, so each call also sets the starting point for the next one.
    auto restored = [&] {
        auto* sideBar = new SideBarPanel(document_.get(), host_.Get());
        const std::vector<NativeID> ids = IdsOf(*sideBar);
        sideBar->ReleaseDocument();
        sideBar->Destroy();
        return ids;
    };
    // The fixture's document has only 0x60049 and 0x6004A of these. The other three are listed as
    // placeholders and must survive the round trip as well.
    const std::vector<NativeID> dravikDefault{0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};
    EXPECT_EQ(restored(), dravikDefault);
    // The release stored the list, placeholders included.
    long count = -1;
    long first = -1;
    EXPECT_TRUE(settings->Read("/LastRun/Wnd/SideBar/NumberOfParameterControls", &count));
    EXPECT_TRUE(settings->Read("/LastRun/Wnd/SideBar/ParameterId 0", &first));
    EXPECT_EQ(count, 5);
    // The id is stored as a plain number: 0x30005 is 3 * 65536 + 5 = 196613.
    EXPECT_EQ(first, 196613);
    EXPECT_EQ(restored(), dravikDefault);

    settings->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 0L);
    EXPECT_TRUE(restored().empty());
    settings->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 3L);
    settings->Write("/LastRun/Wnd/SideBar/ParameterId 0", 0x6004AL);
    // An entry that is no number is skipped, and the repeated 0x6004A after it is refused, so a
    // stored count of 3 ends as one control.
    settings->Write("/LastRun/Wnd/SideBar/ParameterId 1", "junk");
    settings->Write("/LastRun/Wnd/SideBar/ParameterId 2", 0x6004AL);
    EXPECT_EQ(restored(), std::vector<NativeID>{0x6004A});
    zktest::Pump(50ms);
}

// The device name becomes part of the settings key, so two devices of this family do not overwrite
// each other's list. The first two calls store, the last two add nothing and must read back what
// was stored.
TEST_F(SideBarTest, SolvaneDeviceNamesKeepListsOfTheirOwn)
{
    auto listFor = [&](const std::wstring& deviceName, const std::vector<NativeID>& add) {
        auto document = MakeSideBarDocument(Family::kSolvane);
        // The name has to be in the document before the bar is constructed, because the
        // constructor already reads the list that belongs to it.
        document->Core().GetParameters()->CreateAndSet(0x50020, L"value", zk::VariantValue(deviceName),
                                                       zk::PropertySetMode::kCreateOrStore, nullptr);
        auto* sideBar = new SideBarPanel(document.get(), host_.Get());
        for (NativeID id : add)
            sideBar->AddParameterControl(id);
        const std::vector<NativeID> ids = IdsOf(*sideBar);
        sideBar->ReleaseDocument();
        sideBar->Destroy();
        return ids;
    };
    EXPECT_EQ(listFor(L"SV/A", {0x60001}), (std::vector<NativeID>{0x70101, 0x60001}));
    EXPECT_EQ(listFor(L"SV-B", {0x60002}), (std::vector<NativeID>{0x70101, 0x60002}));
    EXPECT_EQ(listFor(L"SV/A", {}), (std::vector<NativeID>{0x70101, 0x60001}));
    EXPECT_EQ(listFor(L"SV-B", {}), (std::vector<NativeID>{0x70101, 0x60002}));
    long count = 0;
    // The slash of "SV/A" is stored as an underscore; wxConfig would otherwise take it as a group
    // separator. The count of 2 is the default 0x70101 plus the added 0x60001.
    EXPECT_TRUE(wxConfigBase::Get()->Read("/LastRun/Wnd/SideBar/SV_ANumberOfParameterControls", &count));
    EXPECT_EQ(count, 2);
    zktest::Pump(50ms);
}

TEST_F(SideBarTest, RenamingStoresTheOldListBeforeReadingTheNewOne)
{
    wxConfigBase::Get(true)->Write("/LastRun/Wnd/Cockpit/NumberOfParameterControls", 1L);
    wxConfigBase::Get(true)->Write("/LastRun/Wnd/Cockpit/ParameterId 0", 0x20012L);
    SideBarPanel& sideBar = MakeSideBar({0x60049, 0x6004A});
    // MakeSideBar stored a count of zero, so the two ids expected back at the end can only come
    // from what this call saves under the old name.
    sideBar.SetName("Cockpit");
    EXPECT_EQ(IdsOf(sideBar), std::vector<NativeID>{0x20012});
    EXPECT_TRUE(sideBar.GetLogButton()->IsEnabled());
    // Nothing is stored under this name, and the result is an empty list with the log button off,
    // not the default ids.
    sideBar.SetName("Other");
    EXPECT_TRUE(IdsOf(sideBar).empty());
    EXPECT_FALSE(sideBar.GetLogButton()->IsEnabled());
    sideBar.SetName("SideBar");
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x60049, 0x6004A}));
}

TEST_F(SideBarTest, ValueLogWritesOneLinePerRefreshCycleWhileConnected)
{
    zktest::TempFolder folder;
    // 0x12345 has no parameter, so it gets neither a value request nor a log column. 0x100012 is
    // the second value of 0x20012 and gets a column of its own.
    SideBarPanel& sideBar = MakeSideBar({0x60049, 0x12345, 0x100012, 0x20012});
    const std::filesystem::path path = folder.Path() / "values.csv";
    // The second argument chooses the separator: 0 writes tabs, 1 writes commas. The header is
    // written at the start, so a control added or removed later would no longer match the columns.
    ASSERT_TRUE(sideBar.StartLogTo(path.wstring(), 0));
    EXPECT_TRUE(sideBar.IsLogging());
    EXPECT_EQ(sideBar.GetLogButton()->GetLabel(), "Stop log");
    // Without a drop target no drag can change the list while the columns are fixed; StopLog puts
    // the target back.
    EXPECT_EQ(sideBar.GetDropTarget(), nullptr);

    EXPECT_FALSE(sideBar.AddParameterControl(0x6004A));
    // A context menu event carries screen coordinates, so the point just inside the first control
    // is converted. Sent through ProcessEvent, it has produced its message by the time the call
    // returns.
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, sideBar.GetId(),
                            sideBar.ClientToScreen(sideBar.GetControls()[0]->GetPosition() + wxPoint(2, 2)));
    sideBar.GetEventHandler()->ProcessEvent(menu);
    ASSERT_EQ(services_.messageBoxes.size(), 2u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"E300 Control can't be added because log is running!");
    EXPECT_EQ(services_.messageBoxes[1].message, L"E301 Control can't be changed because log is running!");
    EXPECT_EQ(services_.messageBoxes[0].style, zk::message_style::kError);

    SideBarCore& core = CoreOf(*document_);
    // Drops whatever was asked for while the bar was set up, so that the comparison covers one
    // refresh only.
    core.requests.clear();
    sideBar.RefreshValues();
    EXPECT_EQ(core.requests,
              (std::vector<NativeID>{0x60049, 0x100012, 0x20012, 0x7008D, 0x70075, 0x70076, 0x70077, 0x10002}));
    zktest::Pump(100ms);
    // Four refreshes follow the start of the log, but the one without a link and the one after
    // StopLog write nothing. That leaves two value lines plus the header, three in all. The pumps
    // let a cycle finish before its conditions change.
    core.connected = false;
    sideBar.RefreshValues();
    zktest::Pump(100ms);
    core.connected = true;
    // With one decimal, 13.26 is logged as 13.3.
    panes_test::SetParameter(*document_, 0x60049, L"Speed", 13.26, 1, L"Hz");
    sideBar.RefreshValues();
    zktest::Pump(100ms);
    sideBar.StopLog();
    sideBar.RefreshValues();
    zktest::Pump(100ms);

    const std::vector<std::wstring> lines = LogLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"Timestamp\tSpeed [Hz]\tRamp (Value 2) [min]\tRamp (Value 1) [s]");
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t tab = lines[i].find(L'\t');
        ASSERT_NE(tab, std::wstring::npos);
        EXPECT_GT(tab, 12u) << "the time stamp";
    }
    // Cut from the first tab on, because the time stamp differs from run to run.
    EXPECT_EQ(lines[1].substr(lines[1].find(L'\t')), L"\t12.5\t6.0\t4.0");
    EXPECT_EQ(lines[2].substr(lines[2].find(L'\t')), L"\t13.3\t6.0\t4.0");
    EXPECT_FALSE(sideBar.IsLogging());
    EXPECT_NE(sideBar.GetDropTarget(), nullptr);
    EXPECT_EQ(sideBar.GetLogButton()->GetLabel(), "Start log");

    ASSERT_TRUE(sideBar.StartLogTo(path.wstring(), 1));
    sideBar.StopLog();
    // No refresh ran, so the header stands alone; the three earlier lines are gone because
    // starting a log replaces an existing file.
    EXPECT_EQ(LogLines(path), std::vector<std::wstring>{L"Timestamp,Speed [Hz],Ramp (Value 2) [min],Ramp (Value 1) [s]"});
}

TEST_F(SideBarTest, ALogFileThatCannotBeMadeIsReported)
{
    zktest::TempFolder folder;
    SideBarPanel& sideBar = MakeSideBar({0x60049});
    // The folder "missing" is never created, so making a file inside it fails.
    const std::filesystem::path path = folder.Path() / "missing" / "values.csv";
    EXPECT_FALSE(sideBar.StartLogTo(path.wstring(), 0));
    EXPECT_FALSE(sideBar.IsLogging());
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"E10202 Unable to create file '" + path.wstring() + L"'!");
    // Adding works again, which shows that the failed start did not leave the bar locked as if a
    // log were running.
    EXPECT_TRUE(sideBar.AddParameterControl(0x6004A));
}

TEST_F(SideBarTest, AControlNotDroppedGoesOnlyWhenReleasedOutsideAndNotLogging)
{
    SideBarPanel& sideBar = MakeSideBar({0x60049, 0x6004A});
    const wxRect bar = sideBar.GetScreenRect();
    const wxPoint over(bar.GetLeft() + 10, bar.GetTop() + bar.GetHeight() / 2);
    const wxPoint outside(bar.GetRight() + 40, bar.GetTop() + 10);
    wxUIActionSimulator mouse;
    // The handler judges by where the pointer really is, so the mouse is moved and its arrival
    // awaited before the event is queued. The event carries the control's id as its window id.
    auto notDroppedAt = [&](const wxPoint& release, NativeID id) {
        mouse.MouseMove(release);
        ASSERT_TRUE(zktest::PumpUntil([&] { return wxGetMousePosition() == release; }));
        wxCommandEvent event(EVT_CONTROLITEM_NOT_DROPPED, static_cast<int>(id));
        wxPostEvent(&sideBar, event);
        zktest::Pump(50ms);
    };
    zktest::TempFolder folder;
    ASSERT_TRUE(sideBar.StartLogTo((folder.Path() / "log.csv").wstring(), 0));
    // The same release outside removes the control further down; here the running log alone keeps
    // it.
    notDroppedAt(outside, 0x60049);
    EXPECT_EQ(sideBar.GetControls().size(), 2u);
    sideBar.StopLog();
    // Released over the side bar, the drop just did not arrive: the item was only moved.
    notDroppedAt(over, 0x60049);
    EXPECT_EQ(sideBar.GetControls().size(), 2u);
    notDroppedAt(outside, 0x60049);
    EXPECT_EQ(IdsOf(sideBar), std::vector<NativeID>{0x6004A});
}

TEST_F(SideBarTest, DroppedIdsLandWhereThePlaceholderStood)
{
    SideBarPanel& sideBar = MakeSideBar({0x60049, 0x6004A});
    const wxRect second = sideBar.GetControls()[1]->GetRect();
    // No drag data object exists in this test, so the bar treats the drag as coming from elsewhere
    // and shows a spacer at the position instead of moving a control.
    sideBar.DragOver(wxPoint(5, second.GetTop() + 1));
    ASSERT_EQ(sideBar.GetControls().size(), 3u);
    EXPECT_EQ(sideBar.GetDragPosition(), 1);
    EXPECT_EQ(wxString(sideBar.GetControls()[1]->GetClassInfo()->GetClassName()), "ControlItemSpacer");
    // The drop takes the spacer's position, 1, and removes the spacer, so three entries remain.
    EXPECT_EQ(sideBar.DropParameter(0x20012, 5, second.GetTop() + 1, wxDragCopy), wxDragCopy);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x60049, 0x20012, 0x6004A}));

    // An id already shown moves to the drop place.
    sideBar.DragOver(wxPoint(5, sideBar.GetControls()[0]->GetRect().GetTop() + 1));
    // 0x6004A stood last and ends up first, and the list does not grow: even a copy does not show
    // an id twice.
    EXPECT_EQ(sideBar.DropParameter(0x6004A, 5, 1, wxDragCopy), wxDragCopy);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x6004A, 0x60049, 0x20012}));

    // A group-16 id drops for its group-2 parameter; an unknown one is refused.
    sideBar.DragOver(wxPoint(5, 400));
    // AddParameterControl keeps an unknown id as a placeholder, but a drop refuses it with a
    // message and also clears the spacer and the drag position.
    EXPECT_EQ(sideBar.DropParameter(0x40001, 5, 400, wxDragCopy), wxDragNone);
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(services_.messageBoxes[0].message, L"E302 Can't insert this item into this sidebar!");
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x6004A, 0x60049, 0x20012}));
    EXPECT_EQ(sideBar.GetDragPosition(), -1);

    // Leaving takes the placeholder away again.
    sideBar.DragOver(wxPoint(5, 1));
    EXPECT_EQ(sideBar.GetControls().size(), 4u);
    sideBar.EndDrag(true);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x6004A, 0x60049, 0x20012}));
}

TEST_F(SideBarTest, AnOwnControlMovesLiveAndGoesBackOnLeave)
{
    SideBarPanel& sideBar = MakeSideBar({0x60049, 0x6004A, 0x20012});
    // Never passed to the bar, yet it must stay alive: its existence is what makes DragOver move
    // control 0x60049 itself instead of inserting a spacer.
    DataObjectZIVNativeID dragged(0x60049);
    const wxRect last = sideBar.GetControls()[2]->GetRect();
    sideBar.DragOver(wxPoint(5, last.GetBottom()));
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x6004A, 0x20012, 0x60049}));
    // Ending with true undoes the move and restores the order from before the drag. The drop below
    // keeps its order instead.
    sideBar.EndDrag(true);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x60049, 0x6004A, 0x20012}));

    sideBar.DragOver(wxPoint(5, sideBar.GetControls()[2]->GetRect().GetBottom()));
    EXPECT_EQ(sideBar.DropParameter(0x60049, 5, 0, wxDragMove), wxDragMove);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x6004A, 0x20012, 0x60049}));

    // The toolkit reports leaving before a drop too: with no drop after it the control goes back.
    sideBar.DragOver(wxPoint(5, sideBar.GetControls()[0]->GetRect().GetTop()));
    // Leaving does not undo the move at once, as the unchanged order right after it shows. The
    // control goes back only when the event loop runs, which leaves time for a drop to claim it.
    sideBar.LeaveDrag();
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x60049, 0x6004A, 0x20012}));
    zktest::Pump(50ms);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x6004A, 0x20012, 0x60049}));

    // With a drop after it the control stays where the pointer let it go.
    DataObjectZIVNativeID first(0x6004A);
    const int bottom = sideBar.GetControls()[2]->GetRect().GetBottom();
    sideBar.DragOver(wxPoint(5, bottom));
    ASSERT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x20012, 0x60049, 0x6004A}));
    sideBar.LeaveDrag();
    // Cancels the return that LeaveDrag has left waiting. Without it, the pump after the drop
    // would put 0x6004A back in first place.
    sideBar.KeepDragForDrop();
    EXPECT_EQ(sideBar.DropParameter(0x6004A, 5, bottom, wxDragMove), wxDragMove);
    zktest::Pump(50ms);
    EXPECT_EQ(IdsOf(sideBar), (std::vector<NativeID>{0x20012, 0x60049, 0x6004A}));
    EXPECT_EQ(sideBar.GetDragPosition(), -1);
}

// The item's caption ("label") and value ("value") windows: a value row's
// own, else those the plain form names so.
wxWindow& Part(ControlItem& item, const std::string& name)
{
    wxWindow* part = nullptr;
    // The error item has no caption and value of its own, so its count text and its list stand in
    // for them.
    if (auto* row = dynamic_cast<ControlItemValueRow*>(&item))
        part = name == "label" ? row->GetCaptionWindow() : row->GetValueWindow();
    else if (auto* errors = dynamic_cast<ControlItemError*>(&item))
        part = name == "label" ? static_cast<wxWindow*>(errors->GetCountText()) : errors->GetList();
    else
        part = item.FindWindow(name);
    EXPECT_NE(part, nullptr) << name;
    // Falls back to the item itself, so a missing part is reported as a failure without a null
    // pointer being dereferenced.
    return part != nullptr ? *part : item;
}

TEST_F(SideBarTest, ValuesAreGreyWhileTheLinkIsDownAndLiveAgainAfterIt)
{
    SideBarPanel& sideBar = MakeSideBar({0x60049});
    SideBarCore& core = CoreOf(*document_);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    ControlItem& speed = *sideBar.GetControls()[0];
    const wxColour live = Part(speed, "value").GetForegroundColour();
    ASSERT_NE(live, grey);
    auto linkChanges = [&](bool connected) {
        // The flag is set before the listeners are told, because they may ask IsConnected while
        // they handle the notification.
        core.connected = connected;
        core.Listeners().NotifyValueListeners(zkx::document_notification::kCommunicationState);
        zktest::Pump(50ms);
    };

    linkChanges(false);
    // An item added while the link is down starts grey too.
    ASSERT_TRUE(sideBar.AddParameterControl(0x6004A));
    // The fake answers requests even with the link down, so this also checks that a refresh does
    // not turn the values live again.
    sideBar.RefreshValues();
    zktest::Pump(50ms);
    std::vector<ControlItem*> items = sideBar.GetControls();
    items.push_back(sideBar.GetErrorItem());
    for (ControlItem* item : items) {
        EXPECT_TRUE(item->ShowsStaleValue()) << item->GetValueId();
        // A value row greys its value as it greys one not read for long.
        if (dynamic_cast<ControlItemValueRow*>(item) != nullptr) {
            EXPECT_EQ(Part(*item, "value").GetForegroundColour(), GetStaleValueTextColour()) << item->GetValueId();
            continue;
        }
        EXPECT_EQ(Part(*item, "value").GetForegroundColour(), grey) << item->GetValueId();
        EXPECT_EQ(Part(*item, "label").GetForegroundColour(), grey) << item->GetValueId();
    }
    EXPECT_EQ(speed.GetValueText(), "12.5 Hz") << "the last value stays readable";

    linkChanges(true);
    // The notification alone brings the colours back, before any value has been read again.
    for (ControlItem* item : items) {
        EXPECT_FALSE(item->ShowsStaleValue()) << item->GetValueId();
        EXPECT_EQ(Part(*item, "value").GetForegroundColour(), live) << item->GetValueId();
    }
    panes_test::SetParameter(*document_, 0x60049, L"Speed", 20.0, 1, L"Hz");
    sideBar.RefreshValues();
    EXPECT_TRUE(zktest::PumpUntil([&] { return speed.GetValueText() == "20.0 Hz"; }));
}

// A value that grows after the bar was laid out ("3.25 A" to "1597.00 A")
// once cut the label beside it to "Curren".
TEST_F(SideBarTest, AValueGrowingWiderNeverCutsItsLabel)
{
    SideBarPanel& sideBar = MakeSideBar({0x60049, 0x6004A});
    ControlItem& current = *sideBar.GetControls()[1];
    panes_test::SetParameter(*document_, 0x6004A, L"Current", 1597.0, 2, L"A");
    sideBar.RefreshValues();
    ASSERT_TRUE(zktest::PumpUntil([&] { return current.GetValueText() == "1597.00 A"; }));
    wxWindow& label = Part(current, "label");
    wxWindow& value = Part(current, "value");
    // The new text and the new layout need not arrive together, so the sizes are polled until both
    // parts have at least their best width.
    EXPECT_TRUE(zktest::PumpUntil([&] {
        return label.GetSize().x >= label.GetBestSize().x && value.GetSize().x >= value.GetBestSize().x;
    })) << label.GetSize().x << " of " << label.GetBestSize().x << ", " << value.GetSize().x << " of "
        << value.GetBestSize().x;
    EXPECT_LE(value.GetRect().GetRight(), current.GetClientSize().x) << "the value is inside its item";
    EXPECT_EQ(sideBar.GetControls()[0]->GetSize().x, current.GetSize().x) << "the column keeps one width";
}

// The side bar once listed one of two errors; made with errors present, its
// rows and its Reset button show whole.
TEST_F(SideBarTest, TheErrorListShowsItsRowsWholeUpToThreeAndReset)
{
    // Set before the bar is made, so that the error item is built with two errors already present.
    panes_test::SetParameter(*document_, 0x70075, L"Errors", 0x3, 0, L"");
    SideBarPanel& sideBar = MakeSideBar({0x60049});
    auto* errors = dynamic_cast<ControlItemError*>(sideBar.GetErrorItem());
    ASSERT_NE(errors, nullptr);
    wxListCtrl& list = *errors->GetList();
    wxButton& reset = *errors->GetResetButton();
    struct Step {
        double word;
        int whole;
    };
    // Each set bit stands for an error: 0x3 and 0x6 give two rows and 0x1 gives one, while 0x1F
    // has five bits set but the list stops at three. The order makes the list grow, shrink and
    // grow again.
    for (const Step step : {Step{0x3, 2}, Step{0x1F, 3}, Step{0x1, 1}, Step{0x6, 2}}) {
        panes_test::SetParameter(*document_, 0x70075, L"Errors", step.word, 0, L"");
        // Nothing refreshes the bar here, so the changed word has to be announced by hand.
        document_->Core().Listeners().NotifyValueListeners(0x70075);
        ASSERT_TRUE(zktest::PumpUntil([&] { return list.IsShownOnScreen() && list.GetItemCount() == step.whole; }))
            << step.word;
        EXPECT_TRUE(zktest::PumpUntil([&] { return zktest::WholeRowsShown(list) == step.whole; }))
            << step.word << ": " << zktest::WholeRowsShown(list) << " whole";
        EXPECT_TRUE(reset.IsShown()) << step.word;
        // Rows that fit are not enough: a taller list must not push the button past the item's
        // lower edge.
        EXPECT_LE(reset.GetRect().GetBottom(), errors->GetClientSize().y) << step.word << ": Reset whole in the item";
    }
}

TEST_F(SideBarTest, DoubleClickOnTheErrorItemAsksForTheErrorWindow)
{
    std::vector<wxString> commands;
    // Bound to the frame, not the bar, so the command has to travel up through the parent windows
    // to be seen.
    host_.Get()->Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { commands.push_back(event.GetString()); });
    SideBarPanel& sideBar = MakeSideBar({0x60049});
    ASSERT_NE(sideBar.GetErrorItem(), nullptr);
    wxUIActionSimulator mouse;
    const wxRect item = sideBar.GetErrorItem()->GetScreenRect();
    mouse.MouseMove(item.GetLeft() + item.GetWidth() / 2, item.GetTop() + item.GetHeight() / 2);
    zktest::Pump(100ms);
    mouse.MouseDblClick();
    ASSERT_TRUE(zktest::PumpUntil([&] { return !commands.empty(); }));
    // Compares the whole list, so a double click that sent the command twice would fail.
    EXPECT_EQ(commands, std::vector<wxString>{"errorwindow()"});
}

} // namespace
