/*
 * Builds the internal oscilloscope windows in two stages. The base constructor sets the icon and
 * menu bar; the derived one then fetches the document's data set, creates its settings panel on it
 * and has PlacePanels add the diagram on the same data. That order matters, because panel and
 * diagram both dereference data_. Without a document a frame stays empty, so later methods test
 * their pointers first.
 */
#include "scope/internal_oscilloscope_frames.h"

#include "shell/inverter_document.h"
#include "scope/internal_oscilloscope_control_panel.h"
#include "scope/internal_oscilloscope_control_panel_online.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_diagram_panel.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/display_fit.h"


namespace {

constexpr uint32_t kInternalFrameSamples = 2000;
constexpr uint32_t kInternalFrameChannels = 4;
// Quarters of the fitted height: 4 keeps it, 5 adds a quarter for the online panel, so a fitted
// 800 becomes 1000.
constexpr int kOfflineHeightQuarters = 4;
constexpr int kOnlineHeightQuarters = 5;

} // namespace

wxIMPLEMENT_CLASS(InternalOscilloscopeFrame, InverterDocViewFrame);
wxIMPLEMENT_CLASS(InternalOscilloscopeFrameOffline, InternalOscilloscopeFrame);
wxIMPLEMENT_CLASS(InternalOscilloscopeFrameOnline, InternalOscilloscopeFrame);

InternalOscilloscopeFrame::InternalOscilloscopeFrame(InverterDocument* document, wxView* view, wxWindow* parent,
                                                     const wxString& title, const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name)
{
    zkx::SetAppIcon(this);
    // The menu bar is built before the diagram, which may never come, so the copy command looks at
    // diagram_ when it runs, not now.
    SetScopeFrameMenuBar(*this, InternalOscilloscopeMenu::CreateMenu(document),
                         zkx::texts::application::TasksInternalOscilloscope.GetText(), [this] {
                             if (diagram_ != nullptr)
                                 diagram_->CopyToClipboard();
                         });
}

zkx::ScopeData* InternalOscilloscopeFrame::DocumentScope()
{
    InverterDocument* document = GetInverterDocument();
    if (document == nullptr)
        return nullptr;
    // Online and offline frames ask for the same set, which is how an offline frame opened beside
    // an online one shows its recording.
    data_ = &document->Core().Scopes().GetInternalScope(kInternalFrameSamples, kInternalFrameChannels);
    return data_;
}

void InternalOscilloscopeFrame::PlacePanels(wxWindow* panel, int heightQuarters)
{
    diagram_ = new InternalOscilloscopeDiagramPanel(*data_, GetInverterDocument(), this);
    const wxSize fitted = PlaceBesideDiagram(*this, panel, diagram_);
    // The width follows the unscaled height: a fitted 800 gives 1200 by 800 offline and 1200 by
    // 1000 online. Multiplying before dividing matters in integers, as 5 / 4 alone would be 1.
    SetSize(fitted.y * 3 / 2, fitted.y * heightQuarters / 4);
    // Comes after SetSize so that a stored state replaces the computed size, and before the fit so
    // that a stored size is limited too.
    zkx::RestoreWindowState(this);
    // The settings column makes the fitted height large: a frame taller than
    // the screen would hide its lowest buttons.
    zkx::FitSizeIntoDisplay(this, GetSize());
}

void InternalOscilloscopeFrame::SetDocument(wxDocument* document)
{
    // The base goes first, since the check below reads the document it has just set.
    InverterDocViewFrame::SetDocument(document);
    // The diagram leaves the document with the frame: the frame may outlive it.
    if (GetInverterDocument() == nullptr && diagram_ != nullptr) {
        diagram_->SetScopeData(nullptr);
        diagram_->SetDocument(nullptr);
    }
}

InternalOscilloscopeFrameOffline::InternalOscilloscopeFrameOffline(InverterDocument* document, wxView* view,
                                                                   wxWindow* parent, const wxString& title,
                                                                   const wxString& name)
    : InternalOscilloscopeFrame(document, view, parent, title, name)
{
    if (DocumentScope() == nullptr)
        return;
    panel_ = new InternalOscilloscopeControlPanelOffline(*data_, document, this);
    PlacePanels(panel_, kOfflineHeightQuarters);
}

InternalOscilloscopeFrameOffline::~InternalOscilloscopeFrameOffline()
{
    // Saved in the destructor body, while the window still exists; PlacePanels restores it for the
    // next frame.
    zkx::SaveWindowState(this);
}

void InternalOscilloscopeFrameOffline::SetFocus()
{
    if (panel_ != nullptr)
        panel_->SetFocus();
}

InternalOscilloscopeFrameOnline::InternalOscilloscopeFrameOnline(InverterDocument* document, wxView* view,
                                                                 wxWindow* parent, const wxString& title,
                                                                 const wxString& name)
    : InternalOscilloscopeFrame(document, view, parent, title, name)
{
    if (DocumentScope() == nullptr)
        return;
    panel_ = new InternalOscilloscopeControlPanelOnline(*data_, document, this);
    PlacePanels(panel_, kOnlineHeightQuarters);
    // The base constructor could not do this, as a virtual call there would reach its own empty
    // UpdateMenus. Later document updates repeat it.
    UpdateMenus();
}

InternalOscilloscopeFrameOnline::~InternalOscilloscopeFrameOnline()
{
    zkx::SaveWindowState(this);
}

void InternalOscilloscopeFrameOnline::SetFocus()
{
    if (panel_ != nullptr)
        panel_->SetFocus();
}

void InternalOscilloscopeFrameOnline::SetDocument(wxDocument* document)
{
    // The base lets the diagram go first; the panel then gets the same document, or null.
    InternalOscilloscopeFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}

void InternalOscilloscopeFrameOnline::UpdateMenus()
{
    EnableEndedRecordingCommands(*this, data_);
}

void InternalOscilloscopeFrameOnline::SaveSettings()
{
    if (panel_ != nullptr)
        panel_->SaveSettings();
}
