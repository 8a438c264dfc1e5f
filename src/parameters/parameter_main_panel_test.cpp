/*
 * Opens real panes in a host frame, on a document whose parameters each test writes by hand, and
 * checks what the pane shows. A test usually fills the document through Put and its helpers, opens
 * a pane, changes a value and calls Notify, which pumps the event loop so that the pane can react.
 * Messages and log entries go to recording services instead of the screen. The picture files and
 * the global configuration are shared by the whole process, so the helpers put them in place and
 * clear them away again.
 */
#include "parameters/parameter_main_panel.h"

#include "shell/dravik_document.h"
#include "shell/window_makers.h"
#include "feature_base/pictures/picture_files.h"
#include "parameters/parameter_frame.h"
#include "parameters/parameter_grid.h"
#include "parameters/parameter_windows.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/language/resources_folder.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/transparent_statics.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sstream.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Has to be the id the pane listens for, or the drive type steps below would change nothing.
constexpr zkx::NativeID kDriveType = 0x2016E;

// A picture file in the resources folder beside the test program while the
// object lives.
class ResourceFile {
public:
    // Replaces a file of the same name, and the destructor removes it, so use names that the
    // resources folder does not need. The loaded pictures are forgotten each time, because the
    // pane would otherwise get an earlier result for the same path.
    ResourceFile(const std::string& name, const fs::path& copyOf)
        : path_(fs::path(zk::GetResourcesDir()) / name)
    {
        fs::copy_file(copyOf, path_, fs::copy_options::overwrite_existing);
        ForgetPictureFiles();
    }
    ResourceFile(const std::string& name, const std::string& text) : path_(fs::path(zk::GetResourcesDir()) / name)
    {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(path_) << text;
        ForgetPictureFiles();
    }
    ~ResourceFile()
    {
        // The overload with an error code does not throw, which matters in a destructor; a file
        // that is already gone is no failure.
        std::error_code ignored;
        fs::remove(path_, ignored);
        ForgetPictureFiles();
    }
    // A copy would remove the file while the other object still needs it.
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

private:
    fs::path path_;
};

class ParameterPaneTest : public testing::Test {
protected:
    ParameterPaneTest()
    {
        // An empty configuration held in memory replaces the global one, so no stored window
        // settings of the machine or of an earlier test reach the panes. Set hands back the
        // previous object, which is then ours to delete.
        wxStringInputStream empty("");
        delete wxConfigBase::Set(new wxFileConfig(empty));
        host_->SetClientSize(900, 700);
        host_->Show();
        // A document without the description files beside the test complains of
        // them when it first reads them.
        document_->Core().Templates().GetTemplates()->GetTemplateVector();
        services_.messageBoxes.clear();
    }
    ~ParameterPaneTest() override
    {
        // Destroy only schedules the deletion of a frame. Pumping lets it happen now, while the
        // document and the services that the panes use still exist; as members they go after this
        // body.
        host_->Destroy();
        zktest::Pump(50ms);
        delete wxConfigBase::Set(nullptr);
    }

