/*
 * Operates the port dialog as a user would, on pseudo-terminals that stand for serial ports. The
 * fixture creates them, maps them in a settings file and installs that file as the global
 * wxConfig. MakeDialog builds a dialog and points the fixture's control pointers at it, and
 * ShowModalAndRun runs a test's steps while the dialog is modal. Where the tested code opens the
 * dialog itself, the steps are queued with CallAfter instead. Tests that need other circumstances
 * replace single functions of PortChooserServices, and ReadBack checks what reached the file.
 */
#include "documents/choose_device_port.h"
#include "documents/select_com_port_dialog.h"

#include "drives/dravik/link/ziv_dez_ov.h"
#include "drives/solvane/link/solvane_connection.h"
#include "model/device_port.h"
#include "model/document_offline_guard.h"
#include "model/inverter_document_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/scripted_drive_support.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "zk/serial/serial_port_list.h"
#include "zkx/settings/serial_port_settings.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zkx {
namespace {

namespace fs = std::filesystem;
using zktest::Click;
using zktest::PumpUntil;
using zktest::ShowModalAndRun;

// Serial ports as pseudo-terminals mapped to COM3, COM12 and COM20 in the
// "/Ports" group of the settings file, and COM7 held by another program.
class SelectComPortDialogTest : public testing::Test {
protected:
    // Each socat process joins two pseudo-terminals, a with b and c with d, and all four ends
    // serve as ports. HOME must be set, since a null pointer cannot make a std::string.
    SelectComPortDialogTest()
        : settingsFile_(std::string(std::getenv("HOME")) + "/settings.conf")
        , pair1_({"socat", "pty,raw,echo=0,link=" + Tty("a"), "pty,raw,echo=0,link=" + Tty("b")})
        , pair2_({"socat", "pty,raw,echo=0,link=" + Tty("c"), "pty,raw,echo=0,link=" + Tty("d")})
    {
        // socat creates its links some time after it starts, so each one is awaited before
        // anything maps or locks it.
        for (const char* name : {"a", "b", "c", "d"})
            EXPECT_TRUE(zktest::WaitUntil([&] { return fs::exists(Tty(name)); }, std::chrono::seconds(5)));
        // flock runs the shell only once it has the lock, so reading "held" proves that the port
        // is taken before a probe starts. Thanks to --no-fork and exec it remains one process,
        // which ends up as sleep and keeps the lock for at most 60 seconds.
        holder_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
            "flock", "--exclusive", "--no-fork", Tty("d"), "sh", "-c", "echo held; exec sleep 60"});
        EXPECT_EQ(holder_->ReadLine(), "held");

