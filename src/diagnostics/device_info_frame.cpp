/*
 * Shows a drive's identification, operating data and, where available, version values in a
 * fixed-size window. The constructor builds everything once: CreatePanel gathers facts from the
 * document, ListDeviceInfoIds turns them into id lists, and MakeGrid and AddItem create a control
 * for each id the document can supply. The controls are collected in items_, which SetDocument
 * uses to rebind them and the context menu uses to find the one under the pointer.
 */
#include "diagnostics/device_info_frame.h"

#include "diagnostics/model/device_info_ids.h"
#include "diagnostics/model/service_dialog_texts.h"
#include "shell/inverter_document.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_context_menu.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_value_row.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/window_state.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>

wxIMPLEMENT_CLASS(DeviceInfoFrame, DiagnosticsToolFrame);

namespace {

// There is no wxRESIZE_BORDER: the user cannot resize the frame, and its size comes from the
// content.
constexpr long kDeviceInfoStyle = wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCAPTION | wxCLIP_CHILDREN;
constexpr int kGridColumns = 2;
constexpr int kGridRowGap = 5;
constexpr int kGridColumnGap = 10;
constexpr int kLineBorder = 5;

} // namespace

DeviceInfoFrame::DeviceInfoFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                 const wxString& name)
    : DiagnosticsToolFrame(document, view, parent, title, name, kManualsId, kFirstManualId, kDeviceInfoStyle)
{
    CreateFrameStatusBar();
    CreateFrameMenus(new wxMenu, diagnostics::texts::DeviceInfoMenu.GetText());
    // Comes before CreatePanel, whose SetSizeHints fits the frame to its content and so has the
    // last word on the size.
    zkx::RestoreWindowState(this);
    CreatePanel();
    if (InverterDocument* inverterDocument = GetInverterDocument())
        inverterDocument->Core().Drive().RequestValue(diagnostics::kOperatingDataGroupId);
    Bind(wxEVT_CONTEXT_MENU, &DeviceInfoFrame::OnContextMenu, this);
    Bind(wxEVT_MENU, &DeviceInfoFrame::OnAddToSideBar, this, kAddItemToSideBarId);
}

void DeviceInfoFrame::SetDocument(wxDocument* document)
{
    // The base goes first because the loop hands out whatever GetInverterDocument() returns
    // afterwards. The controls are only rebound: the choice of parameters made at construction is
    // not repeated for the new document.
    DiagnosticsToolFrame::SetDocument(document);
    for (ControlItem* item : items_)
        item->SetDocument(GetInverterDocument());
}

void DeviceInfoFrame::CreatePanel()
{
    // Must exist before MakeGrid is called, since AddItem creates the controls as its children.
    inner_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    inner_->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(inner_, 0, wxEXPAND, 0);
    SetSizer(frameSizer);

    diagnostics::DeviceInfoFacts facts;
    facts.vendor = zkx::texts::brand::Vendor.GetText();
    facts.accessLevel = zk::CurrentAppServices().GetAccessLevel();
    // Without a document only the vendor and access level are filled in. With one, an absent
    // module type reads as 0 and an absent MAC address as an empty string.
    if (const InverterDocument* document = GetInverterDocument()) {
        const zkx::InverterDocumentCore& core = document->Core();
        facts.moduleType = core.Values().GetULong(diagnostics::kModuleTypeId, zkx::kValueKey, 0);
        facts.macAddress = core.Values().GetString(diagnostics::kMacAddressId, zkx::kValueKey, std::wstring());
        facts.hasProgramVersion = core.Values().HasParameter(diagnostics::kProgramVersionId);
    }
    const diagnostics::DeviceInfoGrids grids = diagnostics::ListDeviceInfoIds(facts);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeGrid(grids.identification), 0, wxEXPAND | wxALL, 0);
    column->Add(new wxStaticLine(inner_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
                wxEXPAND | wxTOP | wxBOTTOM, kLineBorder);
    column->Add(MakeGrid(grids.operatingData), 0, wxEXPAND | wxALL, 0);
    // The separator belongs to the version section, so both are left out together.
    if (!grids.version.empty()) {
        column->Add(new wxStaticLine(inner_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                     "staticLine"),
                    0, wxEXPAND | wxTOP | wxBOTTOM, kLineBorder);
        column->Add(MakeGrid(grids.version), 0, wxEXPAND | wxALL, 0);
    }
    inner_->SetSizer(column);
    // Needs the panel's own sizer in place; earlier, the frame would be fitted to an empty panel.
    frameSizer->SetSizeHints(this);
    Layout();
}

wxGridSizer* DeviceInfoFrame::MakeGrid(const std::vector<zkx::NativeID>& ids)
{
    // Only the column count is fixed and rows grow as needed: five items make three rows.
    auto* grid = new wxGridSizer(kGridColumns, kGridRowGap, kGridColumnGap);
    for (zkx::NativeID id : ids)
        AddItem(grid, id);
    return grid;
}

void DeviceInfoFrame::AddItem(wxGridSizer* grid, zkx::NativeID id)
{
    InverterDocument* document = GetInverterDocument();
    // Skipped ids leave no empty cell. If the second of three ids is unreadable, the first and
    // third share the top row. The null test must stay first, as the others dereference the
    // document.
    if (document == nullptr || !document->Core().Values().HasParameter(id) || !document->Core().Values().IsReadable(id))
        return;
    document->Core().Drive().RequestValue(id);
    ControlItem* item = CreateControlItemForParameter(id, document, zk::PropertyMap(), inner_, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (item == nullptr)
        return;
    // Done before the item joins the grid, so that the sizer measures the final width. All cells
    // of a wxGridSizer are equally large, so the widest item sets the width for both columns.
    if (auto* row = dynamic_cast<ControlItemValueRow*>(item))
        row->FitValueWidth(diagnostics::WidestDeviceInfoText(id));
    grid->Add(item, 0, wxEXPAND, 0);
    // Non-owning: the panel destroys its children. The position in this list is what menuItem_
    // stores.
    items_.push_back(item);
}

void DeviceInfoFrame::OnContextMenu(wxContextMenuEvent& event)
{
    // The event carries screen coordinates, while the items are placed relative to the panel.
    const int index = FindControlItemAt(items_, inner_->ScreenToClient(event.GetPosition()));
    if (index < 0)
        return;
    // The menu command does not say which item was clicked, so the index is stored before the menu
    // appears for OnAddToSideBar to read.
    menuItem_ = index;
    ShowAddToSideBarMenu(this, *items_[static_cast<size_t>(index)]);
}

void DeviceInfoFrame::OnAddToSideBar(wxCommandEvent&)
{
    // A negative index means no item was picked; it is tested before the cast, which would turn it
    // into a huge unsigned number.
    if (menuItem_ >= 0 && static_cast<size_t>(menuItem_) < items_.size())
        PostItemToSideBar(this, *items_[static_cast<size_t>(menuItem_)]);
}