    // Naming a port is what makes the document count as connected to a drive, as far as the pane's
    // button is concerned.
    DravikDocument& Document(bool port)
    {
        if (port)
            document_->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
        return *document_;
    }
    // Writes one property and creates the parameter if need be. A test that wants the open pane to
    // follow calls Notify afterwards.
    void Put(zkx::NativeID id, const wchar_t* key, const zk::VariantValue& value)
    {
        document_->Core().GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // Gives a parameter what the grid needs to list it under its group, with 1.0 as its value.
    void Parameter(zkx::NativeID id, int filterGroup, const wchar_t* label)
    {
        Put(id, L"filter_group", filterGroup);
        Put(id, L"group_index", 1);
        Put(id, L"label", std::wstring(label));
        Put(id, L"value", 1.0);
    }
    // The lookup table's number, name and RMS value, with the drive type.
    void LookupTable(int32_t driveType)
    {
        Put(0x180001, L"label", std::wstring(L"Table"));
        Put(0x180001, L"value", 7);
        Put(0x180006, L"label", std::wstring(L"Name"));
        Put(0x180006, L"value", std::wstring(L"motor"));
        Put(0x192710, L"label", std::wstring(L"RMS"));
        Put(0x192710, L"value", 1.5);
        Put(0x192710, L"unit", std::wstring(L"A"));
        Put(0x192710, L"prec", 1);
        Put(kDriveType, L"value", driveType);
    }
    // The pane is a child of host_ and goes with it. A test calls Destroy itself only when the
    // pane must go earlier.
    ParameterMainPanel* Open(int32_t group, InverterDocument& document)
    {
        auto* pane = new ParameterMainPanel(group, &document, host_);
        pane->SetSize(host_->GetClientSize());
        pane->Show();
        return pane;
    }
    // Notifies the document's listeners and lets the events arrive.
    void Notify(zkx::NativeID id)
    {
        document_->Core().Listeners().NotifyValueListeners(id);
        zktest::Pump(30ms);
    }
    // Joins label and value of each row, as in "Table=7", so that one comparison covers the number
    // of rows, their order and their contents.
    static std::vector<wxString> RowLabels(const wxGrid& grid)
    {
        std::vector<wxString> labels;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            labels.push_back(grid.GetRowLabelValue(row) + "=" + grid.GetCellValue(row, 0));
        return labels;
    }
    // Looks at the pane's direct children only and returns the first one of the type, or null.
    // Windows inside the grid are not searched.
    template <class Window>
    static Window* Find(const wxWindow& pane)
    {
        for (wxWindow* child : pane.GetChildren())
            if (auto* found = dynamic_cast<Window*>(child))
                return found;
        return nullptr;
    }

    // The order of the members matters: the installation refers to the services, and the document
    // is made after both, so it is destroyed before them.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    std::unique_ptr<DravikDocument> document_ = std::make_unique<DravikDocument>();
    wxFrame* host_ = new wxFrame(nullptr, wxID_ANY, "pane", wxPoint(0, 0), wxDefaultSize);
};

TEST_F(ParameterPaneTest, TheHeaderShowsTheGroupsPictureAndNameAndReportsOnlyAnUnreadablePicture)
{
    const ResourceFile picture("group5.png", fs::path(ZK_SOURCE_DIR) / "resources" / "sortDown.png");
    const ResourceFile text("group7.png", std::string("not a picture"));
    Parameter(0x20001, 5, L"Ramp");
    Parameter(0x20002, 7, L"Limit");
    Parameter(0x20003, 8, L"Other");
    // The names count from group 0, so "Ramps" at index 5 names group 5. Groups 7 and 8 lie beyond
    // the list and fall back to "group 7" and "group 8".
    document_->Core().GetParameters()->Naming().SetFilterGroupNames({L"", L"", L"", L"", L"", L"Ramps"});
    struct Case {
        int32_t group;
        bool picture;
        const char* title;
        bool logged;
    };
    // Group 5 has a proper picture, group 8 has no file and group 7 has a text under a picture's
    // name. Only the last may leave a log entry.
    const Case cases[] = {
        {5, true, "Ramps", false},
        {8, false, "group 8", false},
        {7, false, "group 7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        services_.loggedErrors.clear();
        ParameterMainPanel* pane = Open(c.group, Document(false));
        EXPECT_EQ(Find<zkx::TransparentStaticBitmap>(*pane) != nullptr, c.picture);
        const auto* title = Find<zkx::TransparentStaticText>(*pane);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetLabel(), c.title);
        // A picture fault belongs in the log; a message box fails the test and shows its text.
        for (const auto& box : services_.messageBoxes)
            ADD_FAILURE() << wxString(box.message);
        if (c.logged) {
            // Stops here if the count is wrong, since the next line reads the first entry.
            // Searching with rfind from position 0 compares only the beginning, because the path
            // that follows differs between machines.
            ASSERT_EQ(services_.loggedErrors.size(), 1u);
            EXPECT_EQ(services_.loggedErrors[0].rfind(L"E1102 Tool 'group7.png' ('panel') invalid bitmap file '", 0),
                      0u);
        } else {
            EXPECT_TRUE(services_.loggedErrors.empty());
        }
        EXPECT_EQ(pane->GetGrid()->GetModel().GetGroupFilter(), c.group);
        // Each group holds one of the three parameters, so a single row shows that the filter is
        // in effect.
        EXPECT_EQ(pane->GetGrid()->GetModel().GetRowCount(), 1);
        pane->Destroy();
    }
}

TEST_F(ParameterPaneTest, OnlyTheCommissioningGroupOfADriveHasTheButton)
{
    struct Case {
        const char* name;
        int32_t group;
        bool port;
        bool button;
    };
    const Case cases[] = {
        {"drive 33", 33, true, true},
        {"file 33", 33, false, false},
        {"drive 32", 32, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new document, because a port set in one case would still be there in
        // the next.
        document_ = std::make_unique<DravikDocument>();
        ParameterMainPanel* pane = Open(c.group, Document(c.port));
        auto* button = dynamic_cast<wxButton*>(pane->FindWindow(ParameterMainPanel::kCommissioningId));
        EXPECT_EQ(button != nullptr, c.button);
        if (button) {
            EXPECT_EQ(button->GetLabel(), "Co&mmissioning");
        }
        // A child window is deleted at once, so the pane is gone before the next case replaces the
        // document it points to.
        pane->Destroy();
    }
}

TEST_F(ParameterPaneTest, TheButtonRunsTheSelfCommissioningOfThePanesDocument)
{
    WindowMakers makers;
    std::vector<InverterDocument*> runs;
    // Stands in for the real dialog and notes which document it was asked to run for.
    makers.Set(WindowKey::SelfCommissioning, [&](const WindowRequest& request) {
        runs.push_back(request.document);
        return wxID_OK;
    });
    WindowMakersInstallation installed(makers);
    ParameterMainPanel* pane = Open(33, Document(true));
    wxCommandEvent press(wxEVT_BUTTON, ParameterMainPanel::kCommissioningId);
    // The event is sent to the button and climbs to the pane, which has the handler for this id.
    // The comparison below demands exactly one run.
    pane->FindWindow(ParameterMainPanel::kCommissioningId)->ProcessWindowEvent(press);
    EXPECT_EQ(runs, std::vector<InverterDocument*>{document_.get()});
}

TEST_F(ParameterPaneTest, TheDriveTypeShowsTheLookupTableWithTwoOrThreeRows)
{
    LookupTable(40);
    ParameterMainPanel* pane = Open(33, Document(false));
    wxGrid* lookup = pane->GetLookupGrid();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->GetId(), ParameterMainPanel::kLookupGridId);
    EXPECT_FALSE(lookup->IsEditable());
    EXPECT_TRUE(pane->IsLookupGridShown());
    EXPECT_EQ(RowLabels(*lookup), (std::vector<wxString>{"Table=7", "Name=motor"}));

    struct Step {
        int32_t driveType;
        bool shown;
        std::vector<wxString> rows;
    };
    // Each step starts from the rows the previous one left. From 120 to 210 the third row must not
    // be added twice, 0 hides the grid and drops that row, 110 brings both back, and 40 keeps the
    // grid but with two rows.
    const Step steps[] = {
        {120, true, {"Table=7", "Name=motor", "RMS=1.5 A"}},
        {210, true, {"Table=7", "Name=motor", "RMS=1.5 A"}},
        {0, false, {"Table=7", "Name=motor"}},
        {110, true, {"Table=7", "Name=motor", "RMS=1.5 A"}},
        {40, true, {"Table=7", "Name=motor"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.driveType);
        Put(kDriveType, L"value", step.driveType);
        Notify(kDriveType);
        EXPECT_EQ(pane->IsLookupGridShown(), step.shown);
        EXPECT_EQ(RowLabels(*lookup), step.rows);
    }
    // New values come with their own notice.
    Put(0x180001, L"value", 8);
    EXPECT_EQ(lookup->GetCellValue(0, 0), "7");
    // This notice makes the pane write the cells anew. The check just before it shows that the old
    // 7 stays until then.
    Notify(0x180000);
    EXPECT_EQ(lookup->GetCellValue(0, 0), "8");
}

TEST_F(ParameterPaneTest, ConstructionAsksForTheRmsValueAndLookupTableData)
{
    LookupTable(120);
    // Type 120 has a third row, as the test above shows, but without the RMS parameter the grid
    // starts with two.
    document_->Core().GetParameters()->Remove(0x192710);
    Put(0x190001, L"value", 1);
    ParameterMainPanel* pane = Open(33, Document(false));
    ASSERT_NE(pane->GetLookupGrid(), nullptr);
    EXPECT_EQ(pane->GetLookupGrid()->GetNumberRows(), 2);
    pane->Destroy();

    // The second part has a fitting drive type but no lookup data, so no grid is made at all and
    // IsLookupGridShown must cope with that.
    document_ = std::make_unique<DravikDocument>();
    Put(kDriveType, L"value", 40);
    pane = Open(33, Document(false));
    EXPECT_EQ(pane->GetLookupGrid(), nullptr);
    EXPECT_FALSE(pane->IsLookupGridShown());
}

TEST_F(ParameterPaneTest, AVanishedGroupLeavesAllParametersShown)
{
    Parameter(0x20001, 5, L"Ramp");
    Parameter(0x20002, 6, L"Limit");
    ParameterMainPanel* pane = Open(5, Document(false));
    EXPECT_EQ(pane->GetGrid()->GetModel().GetRowCount(), 1);
    // The group still has its parameter, so this first notice must leave the filter alone.
    Notify(0x10009);
    EXPECT_EQ(pane->GetFilterGroup(), 5);
    // Moves the only parameter of group 5 to group 6. The next notice finds group 5 empty, and the
    // filter falls back to -1, which lists both parameters.
    Put(0x20001, L"filter_group", 6);
    Notify(0x10009);
    EXPECT_EQ(pane->GetFilterGroup(), -1);
    EXPECT_EQ(pane->GetGrid()->GetModel().GetGroupFilter(), -1);
    EXPECT_EQ(pane->GetGrid()->GetModel().GetRowCount(), 2);
    EXPECT_EQ(Find<zkx::TransparentStaticText>(*pane)->GetLabel(), "All Parameters");
}

// Choosing a second data set in the document shows the data-set columns at
// once: the document announces it and the pane shows its list anew.
TEST_F(ParameterPaneTest, ChoosingASecondDataSetShowsItsColumns)
{
    Parameter(0x20001, 5, L"Ramp");
    Put(0x2008A, L"value", 0);
    ParameterMainPanel* pane = Open(5, Document(false));
    // The reference stays good through the change, because the pane fills the same grid again
    // instead of making a new one.
    const zkx::ParameterGridModel& model = pane->GetGrid()->GetModel();
    EXPECT_EQ(model.FindColumn(L"value_2"), -1);
    EXPECT_EQ(pane->GetGrid()->GetColLabelValue(model.FindColumn(L"value")), "Value");
    EXPECT_EQ(document_->Core().Editing().SetParameterValue(0x2008A, L"value", 1, false, nullptr, 0), 0);
    // The notice arrives through the event loop, so the test waits up to two seconds for the
    // column. The assertion after it stops the test if the column never came.
    zktest::PumpUntil([&] { return model.FindColumn(L"value_2") >= 0; }, 2s);
    ASSERT_GE(model.FindColumn(L"value_2"), 0);
    EXPECT_EQ(pane->GetGrid()->GetColLabelValue(model.FindColumn(L"value")), "Value 1");
    EXPECT_EQ(pane->GetGrid()->GetColLabelValue(model.FindColumn(L"value_2")), "Value 2");
    // The grid keeps a column count of its own, which has to grow along with the model's.
    EXPECT_EQ(pane->GetGrid()->GetNumberCols(), model.GetColumnCount());
}

// A view whose frame is the main window the test gives it.
class MainView : public wxView {
public:
    // wxView leaves this function pure, so it must be defined even though nothing is drawn.
    void OnDraw(wxDC*) override {}
};

TEST_F(ParameterPaneTest, TheDriveTypeFlagsGoToThePanesGridAndThenTheFramesGrid)
{
    zkx::DocManager manager;
    auto* view = new MainView;
    // Setting the document also adds the view to the document's list of views, and from then on
    // the document lives only as long as it has one.
    view->SetDocument(document_.get());
    view->SetFrame(host_);
    EXPECT_TRUE(document_->GetDriveTypeFlagsTargets().empty());
    // The frame is made before the pane, yet the pane's grid is expected first, so the order does
    // not follow creation.
    auto* frame = new ParameterFrame(0, -1, document_.get(), nullptr, host_, wxString(), "frame");
    ParameterMainPanel* pane = Open(3, Document(false));
    EXPECT_EQ(document_->GetDriveTypeFlagsTargets(),
              (std::vector<zkx::ReplyToken>{pane->GetGrid()->GetReplyToken(), frame->GetGrid()->GetReplyToken()}));
    frame->Destroy();
    // The frame is deleted only when the event loop runs, and its grid leaves the targets with it.
    zktest::Pump(30ms);
    EXPECT_EQ(document_->GetDriveTypeFlagsTargets(), std::vector<zkx::ReplyToken>{pane->GetGrid()->GetReplyToken()});
    // The pane lets go of the document before the document is deleted below.
    pane->SetDocument(nullptr);
    pane->Destroy();
    // The document goes with its last view.
    view->SetFrame(nullptr);
    // Deleting the view makes the document delete itself. The smart pointer has to give it up
    // first, or it would be deleted twice.
    document_.release();
    delete view;
}

TEST_F(ParameterPaneTest, TheParameterWindowsMakeThePaneForTheRequestedGroup)
{
    WindowMakers makers;
    AddParameterWindows(makers);
    WindowRequest request;
    request.document = &Document(false);
    request.parent = host_;
    request.group = 33;
    // The maker returns a general window; the cast gives null if another kind of pane was made.
    // The group of the request must arrive as the pane's filter.
    auto* pane = dynamic_cast<ParameterMainPanel*>(makers.MakePane(WindowKey::ParameterMainPanel, request));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetFilterGroup(), 33);
    EXPECT_EQ(pane->GetName(), "panel");
}

} // namespace