        auto* settings = new wxFileConfig("test", "", settingsFile_, "", wxCONFIG_USE_LOCAL_FILE);
        // Written out of numerical order, so that a sorted list in the dialog cannot come from the
        // order of the entries.
        settings->Write("/Ports/COM20", wxString(Tty("c")));
        settings->Write("/Ports/COM3", wxString(Tty("a")));
        settings->Write("/Ports/COM12", wxString(Tty("b")));
        settings->Write("/Ports/COM7", wxString(Tty("d")));
        // Flushed so that another wxFileConfig opened on the same file sees the mapping.
        settings->Flush();
        // Set hands back the config installed before, which the caller then owns and has to
        // delete.
        delete wxConfigBase::Set(settings);
    }
    // Takes the fixture's config out before deleting it, so no later test reaches a deleted object
    // through wxConfigBase::Get.
    ~SelectComPortDialogTest() override { delete wxConfigBase::Set(nullptr); }

    std::string Tty(const char* name) const { return (ports_.Path() / (std::string("tty") + name)).string(); }

    // The program's own services, but no device of this machine is numbered:
    // only the mapped ports count.
    PortChooserServices Services() const
    {
        PortChooserServices services = DefaultPortChooserServices();
        // The map is read once, here: later changes to the settings do not count for these
        // services. The lambda holds it by shared pointer, so copies of the services share one
        // map.
        auto map = std::make_shared<const zk::SerialPortMap>(ReadSerialPortMap((ports_.Path() / "dev").wstring()));
        services.isSerialPortPresent = [map](uint16_t port) { return zk::IsSerialPortPresent(*map, port); };
        return services;
    }

    std::unique_ptr<SelectComPortDialog> MakeDialog(const wxString& currentPort = wxString(), bool tcpExcluded = false,
                                                    int familyFilter = 0)
    {
        return MakeDialog(currentPort, tcpExcluded, familyFilter, Services());
    }
    // Makes the control pointers follow the newest dialog. A test that builds two dialogs reaches
    // the second one through them, and they must not be used once that dialog is gone.
    std::unique_ptr<SelectComPortDialog> MakeDialog(const wxString& currentPort, bool tcpExcluded, int familyFilter,
                                                    PortChooserServices services)
    {
        auto dialog = std::make_unique<SelectComPortDialog>(nullptr, "Connect to Device", "Select com port for device:",
                                                            familyFilter, currentPort, tcpExcluded, wxString(),
                                                            std::move(services));
        portList = Find<wxListBox>(*dialog, SelectComPortDialog::kPortListId);
        interfaceChoice = Find<wxChoice>(*dialog, SelectComPortDialog::kInterfaceId);
        ipField = Find<wxTextCtrl>(*dialog, SelectComPortDialog::kIpAddressId);
        addressChoice = Find<wxChoice>(*dialog, SelectComPortDialog::kAddressId);
        familyChoice = Find<wxChoice>(*dialog, SelectComPortDialog::kFamilyId);
        ok = Find<wxButton>(*dialog, wxID_OK);
        cancel = Find<wxButton>(*dialog, wxID_CANCEL);
        return dialog;
    }

    template <typename T>
    static T* Find(wxWindow& dialog, int id)
    {
        // A missing window and one of another type both give null and are reported with the id.
        // The test goes on, so a caller may receive null.
        auto* window = dynamic_cast<T*>(dialog.FindWindow(id));
        EXPECT_NE(window, nullptr) << id;
        return window;
    }

    std::vector<wxString> ListedPorts() const
    {
        std::vector<wxString> names;
        for (const wxString& name : portList->GetStrings())
            names.push_back(name);
        return names;
    }

    // Clicks the list entry where it is drawn.
    bool ClickPort(const wxString& name)
    {
        const int index = portList->FindString(name, true);
        if (index == wxNOT_FOUND || !PumpUntil([&] { return portList->IsShownOnScreen(); }))
            return false;
        const wxSize size = portList->GetClientSize();
        // Looks down the middle of the list for the first row that belongs to the entry. The click
        // goes 4 pixels lower, away from the entry's upper edge. An entry scrolled out of view is
        // not found and gives false.
        for (int y = 1; y < size.y; y += 2) {
            if (portList->HitTest(size.x / 2, y) != index)
                continue;
            // Gives the window time to settle before the real mouse is moved; the pause after the
            // move lets the list take notice of the pointer before the click.
            zktest::Pump(std::chrono::milliseconds(200));
            wxUIActionSimulator simulator;
            const wxPoint point = portList->ClientToScreen(wxPoint(size.x / 2, y + 4));
            simulator.MouseMove(point);
            zktest::Pump(std::chrono::milliseconds(50));
            simulator.MouseClick();
            // The simulated click arrives through the event loop, so the selection has to be
            // awaited and cannot be read at once.
            return PumpUntil([&] { return portList->GetSelection() == index; });
        }
        return false;
    }

    // A choice changed as the user would: the entry, then its event.
    static void Choose(wxChoice* choice, int position)
    {
        // SetSelection alone sends no event, so without the one built below the dialog would not
        // react.
        choice->SetSelection(position);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(position);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // A failed ASSERT leaves only this function: the test is marked as failed, but its remaining
    // steps still run.
    void WaitForProbe(const SelectComPortDialog& dialog)
    {
        ASSERT_TRUE(PumpUntil([&] { return dialog.IsProbeFinished(); }, std::chrono::seconds(20)));
    }

    wxString ReadBack(const wxString& key) const
    {
        wxFileConfig reread("test", "", settingsFile_, "", wxCONFIG_USE_LOCAL_FILE);
        return reread.Read("/LastRun/Wnd/SelectComPortDialog/" + key, "<none>");
    }

    wxListBox* portList = nullptr;
    wxChoice* interfaceChoice = nullptr;
    wxTextCtrl* ipField = nullptr;
    wxChoice* addressChoice = nullptr;
    wxChoice* familyChoice = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;

    const std::string settingsFile_;

private:
    // Declared before the processes because Tty needs the folder while they are constructed.
    // Members are destroyed in reverse order, so the folder outlives the process objects.
    zktest::TempFolder ports_{"zktest-ports"};
    zktest::SpawnedProcess pair1_;
    zktest::SpawnedProcess pair2_;
    std::unique_ptr<zktest::SpawnedProcess> holder_;
};

