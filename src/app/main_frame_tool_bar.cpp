/*
 * Builds the frame's tool bar from a model of the document and window, and keeps bar and frame
 * width matched to each other. Create first removes the old bar, adds the items, measures the bar
 * in its forms and then settles the frame's minimum, its width and the form, in that order. Later
 * width changes go through FitToFrameWidth, which picks from the stored widths without measuring
 * again. Destroy saves the check box and gives the frame its own minimum width back.
 */
#include "app/main_frame_tool_bar.h"

#include "app/main_frame.h"
#include "app/model/tool_bar_model.h"
#include "app/panes/document_facts_of.h"
#include "feature_base/pictures/tool_bitmaps.h"
#include "shell/inverter_document.h"
#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/refresh_timer_ctrl.h"
#include "zkx/widgets/tool_widths.h"

#include <wx/checkbox.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

namespace t = zkx::texts::application;
using Kind = app::ToolBarItem::Kind;

constexpr char kAutoWriteKey[] = "CheckboxAutoWriteSelected";
constexpr long kToolBarStyle = wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT;

} // namespace

void MainFrameToolBar::Create()
{
    // Removing the old bar first saves its box, so the read further down sees the latest state,
    // and restores the frame's own minimum before HoldFrameForPictures notes it.
    Destroy();
    InverterDocument* document = frame_.GetInverterDocument();
    const app::ToolBarModel model(MakeDocumentFacts(document), frame_.GetMenus().GetWindowFacts());
    if (!model.IsShown())
        return;
    wxToolBar* toolBar = frame_.CreateToolBar(kToolBarStyle, wxID_ANY, "toolbar");
    const std::filesystem::path programFile =
        toolImageProgramFile_.empty() ? zk::platform::ProgramFile() : toolImageProgramFile_;
    for (const app::ToolBarItem& item : model.GetItems()) {
        switch (item.kind_) {
        case Kind::kTool:
        case Kind::kCheckTool:
            AddToToolBar(panels::ToolTableEntry(item.toolName_), toolBar,
                         item.kind_ == Kind::kCheckTool ? wxITEM_CHECK : wxITEM_NORMAL, programFile);
            break;
        case Kind::kSeparator: toolBar->AddSeparator(); break;
        case Kind::kRefreshTimer: {
            auto* refresh = new zkx::RefreshTimerCtrl(toolBar, item.id_);
            toolBar->AddControl(refresh, wxString());
            refresh->SetMinimumInterval(item.minimumSeconds_);
            break;
        }
        case Kind::kAutoWrite: {
            autoWriteCheckBox_ = new wxCheckBox(toolBar, item.id_, wxString(t::ToolAutowrite.GetText()) + " ",
                                                wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
            toolBar->AddControl(autoWriteCheckBox_, wxString());
            autoWriteCheckBox_->SetToolTip(wxString(t::HelpToolAutowrite.GetText()));
            bool checked = true;
            zkx::ReadWindowBool(&frame_, kAutoWriteKey, checked);
            autoWriteCheckBox_->SetValue(checked);
            if (document)
                document->Core().SetAutoWrite(checked);
            break;
        }
        }
    }
    zkx::FitToolsToTheirLabels(*toolBar);
    // Each form's width, measured once: a change of the frame's width then
    // only picks one.
    for (Form form : kForms) {
        Apply(form);
        formWidths_[static_cast<size_t>(form)] = toolBar->GetBestSize().x;
    }
    // The tool bar spans the client area; the frame's borders come on top.
    const int room = zkx::WorkAreaOf(frame_).width - (frame_.GetSize().x - frame_.GetClientSize().x);
    // The widest form the display could hold goes in first, because WidenToShowToolBar takes the
    // bar's present best size as its goal; FitToFrameWidth then corrects the form to the width the
    // frame really got.
    Apply(FormFitting(room));
    HoldFrameForPictures();
    WidenToShowToolBar();
    FitToFrameWidth();
}

void MainFrameToolBar::HoldFrameForPictures()
{
    frameMinimumWidth_ = frame_.GetMinSize().x;
    const int borders = frame_.GetSize().x - frame_.GetClientSize().x;
    // With borders of 16, pictures of 500 and a work area of 1920 the minimum becomes 516; on a
    // work area of 480 it stops at 480.
    const int pictures = std::min(borders + formWidths_[static_cast<size_t>(Form::kPictures)],
                                  zkx::WorkAreaOf(frame_).width);
    if (pictures <= frameMinimumWidth_)
        return;
    frame_.SetMinSize(wxSize(pictures, frame_.GetMinSize().y));
    if (frame_.GetSize().x < pictures)
        frame_.SetSize(wxSize(pictures, frame_.GetSize().y));
}

void MainFrameToolBar::FitToFrameWidth()
{
    if (!frame_.GetToolBar())
        return;
    if (const Form form = FormFitting(frame_.GetClientSize().x); form != form_)
        Apply(form);
}

// Relies on kForms running from widest to narrowest. With widths 900, 700 and 400, room 750 gives
// kNarrowLabels, and room 300 gives kPictures although that does not fit.
MainFrameToolBar::Form MainFrameToolBar::FormFitting(int room) const
{
    for (Form form : kForms) {
        if (formWidths_[static_cast<size_t>(form)] <= room)
            return form;
    }
    return Form::kPictures;
}

void MainFrameToolBar::Apply(Form form)
{
    wxToolBar* toolBar = frame_.GetToolBar();
    if (form == Form::kLabels)
        zkx::RestoreToolPadding(*toolBar);
    else
        zkx::NarrowToolPadding(*toolBar);
    const long style = toolBar->GetWindowStyleFlag();
    toolBar->SetWindowStyleFlag(form == Form::kPictures ? style & ~wxTB_TEXT : style | wxTB_TEXT);
    // The changed padding and style need a new layout before Create can measure the form.
    toolBar->Realize();
    form_ = form;
}

void MainFrameToolBar::WidenToShowToolBar()
{
    wxToolBar* toolBar = frame_.GetToolBar();
    // A width other than programWidth_ means something else has sized the frame, so it is left
    // alone.
    if (!toolBar || frame_.IsMaximized() || frame_.IsIconized() || frame_.IsFullScreen() ||
        frame_.GetSize().x != programWidth_)
        return;
    const int room = zkx::WorkAreaOf(frame_).width;
    const int width = std::min(frame_.GetSize().x - frame_.GetClientSize().x + toolBar->GetBestSize().x, room);
    if (width <= frame_.GetSize().x)
        return;
    frame_.SetSize(wxSize(width, frame_.GetSize().y));
    zkx::FitWindowIntoDisplay(&frame_, nullptr);
    programWidth_ = width;
}

void MainFrameToolBar::Destroy()
{
    wxToolBar* toolBar = frame_.GetToolBar();
    if (!toolBar)
        return;
    if (autoWriteCheckBox_) {
        // The box is a child of the bar and dies with it, so its value is read and the pointer
        // cleared beforehand.
        zkx::WriteWindowBool(&frame_, kAutoWriteKey, autoWriteCheckBox_->GetValue());
        autoWriteCheckBox_ = nullptr;
    }
    // The frame lets go of the bar before it is destroyed, so GetToolBar cannot return a dead
    // pointer.
    frame_.SetToolBar(nullptr);
    toolBar->Destroy();
    frame_.SetMinSize(wxSize(frameMinimumWidth_, frame_.GetMinSize().y));
}
