/*
 * Lays out the pane once, in the constructor, and then follows the document's notices, which all
 * arrive in OnDocumentNotification with their id as the event's integer. The lookup grid is made
 * only during construction, and only when the document has its data by then, so later code tests
 * its pointers before use. Which drive types show that grid, and with how many rows, is asked of
 * parameter_pane each time. The child windows belong to the pane as their wxWidgets parent and are
 * held as plain pointers.
 */
#include "parameters/parameter_main_panel.h"

#include "documents/program_folders.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "feature_base/pictures/picture_files.h"
#include "parameters/model/parameter_pane_rules.h"
#include "parameters/parameter_grid.h"
#include "parameters/parameter_menu.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zkx/widgets/popup_menu.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ParameterMainPanel, MainPanelWithGradient);

namespace {

namespace notices = zkx::document_notification;

constexpr int kPaneBorder = 40;
constexpr int kGridBorder = 10;
constexpr int kPictureGap = 15;
constexpr int kLookupColumnChars = 16;

// The -1 is the fallback for a document that holds no drive type.
int32_t DriveTypeOf(const InverterDocument& document)
{
    return document.Core().Values().GetLong(zkx::kDriveTypeId, L"value", -1);
}

} // namespace

ParameterMainPanel::ParameterMainPanel(int32_t filterGroup, InverterDocument* document, wxWindow* parent,
                                       const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : MainPanelWithGradient(document, parent, wxID_ANY, 0, pos, size, style, name),
      menu_(std::make_unique<ParameterMenu>(this, document)), filterGroup_(filterGroup)
{
    Bind(wxEVT_BUTTON, &ParameterMainPanel::OnCommissioning, this, kCommissioningId);
    Bind(wxEVT_CONTEXT_MENU, &ParameterMainPanel::OnContextMenu, this);
    Bind(wxEVT_COMMAND_ENTER, &ParameterMainPanel::OnDocumentNotification, this, kListenerEventId);
    CreateContents();
    // The four notices share one event id, so one binding serves them all. Without a document
    // there is nothing to listen to, and the pane stays as it was built.
    if (document) {
        for (const zkx::NativeID id : {notices::kCompareValuesOrDataSet, notices::kNamesOrParameterSet,
                                       zkx::kDriveTypeId, drives::kLutHeaderId})
            document->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kListenerEventId, id);
    }
}

ParameterMainPanel::~ParameterMainPanel()
{
    // Its bindings leave the main window before the pane does.
    menu_.reset();
}

// A default-constructed pane has no grid yet and names no target.
zkx::ReplyToken ParameterMainPanel::GetDriveTypeFlagsTarget() const
{
    return grid_ ? grid_->GetReplyToken() : zkx::kNoReplyTarget;
}

// The same fault is logged once, not each time a pane opens. A file that is absent stays silent
// unless reportMissing is set, while an unreadable one is logged either way.
wxBitmap ParameterMainPanel::LoadImage(const wxString& fileName, bool reportMissing) const
{
    const std::wstring path = GetResourcePath(fileName).ToStdWstring();
    const PictureFile& picture = LoadPictureFile(path);
    if (picture.status_ == PictureStatus::kInvalid)
        LogPictureFaultOnce(zkx::texts::application::E1102, fileName.ToStdWstring(), GetName().ToStdWstring(), path);
    else if (picture.status_ == PictureStatus::kMissing && reportMissing)
        LogPictureFaultOnce(zkx::texts::application::E1101, fileName.ToStdWstring(), GetName().ToStdWstring(), path);
    return picture.bitmap_;
}

void ParameterMainPanel::CreateContents()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    // A group without a picture is normal, so its absence is not reported and the title moves to
    // the left edge.
    const wxBitmap picture = LoadImage(wxString::Format("group%d.png", filterGroup_), false);
    if (picture.IsOk())
        header->Add(new zkx::TransparentStaticBitmap(this, picture), 0, wxEXPAND | wxRIGHT, kPictureGap);
    title_ = CreateTitleLabel(this, wxString());
    ShowTitle();
    header->Add(title_, 0, wxEXPAND);
    header->AddStretchSpacer();
    const bool commissioning = filterGroup_ == parameter_pane::kCommissioningGroup;
    // The button needs all three: a document, the commissioning group and a device port. A
    // document opened from a file alone has no port and so no button.
    if (document_ && commissioning && document_->Core().Connection().HasDevicePort()) {
        auto* button = new wxButton(this, kCommissioningId, zkx::texts::application::DeviceComm.GetText(),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        header->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    }

    mainSizer->AddSpacer(kPaneBorder);
    mainSizer->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT, kPaneBorder);
    // Leaves a gap of one letter in the title's own font, which is why the title must exist by
    // now.
    const wxSize letter = title_->GetTextExtent("M");
    mainSizer->Add(letter.x, letter.y);
    grid_ = new ParameterGrid(this, "panel");
    grid_->ShowValues(document_, filterGroup_);
    auto* gridSizer = new wxBoxSizer(wxHORIZONTAL);
    gridSizer->Add(grid_, 1, wxEXPAND | wxALL, kGridBorder);
    mainSizer->Add(gridSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, kPaneBorder);
    if (document_ && commissioning && document_->Core().Values().HasLutData())
        CreateLookupGrid(mainSizer);
    mainSizer->AddSpacer(kPaneBorder);
    SetSizer(mainSizer);
    Layout();
}