std::string ShotPath(const char* name)
{
    // Without ZK_SCREENSHOT_DIR the pictures go to HOME, beside the settings file.
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

// The plain serial path from a fresh start: with no current port and no stored values, nothing is
// selected until the click.
TEST_F(SelectComPortDialogTest, TheProbeListsPresentPortsByNumberAndComThreeIsChosen)
{
    auto dialog = MakeDialog();
    wxString portString;
    const int answer = ShowModalAndRun(*dialog, [&] {
        WaitForProbe(*dialog);
        EXPECT_EQ(ListedPorts(), (std::vector<wxString>{"COM3", "COM12", "COM20"})) << "COM7 is held elsewhere";
        EXPECT_FALSE(dialog->FindWindowByName(SelectComPortDialog::kEmptyNoteName, dialog.get())->IsShown());
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_FALSE(familyChoice->IsShown());
        EXPECT_TRUE(interfaceChoice->IsShown());
        EXPECT_FALSE(ipField->IsShown());
        EXPECT_FALSE(addressChoice->IsShown());
        auto* bluetooth = Find<wxCheckBox>(*dialog, SelectComPortDialog::kBluetoothId);
        ASSERT_NE(bluetooth->GetToolTip(), nullptr);
        EXPECT_EQ(bluetooth->GetToolTip()->GetTip(), "Connect via bluetooth");
        EXPECT_FALSE(bluetooth->IsShown());

        ASSERT_TRUE(ClickPort("COM3"));
        ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
        // The string is worked out from the current state, so it can be read while the dialog is
        // still open.
        EXPECT_EQ(dialog->GetPortString(), "serial.ziv:COM3");
        zktest::Pump(std::chrono::milliseconds(300));
        zktest::TakeScreenshot(ShotPath("select_com_port_com.png"));
        Click(ok);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog->GetPortString(), "serial.ziv:COM3");
    EXPECT_EQ(ReadBack("Type"), "1");
    // The address row is hidden, yet 1 is stored: HandlePortSelection sets that address for a port
    // without a Solvane connection.
    EXPECT_EQ(ReadBack("Address"), "1");
    EXPECT_EQ(ReadBack("Bluetooth"), "0");
    EXPECT_EQ(ReadBack("InterfaceType"), "0");
    EXPECT_EQ(ReadBack("IPAddress"), "");
}

// Every port missing or held by another program: the empty list says why,
// once the probe is through, and names where ports are mapped.
TEST_F(SelectComPortDialogTest, WithNoFreePortTheEmptyListSaysWhy)
{
    PortChooserServices services = Services();
    // No port counts as present, whatever is mapped, so the probe runs through all its numbers and
    // leaves the list empty.
    services.isSerialPortPresent = [](uint16_t) { return false; };
    auto dialog = MakeDialog(wxString(), false, 0, services);
    auto* note = dynamic_cast<wxStaticText*>(dialog->FindWindowByName(SelectComPortDialog::kEmptyNoteName, dialog.get()));
    ASSERT_NE(note, nullptr);
    ShowModalAndRun(*dialog, [&] {
        WaitForProbe(*dialog);
        EXPECT_TRUE(ListedPorts().empty());
        // The note appears only with the last slice, when UpdateEmptyNote finds the probe finished
        // and the list empty.
        ASSERT_TRUE(PumpUntil([&] { return note->IsShownOnScreen(); }));
        wxString text = note->GetLabel();
        // Wrap breaks the label with newlines at places that depend on the font, so they are
        // turned back into spaces before the text is compared.
        text.Replace("\n", " ");
        EXPECT_TRUE(text.StartsWith("No free serial port: none is present or mapped in [Ports] ")) << text;
        EXPECT_TRUE(text.Contains("or another program holds each one.")) << text;
        EXPECT_LE(note->GetBestSize().GetWidth(), dialog->GetClientSize().GetWidth()) << "shown whole";
        zktest::Pump(std::chrono::milliseconds(300));
        zktest::TakeScreenshot(ShotPath("select_com_port_no_free_port.png"));
        Click(cancel);
    });
}

TEST_F(SelectComPortDialogTest, TcpNeedsNoPortAndIsRememberedWithItsAddress)
{
    auto dialog = MakeDialog();
    const int answer = ShowModalAndRun(*dialog, [&] {
        // Entry 1 is TCP. The probe need not be awaited, since TCP can be completed without a
        // port.
        Choose(interfaceChoice, 1);
        EXPECT_TRUE(ipField->IsShown());
        EXPECT_FALSE(portList->IsEnabled());
        EXPECT_FALSE(ok->IsEnabled());
        ASSERT_TRUE(zktest::Type(ipField, "192.168.0.10"));
        EXPECT_EQ(ipField->GetValue(), "192.168.0.10");
        ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
        zktest::Pump(std::chrono::milliseconds(300));
        zktest::TakeScreenshot(ShotPath("select_com_port_tcp.png"));
        Click(ok);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog->GetPortString(), "tcp.ziv:?192.168.0.10");
    EXPECT_EQ(ReadBack("InterfaceType"), "1");
    EXPECT_EQ(ReadBack("IPAddress"), "192.168.0.10");
    // With no port selected, kDravik leaves addressText_ empty, so OnOk finds no number to write.
    EXPECT_EQ(ReadBack("Address"), "<none>") << "no port, no bus address";

    // The control pointers now belong to this second dialog. It is not shown: the constructor
    // alone restores the interface and the address and enables OK.
    auto again = MakeDialog();
    EXPECT_EQ(interfaceChoice->GetSelection(), 1);
    EXPECT_EQ(ipField->GetValue(), "192.168.0.10");
    EXPECT_TRUE(ok->IsEnabled());
}

TEST_F(SelectComPortDialogTest, OnlyAUsableAddressEnablesOk)
{
    auto dialog = MakeDialog();
    Choose(interfaceChoice, 1);
    struct Case {
        const char* text;
        bool enabled;
    } const cases[] = {
        {"300.1.1.1", false}, {"1.2.3", false}, {"1.2.3.4.5", false}, {"10.0.0.255", true}, {"", false},
    };
    // SetValue sends a text event, unlike ChangeValue, so OK is judged anew for each case without
    // showing the dialog. The empty text follows a usable address, so OK is also seen to switch
    // off again.
    for (const Case& c : cases) {
        ipField->SetValue(c.text);
        EXPECT_EQ(ok->IsEnabled(), c.enabled) << c.text;
    }
}

TEST_F(SelectComPortDialogTest, OnlyDigitsAndPointsCanBeTypedAndAtMostFifteen)
{
    auto dialog = MakeDialog();
    // The validator filters key events, which SetValue would bypass, so the keys have to be typed
    // into a dialog that is shown.
    ShowModalAndRun(*dialog, [&] {
        Choose(interfaceChoice, 1);
        ASSERT_TRUE(zktest::Type(ipField, "1a9.Z2-.x"));
        EXPECT_EQ(ipField->GetValue(), "19.2.");
        ipField->Clear();
        // Sixteen digits are typed and the last one must be dropped.
        ASSERT_TRUE(zktest::Type(ipField, "1234567890123456"));
        EXPECT_EQ(ipField->GetValue(), "123456789012345");
        dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(SelectComPortDialogTest, AnAddressLeftInTheFieldStaysAsExtraTextOnCom)
{
    auto dialog = MakeDialog();
    const int answer = ShowModalAndRun(*dialog, [&] {
        // COM12 can be clicked only after the probe has reached it and listed it.
        WaitForProbe(*dialog);
        Choose(interfaceChoice, 1);
        ipField->SetValue("192.168.0.10");
        // Going back to COM hides the field without clearing it, and CurrentChoice reads it
        // regardless. That is how the address ends up behind the question mark.
        Choose(interfaceChoice, 0);
        EXPECT_FALSE(ipField->IsShown());
        EXPECT_TRUE(portList->IsEnabled());
        ASSERT_TRUE(ClickPort("COM12"));
        ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
        Click(ok);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog->GetPortString(), "serial.ziv:COM12?192.168.0.10");
}

TEST_F(SelectComPortDialogTest, CancelAnswersWithAnEmptyNameAndStoresNothing)
{
    {
        // The block ends this config before the installed one is replaced, so the file has one
        // writer at a time.
        wxFileConfig settings("test", "", settingsFile_, "", wxCONFIG_USE_LOCAL_FILE);
        settings.Write("/LastRun/Wnd/SelectComPortDialog/IPAddress", "10.1.1.1");
        settings.Flush();
    }
    // The installed config read the file before the address was added and does not know it. The
    // new one is built first and reads the file again, then the old one is deleted.
    delete wxConfigBase::Set(new wxFileConfig("test", "", settingsFile_, "", wxCONFIG_USE_LOCAL_FILE));
    // A copy taken before the dialog opens, for the byte comparison at the end.
    const std::string before = settingsFile_ + ".before";
    ASSERT_TRUE(fs::copy_file(settingsFile_, before));

    // ChooseDevicePort makes its own dialog: the test finds it by name once
    // it shows, and a timer ends it should the click go astray.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (auto* shown = dynamic_cast<wxDialog*>(wxWindow::FindWindowByName("SelectComPortDialog")))
            shown->EndModal(wxID_ABORT);
    });
    guard.StartOnce(20000);
    // ChooseDevicePort blocks until its dialog ends, so the steps are queued beforehand and run
    // inside the dialog's event loop.
    wxTheApp->CallAfter([this] {
        auto* shown = dynamic_cast<SelectComPortDialog*>(wxWindow::FindWindowByName("SelectComPortDialog"));
        ASSERT_NE(shown, nullptr);
        portList = Find<wxListBox>(*shown, SelectComPortDialog::kPortListId);
        // The port string passed in names COM3, which RunFirstIdle lists and selects. The
        // selection therefore shows that the first idle step has run.
        ASSERT_TRUE(PumpUntil([&] { return portList->GetSelection() != wxNOT_FOUND; }));
        WaitForProbe(*shown);
        // The choice is complete at this point, so the test proves that Cancel drops even a choice
        // that OK would have stored.
        EXPECT_TRUE(Find<wxButton>(*shown, wxID_OK)->IsEnabled());
        Click(Find<wxButton>(*shown, wxID_CANCEL));
    });
    wxString portString = "serial.ziv:COM3";
    const int answer = ChooseDevicePort(nullptr, "Connect to Device", "Select com port for device:", portString, 0,
                                        wxString(), false, Services());
    guard.Stop();
    EXPECT_EQ(answer, wxID_CANCEL);
    // The number is checked as well as the name: kDialogCancelled has the same value, so callers
    // that compare with either one agree.
    EXPECT_EQ(answer, 5101);
    const DevicePort chosen(portString.ToStdWstring());
    EXPECT_TRUE(chosen.GetName().empty()) << portString;
    EXPECT_EQ(chosen.GetExtra(), L"10.1.1.1") << "the remembered address is still in the field";
    // cmp returns 0 only when both files hold the same bytes, so this would also reveal a change
    // to an unrelated key.
    EXPECT_EQ(std::system(("cmp -s '" + settingsFile_ + "' '" + before + "'").c_str()), 0);
}

TEST_F(SelectComPortDialogTest, WithTcpExcludedOnlyComIsOffered)
{
    // The second argument is tcpExcluded.
    auto dialog = MakeDialog(wxString(), true);
    ASSERT_EQ(interfaceChoice->GetCount(), 1u);
    EXPECT_EQ(interfaceChoice->GetString(0), "COM");
}

// Selects present ports while no library copy is left, and expects OK to stay disabled and a
// double click to have no effect.
TEST_F(SelectComPortDialogTest, WithEveryLibraryCopyInUseComNeverCompletes)
{
    std::vector<zk::LibraryHandle> loaded;
    // Loads copies until the pool has no more to give. The two checks that follow make sure that
    // there were some and that none is left.
    while (zk::LibraryHandle library = ZIV::GetZivLibraryCopyPool().LoadNext())
        loaded.push_back(library);
    ASSERT_FALSE(loaded.empty()) << "the library copies are built beside the tests";
    ASSERT_FALSE(ZIV::IsZivLibraryAvailable());

    auto dialog = MakeDialog("serial.ziv:COM3");
    ShowModalAndRun(*dialog, [&] {
        ASSERT_TRUE(PumpUntil([&] { return portList->GetSelection() != wxNOT_FOUND; }));
        // The port is listed and selected, so a missing port cannot be what keeps OK disabled.
        EXPECT_EQ(portList->GetStringSelection(), "COM3");
        WaitForProbe(*dialog);
        EXPECT_FALSE(ok->IsEnabled());
        ASSERT_TRUE(ClickPort("COM20"));
        zktest::Pump(std::chrono::milliseconds(100));
        EXPECT_FALSE(ok->IsEnabled());
        // A double click on a port asks for OK too; it must not end the dialog.
        wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, SelectComPortDialog::kPortListId);
        doubleClick.SetEventObject(portList);
        // Sent straight to the handler, because a disabled OK button does not stop the list's
        // double click from reaching OnOk.
        portList->GetEventHandler()->ProcessEvent(doubleClick);
        EXPECT_TRUE(dialog->IsModal());
        Click(cancel);
    });
    // The pool is shared by the whole process, so the copies go back or later tests would find
    // none available.
    for (zk::LibraryHandle library : loaded)
        EXPECT_TRUE(ZIV::GetZivLibraryCopyPool().Free(library));
}

// A port of a Solvane connection switches to its family and offers the free
// bus addresses; the address remembered from the last choice comes back.
TEST_F(SelectComPortDialogTest, ASolvanePortOffersItsFreeAddressesAndTheLastOne)
{
    // Goes into the installed config, which the dialog reads through, so no flush is needed.
    wxConfigBase::Get()->Write("/LastRun/Wnd/SelectComPortDialog/Address", 7);
    PortChooserServices services = Services();
    services.isDriveSupportAvailable = [] { return true; };
    // COM5 is not mapped in the settings file. It is listed only because ports of Solvane
    // connections are added without a presence check.
    services.getSolvanePortsInUse = [] { return std::vector<std::wstring>{L"COM5"}; };
    // Addresses 1 and 2 are taken on COM5 alone, so the dialog has to ask with the right port
    // name.
    services.getSolvaneAddressesInUse = [](const std::wstring& port) {
        return port == L"COM5" ? std::vector<uint32_t>{1, 2} : std::vector<uint32_t>{};
    };
    auto dialog = MakeDialog("serial.ziv:COM5", false, 0, std::move(services));
    const int answer = ShowModalAndRun(*dialog, [&] {
        ASSERT_TRUE(PumpUntil([&] { return portList->GetSelection() != wxNOT_FOUND; }));
        EXPECT_EQ(portList->GetStringSelection(), "COM5");
        // No family is stored, so the dialog starts with kDravik; selecting COM5 is what switches
        // it.
        EXPECT_EQ(familyChoice->GetSelection(), 2);
        EXPECT_TRUE(addressChoice->IsShown());
        // The two taken addresses leave 61 entries that begin with 3. Entry 2, chosen below, is
        // therefore address 5.
        EXPECT_EQ(addressChoice->GetCount(), 61u);
        EXPECT_EQ(addressChoice->GetString(0), "3");
        EXPECT_EQ(addressChoice->GetStringSelection(), "7");
        ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
        Choose(addressChoice, 2);
        EXPECT_EQ(dialog->GetPortString(), "serial.drivesupport:COM5[5]");
        zktest::Pump(std::chrono::milliseconds(300));
        zktest::TakeScreenshot(ShotPath("select_com_port_solvane.png"));
        Click(ok);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(ReadBack("Type"), "2");
    EXPECT_EQ(ReadBack("Address"), "5");
}

// Drives connected on COM3 take their addresses out of the Solvane choice
// until their connections close.
TEST_F(SelectComPortDialogTest, ConnectedSolvaneDrivesTakeTheirAddressesUntilTheyClose)
{
    // The connections work on a scripted wrapper and an empty port table, so no drive or driver is
    // needed.
    Solvane::ConnectionServices scripted;
    scripted.makeWrapper = [] { return std::make_shared<zktest::ScriptedDriveSupport>(); };
    scripted.readPortEntries = [] { return zk::SerialPortEntries{}; };
    auto first = std::make_unique<Solvane::Connection>(scripted);
    auto second = std::make_unique<Solvane::Connection>(scripted);
    ASSERT_EQ(first->ConnectTo(DevicePort(L"serial.drivesupport:COM3[1]")), 0);
    ASSERT_EQ(second->ConnectTo(DevicePort(L"serial.drivesupport:COM3[2]")), 0);

    // Opens a dialog, copies the addresses it offers and cancels. Nothing is stored, so the second
    // call starts under the same conditions as the first. The service that reports used addresses
    // is left as it is, because the real connections are what is tested.
    const auto offered = [this](const char* shot) {
        PortChooserServices services = Services();
        services.isDriveSupportAvailable = [] { return true; };
        auto dialog = MakeDialog("serial.drivesupport:COM3", false, static_cast<int>(PortFamily::kSolvane),
                                 std::move(services));
        std::vector<wxString> addresses;
        ShowModalAndRun(*dialog, [&] {
            ASSERT_TRUE(PumpUntil([&] { return portList->GetSelection() != wxNOT_FOUND; }));
            EXPECT_EQ(portList->GetStringSelection(), "COM3");
            for (unsigned i = 0; i < addressChoice->GetCount(); ++i)
                addresses.push_back(addressChoice->GetString(i));
            zktest::Pump(std::chrono::milliseconds(300));
            zktest::TakeScreenshot(ShotPath(shot));
            Click(cancel);
        });
        return addresses;
    };
    const std::vector<wxString> whileConnected = offered("select_com_port_solvane_in_use.png");
    // Must hold before front is called, which has no defined result on an empty vector.
    ASSERT_FALSE(whileConnected.empty());
    EXPECT_EQ(whileConnected.front(), "3");
    EXPECT_EQ(whileConnected.size(), static_cast<size_t>(kHighestBusAddress - 2));

    // One connection is destroyed and the other only closed, since both ways must give the address
    // back.
    first.reset();
    second->Close();
    const std::vector<wxString> afterwards = offered("select_com_port_solvane_free.png");
    // An assertion, so that the two lines below do not index into a list that is too short.
    ASSERT_EQ(afterwards.size(), static_cast<size_t>(kHighestBusAddress));
    EXPECT_EQ(afterwards[0], "1");
    EXPECT_EQ(afterwards[1], "2");
}

// Switches the family row on: UpdateControls shows it only when IsSerialAutoEnabled answers true.
class SerialAutoAppServices : public zktest::RecordingAppServices {
public:
    bool IsSerialAutoEnabled() const override { return true; }
};

// With the automatic kind switched on, the family row shows; each family
// shows its own rows, and leaving the first family lists the Solvane ports
// and goes back to COM.
TEST_F(SelectComPortDialogTest, EachFamilyShowsItsOwnRows)
{
    // Declared before the installation, so it is destroyed after it and stays valid for as long as
    // it is installed.
    SerialAutoAppServices appServices;
    const zk::AppServicesInstallation installed(appServices);
    PortChooserServices services = Services();
    services.isDriveSupportAvailable = [] { return true; };
    services.getSolvanePortsInUse = [] { return std::vector<std::wstring>{L"COM5"}; };
    services.getSolvaneAddressesInUse = [](const std::wstring&) { return std::vector<uint32_t>{}; };

    // A fixed family is still shown, but the user cannot change it.
    auto fixed = MakeDialog(wxString(), false, 1, services);
    EXPECT_TRUE(familyChoice->IsShown());
    EXPECT_FALSE(familyChoice->IsEnabled());

    // From here on the control pointers belong to this dialog and no longer to the fixed one.
    auto dialog = MakeDialog(wxString(), false, 0, services);
    ASSERT_EQ(familyChoice->GetCount(), 3u);
    EXPECT_EQ(familyChoice->GetString(0), "Auto");
    EXPECT_TRUE(familyChoice->IsShown());
    EXPECT_TRUE(familyChoice->IsEnabled());
    EXPECT_EQ(familyChoice->GetSelection(), 1);
    // TCP is chosen first, so that the change of family has something to set back to COM.
    Choose(interfaceChoice, 1);

    Choose(familyChoice, 2);
    EXPECT_EQ(interfaceChoice->GetSelection(), 0);
    // No event loop runs here, so neither the first idle step nor the probe has listed a port.
    // COM5 comes from OnFamilyChanged, which adds the ports of Solvane connections.
    EXPECT_EQ(ListedPorts(), (std::vector<wxString>{"COM5"}));
    EXPECT_FALSE(interfaceChoice->IsShown());
    EXPECT_TRUE(addressChoice->IsShown());
    // Nothing is remembered and no address is in use, so FillAddressChoice starts at 1.
    EXPECT_EQ(addressChoice->GetStringSelection(), "1");

    Choose(familyChoice, 0);
    EXPECT_FALSE(interfaceChoice->IsShown());
    EXPECT_FALSE(addressChoice->IsShown());
    EXPECT_FALSE(ipField->IsShown());
    EXPECT_TRUE(portList->IsEnabled());
    EXPECT_FALSE(ok->IsEnabled()) << "no port yet";

    // Selecting from code sends no event, so the one a click would cause is sent by hand.
    portList->SetSelection(0);
    wxCommandEvent selected(wxEVT_LISTBOX, SelectComPortDialog::kPortListId);
    selected.SetEventObject(portList);
    selected.SetInt(0);
    // Runs HandlePortSelection: COM5 belongs to a Solvane connection, so the family goes from
    // entry 0 to entry 2 and the address row appears.
    portList->GetEventHandler()->ProcessEvent(selected);
    EXPECT_EQ(familyChoice->GetSelection(), 2) << "a Solvane port takes its family";
    EXPECT_TRUE(addressChoice->IsShown());
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_EQ(dialog->GetPortString(), "serial.drivesupport:COM5[1]");
}

// A tool's guard over a file document asks the window chooser: the last
// choice over the tool's window is offered, and OK keeps the new one there.
TEST_F(SelectComPortDialogTest, AToolWindowOffersItsLastPortAndKeepsTheNewChoice)
{
    // The window's name is part of the settings key, so the port written below is found only under
    // this name.
    auto* tool = new wxFrame(nullptr, wxID_ANY, "tool", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                             "FirmwareUpdate");
    tool->Show();
    wxConfigBase::Get()->Write("/LastRun/Wnd/FirmwareUpdate/FilterSelect", "serial.ziv:COM12");
    // The guard works on the document and the document on the shell, so they are declared in this
    // order and destroyed in reverse.
    zktest::RecordingDocumentShell shell;
    zktest::TestDocument fileDocument(shell);
    DocumentOfflineGuard guard(&fileDocument);
    WindowPortChooser chooser;

    wxTimer timeout;
    timeout.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (auto* shown = dynamic_cast<wxDialog*>(wxWindow::FindWindowByName("SelectComPortDialog")))
            shown->EndModal(wxID_ABORT);
    });
    timeout.StartOnce(20000);
    // GetPortString blocks while the dialog is open, so the steps are queued before the call and
    // run in the dialog's event loop.
    wxTheApp->CallAfter([this] {
        auto* shown = dynamic_cast<SelectComPortDialog*>(wxWindow::FindWindowByName("SelectComPortDialog"));
        ASSERT_NE(shown, nullptr);
        portList = Find<wxListBox>(*shown, SelectComPortDialog::kPortListId);
        ok = Find<wxButton>(*shown, wxID_OK);
        ASSERT_TRUE(PumpUntil([&] { return portList->GetSelection() != wxNOT_FOUND; }));
        // COM12 comes from the stored FilterSelect value, not from an argument of the call.
        EXPECT_EQ(portList->GetStringSelection(), "COM12");
        WaitForProbe(*shown);
        ASSERT_TRUE(ClickPort("COM20"));
        ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
        Click(ok);
    });
    const std::wstring chosen =
        guard.GetPortString(chooser, tool, L"Connect to Device", L"Select com port for device:", 1, false);
    timeout.Stop();
    EXPECT_EQ(chosen, L"serial.ziv:COM20");
    // Read from the installed config, so this checks the stored value without asking whether it
    // has reached the file.
    EXPECT_EQ(wxConfigBase::Get()->Read("/LastRun/Wnd/FirmwareUpdate/FilterSelect", ""), "serial.ziv:COM20");
    // A top-level window is ended with Destroy, which lets wxWidgets delete it once its pending
    // events are done.
    tool->Destroy();
}

} // namespace
} // namespace zkx
