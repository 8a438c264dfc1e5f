// Pictures of the service dialogs (the PROFINET one showing a refused
// name), the device information frame at access levels 3 and 4 and the
// simulation pane, written to the folder ZK_SERVICE_SCREENSHOTS names;
// skipped without it.

#include "diagnostics/device_info_frame.h"
#include "diagnostics/drive_name_dialogs.h"
#include "diagnostics/service_confirmation_dialogs.h"
#include "diagnostics/simulation_panes.h"
#include "shell/inverter_document.h"
#include "model/fake_family_document_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// wxView leaves OnDraw pure, so this empty override is what makes a view that can be created for
// the device information frame.
class ScreenshotView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// Fills a fake document with values to display and photographs each window in turn. The document
// and the services are members, so they outlast the windows that TearDown destroys.
class ServiceWindowScreenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv("ZK_SERVICE_SCREENSHOTS");
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // which is why it checks main_ for null.
        if (folder == nullptr)
            GTEST_SKIP() << "no screenshot folder";
        out_ = folder;
        main_ = zkx::test::ShowFrame(wxSize(900, 700));
        ASSERT_TRUE(zkx::test::WaitShown(main_));
        document_ = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<zktest::FakeFamilyDocument>(shell); });
        Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        // The label takes the low byte of the id in decimal: 0x50020 gives "Value 32". Ids that
        // share that byte share a label, as 0x50001 and 0xC0001 both give "Value 1".
        for (zkx::NativeID id : {0x50020, 0x50001, 0x50002, 0xC0001, 0x50003, 0x40001, 0x40002, 0x1F0001})
            Put(id, L"Value " + std::to_wstring(id & 0xFF));
        // The upper bound is excluded, so this makes seven values, "Simulation 1" to "Simulation
        // 7".
        for (zkx::NativeID id = 0x220001; id < 0x220008; ++id)
            Put(id, L"Simulation " + std::to_wstring(id & 0xFF));
    }
    void TearDown() override
    {
        if (main_ != nullptr)
            main_->Destroy();
        zktest::Pump(50ms);
    }
    zktest::FakeFamilyDocument& Core() { return static_cast<zktest::FakeFamilyDocument&>(document_->Core()); }
    void Put(zkx::NativeID id, const std::wstring& label)
    {
        Core().Put(id, L"label", zk::VariantValue(label));
        Core().Put(id, L"value", zk::VariantValue(int32_t{42}));
        Core().Put(id, L"prec", zk::VariantValue(int32_t{0}));
        Core().Put(id, L"unit", zk::VariantValue(std::wstring(L"h")));
    }
    // Shows the window without a modal loop, raises it above the others and gives it time to paint
    // before the picture. Hiding it afterwards keeps it out of the next one. A failed ASSERT
    // leaves only this function, so the remaining windows are still tried.
    void Shoot(wxTopLevelWindow& window, const std::string& name)
    {
        window.Show();
        ASSERT_TRUE(zkx::test::WaitShown(&window));
        window.Raise();
        zktest::Pump(300ms);
        EXPECT_TRUE(zktest::TakeScreenshot(out_ + "/" + name + ".png"));
        window.Hide();
    }

    std::string out_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    wxFrame* main_ = nullptr;
    ScreenshotView view_;
    std::unique_ptr<InverterDocument> document_;
};

TEST_F(ServiceWindowScreenshots, DialogsFrameAndPane)
{
    {
        ProfinetNameDialog dialog(document_.get(), main_, "PROFINET Name : Inverter");
        // The underscore, the fourth character, is outside what a PROFINET name may hold, so the
        // picture shows the refusal in the status bar.
        static_cast<wxTextCtrl*>(dialog.FindWindow(DriveNameDialog::kTextId))->SetValue("plc_1.line-2");
        Shoot(dialog, "profinet-name");
    }
    {
        BluetoothNameDialog dialog(document_.get(), main_, "Bluetooth Name : Inverter");
        static_cast<wxTextCtrl*>(dialog.FindWindow(DriveNameDialog::kTextId))->SetValue("Pump 1");
        Shoot(dialog, "bluetooth-name");
    }
    {
        DeleteErrorHistoryDialog dialog(document_.get(), main_, "Delete error history : Inverter");
        Shoot(dialog, "delete-error-history");
    }
    {
        EthernetipParameterResetDialog dialog(document_.get(), main_, "Reset EtherNet/IP parameter : Inverter");
        Shoot(dialog, "reset-ethernetip");
    }
    for (int level : {3, 4}) {
        // The level is set before the frame is built, and each level gets a frame of its own.
        services_.SetAccessLevel(level);
        auto* frame = new DeviceInfoFrame(document_.get(), &view_, main_, "Device Info", "frame");
        Shoot(*frame, "device-info-level" + std::to_string(level));
        // The frame lets go of the document first, since Destroy only schedules the deletion. The
        // pump below completes it before the next level.
        frame->SetDocument(nullptr);
        frame->Destroy();
        zktest::Pump(50ms);
    }
    auto* host = new wxFrame(nullptr, wxID_ANY, "Simulation", wxPoint(0, 0), wxSize(900, 700));
    auto* pane = new SimulationMainPanel(document_.get(), host);
    // Shown as the main window shows a docked pane.
    pane->GetHostWindow()->SetSize(host->GetClientSize());
    pane->GetHostWindow()->Show();
    pane->Show();
    pane->GetHostWindow()->Layout();
    Shoot(*host, "simulation-pane");
    // The host and its pane are deleted later, while events are pumped; by then the pane no longer
    // holds the document.
    pane->SetDocument(nullptr);
    host->Destroy();
}

} // namespace