void ParameterMainPanel::CreateLookupGrid(wxSizer* mainSizer)
{
    const int32_t driveType = DriveTypeOf(*document_);
    // The drive type alone is not enough at construction: the RMS parameter must exist too, or the
    // grid starts with two rows.
    const bool third = parameter_pane::HasThirdLookupRow(driveType) && document_->Core().Values().HasParameter(zkx::kLutRmsId);
    lookupSizer_ = new wxBoxSizer(wxVERTICAL);
    lookupGrid_ = new wxGrid(this, kLookupGridId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    lookupGrid_->CreateGrid(third ? 3 : 2, 1);
    lookupGrid_->SetColLabelSize(0);
    WriteLookupCells();
    // Autosizing measures the labels present, so WriteLookupCells has to come first.
    lookupGrid_->SetRowLabelSize(wxGRID_AUTOSIZE);
    lookupGrid_->SetColSize(0, lookupGrid_->GetTextExtent(wxString('M', kLookupColumnChars)).x);
    lookupGrid_->EnableEditing(false);
    lookupGrid_->DisableDragRowSize();
    lookupGrid_->DisableDragColSize();
    lookupSizer_->Add(lookupGrid_, 1, wxEXPAND | wxALL, kGridBorder);
    mainSizer->Add(lookupSizer_, 0, wxEXPAND | wxLEFT | wxRIGHT, kPaneBorder);
    // For other drive types the grid is hidden rather than left out, so that a later change of the
    // drive type can show it.
    mainSizer->Show(lookupSizer_, parameter_pane::ShowsLookupTable(driveType));
}

// Takes the number of rows from the grid, so the list asked for matches what the grid can hold.
// Whoever adds or removes the third row must do so before calling this.
void ParameterMainPanel::WriteLookupCells()
{
    const bool third = lookupGrid_->GetNumberRows() > 2;
    const std::vector<parameter_pane::LookupRow> rows = parameter_pane::LookupRows(document_->Core(), third);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        lookupGrid_->SetRowLabelValue(row, rows[i].label);
        lookupGrid_->SetCellValue(row, 0, rows[i].value);
    }
}

bool ParameterMainPanel::IsLookupGridShown() const
{
    return lookupSizer_ && GetSizer() && GetSizer()->IsShown(lookupSizer_);
}

void ParameterMainPanel::ShowTitle()
{
    if (document_ && title_)
        title_->SetLabel(document_->Core().Ids().GetFilterGroupName(filterGroup_));
}

void ParameterMainPanel::OnCommissioning(wxCommandEvent&)
{
    if (!document_)
        return;
    WindowRequest request;
    request.document = document_;
    request.parent = this;
    CurrentWindowMakers().RunDialog(WindowKey::SelfCommissioning, request);
}

void ParameterMainPanel::OnContextMenu(wxContextMenuEvent&)
{
    // The popup belongs to the top-level window and not to the pane, because menu_ has its
    // bindings there.
    zkx::PopupMenu menu(wxGetTopLevelParent(this));
    ParameterMenu::CreateMenu(document_, &menu);
    menu.Popup();
}

void ParameterMainPanel::OnDocumentNotification(wxCommandEvent& event)
{
    if (!document_ || !grid_)
        return;
    const auto id = static_cast<zkx::NativeID>(event.GetInt());
    if (id == notices::kCompareValuesOrDataSet) {
        // The group may have lost its parameters, and then another filter comes back, such as -1
        // for all parameters. Title and grid must both follow the new value.
        filterGroup_ = parameter_pane::KeptFilterGroup(document_->Core(), filterGroup_);
        ShowTitle();
        grid_->ShowValues(document_, filterGroup_);
    } else if (id == notices::kNamesOrParameterSet) {
        ShowTitle();
    } else if (id == zkx::kDriveTypeId && lookupSizer_ && lookupGrid_) {
        const int32_t driveType = DriveTypeOf(*document_);
        GetSizer()->Show(lookupSizer_, parameter_pane::ShowsLookupTable(driveType));
        // The construction alone asks whether the RMS value exists.
        if (parameter_pane::HasThirdLookupRow(driveType))
            AddThirdLookupRow();
        else if (lookupGrid_->GetNumberRows() > 2)
            lookupGrid_->DeleteRows(2, lookupGrid_->GetNumberRows() - 2);
        // Showing, hiding or resizing the lookup grid changes the space left for the parameter
        // grid.
        Layout();
    } else if (id == drives::kLutHeaderId && lookupGrid_) {
        lookupGrid_->BeginBatch();
        WriteLookupCells();
        lookupGrid_->EndBatch();
    }
}

// Does nothing unless there are exactly two rows, so a change from one three-row drive type to
// another does not append a fourth. With the third row asked for, the RMS row is the last of the
// list, and only that one is written.
void ParameterMainPanel::AddThirdLookupRow()
{
    if (lookupGrid_->GetNumberRows() != 2)
        return;
    lookupGrid_->AppendRows(1);
    const parameter_pane::LookupRow row = parameter_pane::LookupRows(document_->Core(), true).back();
    lookupGrid_->SetRowLabelValue(2, row.label);
    lookupGrid_->SetCellValue(2, 0, row.value);
}
