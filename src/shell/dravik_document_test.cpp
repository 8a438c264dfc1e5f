/*
 * Checks that a DravikDocument can be made by class name and that it paints the drive state field
 * correctly. The fixture supplies a real text control, and SetDriveState puts states straight into
 * the core's parameters. The colour test then goes from unconnected to connected through the
 * simulator, because the same state is painted differently in each case.
 */
#include "shell/dravik_document.h"

#include "support/gui_driver.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

constexpr zkx::NativeID kDriveState = 0x70058;

class DravikDocumentTest : public ::testing::Test {
protected:
    DravikDocumentTest()
    {
        frame->Show();
        // The cast is unchecked; the first test is the one that asserts the document was made.
        document.reset(static_cast<DravikDocument*>(wxCreateDynamicObject("DravikDocument")));
    }
    ~DravikDocumentTest() override
    {
        // The document goes before the window. The text control needs no deletion of its own,
        // since the frame is its parent and destroys it.
        document.reset();
        frame->Destroy();
    }

    // Creates the parameter if it is missing and stores the state in it, so a state can be set
    // before any drive is connected.
    void SetDriveState(uint32_t state)
    {
        document->DravikCore().GetParameters()->CreateAndSet(kDriveState, L"value", state,
                                                             zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "state", wxPoint(50, 50), wxSize(300, 100));
    wxTextCtrl* field = new wxTextCtrl(frame, wxID_ANY);
    std::unique_ptr<DravikDocument> document;
};

TEST_F(DravikDocumentTest, IsMadeByClassNameAsAnInverterDocumentOverTheDravikCore)
{
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetClassInfo()->GetClassName(), L"DravikDocument");
    EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"InverterDocument");
    EXPECT_TRUE(document->Core().Family().IsDravikFamily());
}

TEST_F(DravikDocumentTest, TheStateFieldIsGreyOnWhiteUntilConnectedThenColouredByState)
{
    dravik::DravikDocumentCore& core = document->DravikCore();
    SetDriveState(4);
    document->ShowDeviceState(field);
    EXPECT_EQ(field->GetValue().ToStdWstring(), core.Device().GetDeviceStateText(4));
    EXPECT_EQ(field->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(field->GetForegroundColour(), wxColour(192, 192, 192));

    ASSERT_TRUE(core.Connection().ConnectTo(L"simulator.ziv:SIM"));
    // The link comes up while events are being processed, so the test pumps until it reports a
    // connection.
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.Link().IsConnected(); }));
    document->ShowDeviceState(field);
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(0, 255, 255));
    EXPECT_EQ(field->GetForegroundColour(), *wxBLACK);
    SetDriveState(5);
    document->ShowDeviceState(field);
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 64, 64));

    // A state no row knows clears the field on white, logged once, never a box.
    // (The tables this test runs without have been reported by now.)
    services.loggedErrors.clear();
    services.messageBoxes.clear();
    SetDriveState(7);
    document->ShowDeviceState(field);
    // Shown a second time to prove that a repeated unknown state adds no second log entry.
    document->ShowDeviceState(field);
    EXPECT_TRUE(field->GetValue().empty());
    EXPECT_EQ(field->GetBackgroundColour(), *wxWHITE);
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    // With a start position of 0, rfind returns 0 only if the entry begins with this code.
    EXPECT_EQ(services.loggedErrors[0].rfind(L"E99998", 0), 0u);
    EXPECT_TRUE(services.messageBoxes.empty());

    core.Connection().Disconnect();
    // A null control must be ignored without a crash.
    document->ShowDeviceState(nullptr);
}

} // namespace
