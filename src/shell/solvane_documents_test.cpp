/*
 * Checks the plain Solvane document without a drive: what it is when made by class name, and how
 * it paints the state field. For the second part a derived document supplies its own core, whose
 * link reports whatever the test last put into a flag. Switching that flag and calling
 * ShowDeviceState again therefore takes the display through both situations without any real
 * connection.
 */
#include "shell/solvane_documents.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <memory>

namespace {

constexpr zkx::NativeID kSolvaneStateId = 0x70058;

// A Solvane core whose link the test switches.
class LinkedCore : public Solvane::SolvaneDocumentCore {
public:
    explicit LinkedCore(zkx::DocumentShell& shell) : SolvaneDocumentCore(shell)
    {
        // Replaces the core's link with one that reads the flag below. The link keeps a reference
        // to this core, so it must not outlive it.
        UseSolvaneLink(std::make_unique<SwitchedLink>(*this));
    }
    bool connected = false;

private:
    class SwitchedLink : public Solvane::SolvaneDriveLink {
    public:
        explicit SwitchedLink(LinkedCore& core) : SolvaneDriveLink(core, DefaultThreadMaker()), core_(core) {}
        // Read afresh on each call, so a change of the flag counts at once.
        bool IsConnected() const override { return core_.connected; }

    private:
        LinkedCore& core_;
    };
};

class SwitchedSolvaneDocument : public SolvaneDocument {
public:
    SwitchedSolvaneDocument()
        : SolvaneDocument([](zkx::DocumentShell& shell) { return std::make_unique<LinkedCore>(shell); })
    {
    }
    // The cast holds because the constructor's factory makes nothing but a LinkedCore.
    LinkedCore& Linked() const { return static_cast<LinkedCore&>(Core()); }
};

TEST(SolvaneDocumentTest, IsMadeByClassNameAsAnInverterDocumentOfTheStandardVariantWithoutThread)
{
    std::unique_ptr<SolvaneDocument> document(static_cast<SolvaneDocument*>(wxCreateDynamicObject("SolvaneDocument")));
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"InverterDocument");
    ASSERT_TRUE(document->Core().Family().IsSolvane());
    EXPECT_TRUE(document->Core().Family().IsSolvaneVariant2());
    EXPECT_FALSE(document->Core().Family().IsSolvaneVariant3());
    EXPECT_TRUE(document->SolvaneCore().GetSolvaneParameters().Kind().IsSolvaneStandardVector());
    EXPECT_FALSE(document->Core().Link().HasComThread());
}

TEST(SolvaneDocumentTest, TheStateFieldShowsTheStateColourWhileConnectedAndGreyOnWhiteWhileNot)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    auto* frame = new wxFrame(nullptr, wxID_ANY, "state", wxPoint(50, 50), wxSize(300, 100));
    auto* field = new wxTextCtrl(frame, 6046, wxEmptyString, wxDefaultPosition, wxSize(200, 30));
    frame->Show();
    SwitchedSolvaneDocument document;
    // Gives the state parameter the value 1, which the connected case below expects to see as
    // green (0, 255, 0).
    document.Core().GetParameters()->CreateAndSet(kSolvaneStateId, L"value", 1u, zk::PropertySetMode::kCreateOrStore,
                                                  nullptr);

    document.Linked().connected = true;
    document.ShowDeviceState(field);
    EXPECT_EQ(field->GetForegroundColour(), *wxBLACK);
    EXPECT_FALSE(field->GetToolTip());
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(0, 255, 0));

    // The same field is used again, so this also shows that the green background and the missing
    // tool tip are replaced.
    document.Linked().connected = false;
    document.ShowDeviceState(field);
    EXPECT_EQ(field->GetForegroundColour(), wxColour(192, 192, 192));
    ASSERT_TRUE(field->GetToolTip());
    EXPECT_EQ(field->GetToolTip()->GetTip(), L"Device disconnected");
    EXPECT_EQ(field->GetBackgroundColour(), *wxWHITE);

    // A null field must be ignored, not followed.
    document.ShowDeviceState(nullptr);
    // Deletes the field along with the frame, its parent.
    frame->Destroy();
}

} // namespace
