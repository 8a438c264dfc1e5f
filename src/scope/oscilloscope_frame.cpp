/*
 * Builds the tool frames around one device data set. The base constructor sets up only the icon
 * and the menu bar; each derived constructor then calls TakeScopeData, creates its control panel
 * on the result and hands it to LayOut, which adds the diagram. Without a document the data set
 * and the panel pointers stay null, so later methods test the pointers first. A document change
 * runs through SetDocument, from the base class and its diagram to the derived frame's panel.
 */
#include "scope/oscilloscope_frame.h"

#include "zkx/widgets/display_fit.h"

#include "shell/inverter_document.h"
#include "scope/oscilloscope_control_panel.h"
#include "scope/oscilloscope_control_panel_online.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_diagram_panel.h"
#include "scope/scope_frame_parts.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/scope/scope_data.h"



namespace {

constexpr uint32_t kDeviceScopeSamples = 393216;
constexpr uint32_t kDeviceScopeChannels = 4;

} // namespace

OscilloscopeFrame::OscilloscopeFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                     const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name)
{
    zkx::SetAppIcon(this);
    SetScopeFrameMenuBar(*this, OscilloscopeMenu::CreateMenu(GetInverterDocument()),
                         zkx::texts::application::TasksOscilloscope.GetText(), [this] {
                             // Tested when the command runs, not when the menu is built: the
                             // diagram is made later, in LayOut, and an empty frame has none.
                             if (diagram_ != nullptr)
                                 diagram_->CopyToClipboard();
                         });
}

OscilloscopeFrame::~OscilloscopeFrame() = default;

// Stores the pointer as well as returning it, because LayOut dereferences data_ for the diagram; a
// derived constructor must get a non-null result here before it calls LayOut.
zkx::ScopeData* OscilloscopeFrame::TakeScopeData()
{
    InverterDocument* document = GetInverterDocument();
    data_ = document != nullptr ? &document->Core().Scopes().GetDeviceScope(kDeviceScopeSamples, kDeviceScopeChannels)
                                : nullptr;
    return data_;
}

void OscilloscopeFrame::LayOut(OscilloscopeControlPanel* controlPanel, double heightFactor)
{
    controlPanel_ = controlPanel;
    diagram_ = new OscilloscopeDiagramPanel(*data_, GetInverterDocument(), this);
    const wxSize fitted = PlaceBesideDiagram(*this, controlPanel, diagram_);
    // Both sides derive from the fitted height: 600 with a factor of 1.25 gives 900 by 750.
    SetSize(static_cast<int>(fitted.y * 1.5), static_cast<int>(fitted.y * heightFactor));
    // Comes after the default size so that a remembered geometry replaces it.
    zkx::RestoreWindowState(this);
    // The settings column makes the fitted height large: a frame taller than
    // the screen would hide its lowest buttons.
    zkx::FitSizeIntoDisplay(this, GetSize());
}

void OscilloscopeFrame::SetDocument(wxDocument* document)
{
    // The base class goes first, so that GetInverterDocument below already answers with the new
    // document.
    InverterDocViewFrame::SetDocument(document);
    if (diagram_ == nullptr)
        return;
    // The diagram leaves the old document's listener lists now, not when
    // the frame is destroyed after the document.
    diagram_->SetDocument(GetInverterDocument());
    if (GetInverterDocument() == nullptr)
        diagram_->SetScopeData(nullptr);
}

void OscilloscopeFrame::SetFocus()
{
    if (controlPanel_ != nullptr)
        controlPanel_->SetFocus();
}

OscilloscopeFrameOnline::OscilloscopeFrameOnline(wxDocument* document, wxView* view, wxWindow* parent,
                                                 const wxString& title, const wxString& name)
    : OscilloscopeFrame(document, view, parent, title, name)
{
    if (zkx::ScopeData* data = TakeScopeData()) {
        panel_ = new OscilloscopeControlPanelOnline(*data, GetInverterDocument(), this);
        LayOut(panel_, 1.25);
        // Sets the first state of the save and export items; during construction this call reaches
        // this class's override.
        UpdateMenus();
    }
}

OscilloscopeFrameOnline::~OscilloscopeFrameOnline()
{
    // Saved in the derived destructor, while the wx window underneath still exists and has its
    // geometry.
    zkx::SaveWindowState(this);
}

void OscilloscopeFrameOnline::SetDocument(wxDocument* document)
{
    OscilloscopeFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}

void OscilloscopeFrameOnline::UpdateMenus()
{
    EnableEndedRecordingCommands(*this, GetScopeData());
}

void OscilloscopeFrameOnline::SaveSettings()
{
    if (panel_ != nullptr)
        panel_->SaveSettings();
}

OscilloscopeFrameOffline::OscilloscopeFrameOffline(wxDocument* document, wxView* view, wxWindow* parent,
                                                   const wxString& title, const wxString& name)
    : OscilloscopeFrame(document, view, parent, title, name)
{
    if (zkx::ScopeData* data = TakeScopeData()) {
        panel_ = new OscilloscopeControlPanelOffline(*data, GetInverterDocument(), this);
        LayOut(panel_, 1.0);
    }
}

OscilloscopeFrameOffline::~OscilloscopeFrameOffline()
{
    zkx::SaveWindowState(this);
}

void OscilloscopeFrameOffline::SetDocument(wxDocument* document)
{
    OscilloscopeFrame::SetDocument(document);
    // Only the loss of the document is passed to the offline panel; a switch to another document
    // stops at the base class.
    if (panel_ != nullptr && GetInverterDocument() == nullptr)
        panel_->LeaveDocument();
}
