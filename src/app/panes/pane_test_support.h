/*
 * Gives pane tests a document without a device and a frame to show a pane in. MakeDocument builds
 * a document around a FakeCore of the chosen family, SetParameter fills its parameters directly,
 * and HostFrame docks the pane and pumps events until it is on screen. A test makes the document
 * and its parameters first, then the pane with the frame as parent, then calls Dock.
 */
#pragma once

// A document of a fake family for pane tests: the family is chosen, the
// parameters are set directly, and a frame hosts the pane under test.

#include "shell/inverter_document.h"
#include "shell/main_panel.h"
#include "drives/named_family_test_support.h"
#include "support/gui_driver.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace panes_test {

enum class Family { kNone, kDravik, kSolvane };

// A document core that serves as its own drive operations, link and family features, so a test has
// a single object to set up and the choice of family is its only setting.
class FakeCore : public zkx::InverterDocumentCore, public zkx::DriveOperations, public zkx::DriveLink, public zkx::FamilyFeatures {
public:
    // InverterDocumentCore is the first base and is therefore built before DriveLink receives a
    // reference to it. Changing the order of the bases would hand over a core that is not yet
    // built.
    FakeCore(zkx::DocumentShell& shell, panes_test::Family family)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
          DriveLink(static_cast<zkx::InverterDocumentCore&>(*this)), family_(family)
    {
        UseDriveOperations(*this);
        UseDriveLink(*this);
        UseFamilyFeatures(*this);
    }
    const zkx::DriveFamily& Family() const override
    {
        // At most one of the two flags is true; kNone passes false for both.
        return zktest::FamilyNamed(family_ == panes_test::Family::kDravik, family_ == panes_test::Family::kSolvane);
    }

private:
    // Written with its namespace, because inside this class the plain name Family means the
    // method.
    panes_test::Family family_;
};

inline std::unique_ptr<InverterDocument> MakeDocument(Family family = Family::kDravik,
                                                      const std::wstring& port = std::wstring())
{
    auto document = std::make_unique<InverterDocument>(
        [family](zkx::DocumentShell& shell) { return std::make_unique<FakeCore>(shell, family); });
    // An empty port leaves the connection as the document made it.
    if (!port.empty())
        document->Core().Connection().SetDevicePort(zkx::DevicePort(port));
    return document;
}

inline void SetParameter(InverterDocument& document, zkx::NativeID id, const std::wstring& label, double value,
                         int32_t precision, const std::wstring& unit)
{
    zkx::InverterParameterObjectVector& vector = *document.Core().GetParameters();
    constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;
    vector.CreateAndSet(id, L"label", zk::VariantValue(label), kStore, nullptr);
    vector.CreateAndSet(id, L"value", zk::VariantValue(value), kStore, nullptr);
    vector.CreateAndSet(id, L"prec", zk::VariantValue(precision), kStore, nullptr);
    vector.CreateAndSet(id, L"unit", zk::VariantValue(unit), kStore, nullptr);
}

// The labels of the window's static texts, in child order.
inline std::vector<wxString> Texts(const wxWindow* pane)
{
    // Looks at direct children only; a static text inside a nested window is not found.
    std::vector<wxString> texts;
    for (const wxWindow* child : pane->GetChildren())
        if (const auto* text = wxDynamicCast(child, wxStaticText))
            texts.push_back(text->GetLabel());
    return texts;
}

// A shown frame whose only child fills its client area.
class HostFrame {
public:
    explicit HostFrame(const wxSize& clientSize = wxSize(600, 500))
        : frame_(new wxFrame(nullptr, wxID_ANY, "panes", wxPoint(0, 0), wxDefaultSize))
    {
        // Sets the client area and not the outer size, so borders and title bar take nothing from
        // the size a test asks for.
        frame_->SetClientSize(clientSize);
    }
    // Takes the docked windows along as children. A pane must not be used after its HostFrame is
    // gone.
    ~HostFrame() { frame_->Destroy(); }
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    wxFrame* Get() const { return frame_; }

    // Docks the pane's host window as the frame's content and shows all,
    // as the main window does.
    void Dock(MainPanel* pane)
    {
        // Either the pane itself or the scrolled window around it, so both are shown below.
        wxWindow* window = pane->GetHostWindow();
        pane->Show();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(window, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        window->Show();
        frame_->Show();
        frame_->Layout();
        window->Layout();
        zktest::PumpUntil([&] { return window->IsShownOnScreen(); });
        // Extra time for painting once the window counts as shown, since tests read its pixels
        // from the screen.
        zktest::Pump(std::chrono::milliseconds(200));
    }

private:
    wxFrame* frame_;
};

} // namespace panes_test
