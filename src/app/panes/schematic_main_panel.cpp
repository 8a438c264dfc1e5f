/*
 * Shows a schematic: a background picture in a scrolled host window with control items laid over
 * it. Construction makes the host, then the panel inside it, then reads the layout and builds the
 * items; size events of the host lead to Rescale, which gives panel, items and scrollbars one
 * common scale. shownBitmap_ caches the picture at that scale: a change of scale or picture
 * empties it, and the next paint fills it again. items_ holds the items in file order, so an item
 * comes before those laid over it.
 */
#include "app/panes/schematic_main_panel.h"

#include "app/panes/schematic_layout.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/pictures/picture_files.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/language/language_tables.h"
#include "zk/message/message_style.h"
#include "zk/platform/program_file.h"
#include "zk/restext/error_texts.h"
#include "zk/text_encoding/utf8.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>


wxIMPLEMENT_DYNAMIC_CLASS(SchematicMainPanel, MainPanel);

wxBEGIN_EVENT_TABLE(SchematicMainPanel, MainPanel)
    EVT_PAINT(SchematicMainPanel::OnPaint)
    EVT_CONTEXT_MENU(SchematicMainPanel::OnContextMenu)
    EVT_MENU(SchematicMainPanel::kReloadId, SchematicMainPanel::OnReload)
    EVT_MENU(SchematicMainPanel::kToggleGridId, SchematicMainPanel::OnToggleGrid)
    EVT_MENU(SchematicMainPanel::kToggleFixedScaleId, SchematicMainPanel::OnToggleFixedScale)
wxEND_EVENT_TABLE()

SchematicMainPanel::SchematicMainPanel(const std::wstring& layoutFile, InverterDocument* document, wxWindow* parent,
                                       const wxString& name)
    : MainPanel(document, MakeHost(parent), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name),
      layoutFile_(layoutFile)
{
    Init();
}

// Runs in the constructor's initialiser list before the base class exists, so it may use no member
// of the panel.
wxScrolledWindow* SchematicMainPanel::MakeHost(wxWindow* parent)
{
    return new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel");
}

void SchematicMainPanel::RefreshValues()
{
    for (ControlItem* item : items_)
        item->RequestValue();
}

void SchematicMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    document_ = document;
    for (ControlItem* item : items_)
        item->SetDocument(document);
}

wxWindow* SchematicMainPanel::GetHostWindow()
{
    return GetParent();
}

bool SchematicMainPanel::Destroy()
{
    // The host was made for this panel and goes with it: wxWidgets deletes child windows along
    // with their parent, and destroying the panel alone would leave an empty scrolled window
    // behind.
    return GetParent()->Destroy();
}

void SchematicMainPanel::Init()
{
    auto* host = static_cast<wxScrolledWindow*>(GetParent());
    host->SetScrollRate(20, 20);
    host->SetBackgroundColour(wxNullColour);
    host->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    host->Bind(wxEVT_SIZE, &SchematicMainPanel::OnHostSize, this);
    // The two spacers share the spare height, and the alignment centres across the width. The
    // sizer has to be set before LoadSchematic runs, which calls the host's Layout.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer(1);
    sizer->Add(this, 0, wxALIGN_CENTER);
    sizer->AddStretchSpacer(1);
    host->SetSizer(sizer);
    if (layoutFile_.empty())
        ShowEmpty();
    else
        LoadSchematic();
}

void SchematicMainPanel::ShowEmpty()
{
    picturePath_.clear();
    pictureSize_ = wxSize();
    picture_ = wxImage();
    shownBitmap_ = wxBitmap();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
}

void SchematicMainPanel::LoadSchematic()
{
    // Wide paths go through UTF-8: the library would throw on a character
    // the locale cannot convert.
    const std::wstring programFolder = zk::Utf8ToWide(zk::platform::ProgramFile().parent_path().string());
    const std::wstring plain =
        !layoutFile_.empty() && layoutFile_.front() == L'/' ? layoutFile_ : programFolder + L"/" + layoutFile_;
    layoutPath_ = schematic::ChooseLanguageVariant(plain, zk::TheLanguageTables().GetCurrentLanguage());
    // minScale_ and maxScale_ go in as the values to keep, so what an earlier load set stays where
    // this layout states no usable number.
    const schematic::Reading reading = schematic::ReadLayout(layoutPath_, minScale_, maxScale_);
    if (reading.result == schematic::ReadResult::kBroken) {
        zk::ShowMessageBox(this,
                           zkx::texts::application::E1001.Format4(layoutPath_, std::to_wstring(reading.parse.line),
                                                                  std::to_wstring(reading.parse.column),
                                                                  zk::XmlErrorText(reading.parse)),
                           nullptr, zk::message_style::kIconError | zk::message_style::kClose);
    }
    if (reading.result == schematic::ReadResult::kNoBackground || reading.result == schematic::ReadResult::kRead)
        SetName(reading.layout.name);
    if (reading.result != schematic::ReadResult::kRead) {
        ShowEmpty();
        return;
    }
    const schematic::Layout& layout = reading.layout;
    // Once on, a later load never switches it off.
    autoScaling_ = autoScaling_ || layout.autoScaling;
    minScale_ = layout.minScale;
    maxScale_ = layout.maxScale;
    picture_ = wxImage();
    shownBitmap_ = wxBitmap();
    // A PNG gives its size from the header and is decoded by MakeShownBitmap at the first paint;
    // picture_ stays empty until then.
    if (const auto header = schematic::ReadPngSize(layout.background)) {
        pictureSize_ = wxSize(header->width, header->height);
    } else if (wxFileExists(layout.background)) {
        // Other kinds of picture are decoded at once for their size.
        wxLogNull quiet;
        picture_.LoadFile(layout.background);
        pictureSize_ = picture_.IsOk() ? picture_.GetSize() : wxSize();
    }
    if (!HasPicture()) {
        // Shown plain; the log tells why, once per file.
        namespace texts = zkx::texts::application;
        LogPictureFaultOnce(wxFileExists(layout.background) ? texts::E1004 : texts::E1003, layout.background);
        ShowEmpty();
        return;
    }
    picturePath_ = layout.background;
    const wxSize size = pictureSize_;
    SetSize(size);
    SetMinSize(size);
    SetMaxSize(size);
    GetParent()->Layout();
    std::vector<schematic::ControlFault> faults;
    int position = 0;
    // The position counts failed elements too, so it names the element's place in the file. Faults
    // are gathered and shown in one box after the loop.
    for (const zk::PropertyMap& element : layout.controls)
        AddControl(element, ++position, faults);
    if (!faults.empty()) {
        const schematic::ControlFaultReport report = schematic::ReportControlFaults(layoutPath_, faults);
        zk::ShowMessageBox(this, report.message, &report.details,
                           zk::message_style::kIconError | zk::message_style::kClose);
    }
}

bool SchematicMainPanel::AddControl(const zk::PropertyMap& element, int position,
                                    std::vector<schematic::ControlFault>& faults)
{
    const std::wstring type = element.GetString(L"type", L"");
    zk::PropertyMap attributes;
    // The element's own "background" replaces the default.
    attributes = element;
    if (!element.Contains(L"background"))
        attributes.SetString(L"background", L"transparent");
    attributes.SetString(L"basepath", layoutPath_);
    const schematic::ControlPoint point = schematic::ControlPosition(element);
    // The point is in the layout's units while FindItemAt compares panel pixels; the two agree at
    // scale 1, which OnReload sets back before a load. A control at (120, 40) over an earlier item
    // at (100, 30) of 200 by 100 becomes that item's child. Only items added before it can be
    // found.
    ControlItem* under = FindItemAt(point.x, point.y);
    wxWindow* parent = under != nullptr ? under->GetWindow() : static_cast<wxWindow*>(this);
    ControlItem* item = CreateControlItem(type, attributes, GetDocument(), parent, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, 0, "ControlItem");
    if (item == nullptr) {
        faults.push_back({position, type, L"unknown type"});
        return false;
    }
    if (!item->IsOk()) {
        // The reason and the quiet flag have to be read before Destroy. The failed item never
        // enters items_, so DestroyItems would not remove its window.
        const std::wstring reason = item->GetErrorText().ToStdWstring();
        const bool quiet = item->GetProperties().GetBool(L"quietfail", false);
        item->Destroy();
        if (!quiet)
            faults.push_back({position, type, reason});
        return false;
    }
    // Laid out in the panel's coordinates: the page is built before it is
    // on screen, where the toolkit cannot tell screen positions.
    item->SetPlacementPanel(this);
    item->Place(scale_, 0, 0);
    items_.push_back(item);
    usesRefresh_ = usesRefresh_ || item->ShowsDeviceValue();
    return true;
}

ControlItem* SchematicMainPanel::FindItemAt(int x, int y) const
{
    // Backwards, so the item added last wins: an item lying on another is found before the one
    // beneath it.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        wxWindow* window = (*it)->GetWindow();
        // The item's rectangle in the panel's coordinates, as on screen.
        wxPoint position = window->GetPosition();
        // A nested window's position is relative to its parent, so the parents' positions are
        // added on the way up to the panel: (5, 5) inside an item at (100, 30) is (105, 35).
        for (const wxWindow* parent = window->GetParent(); parent != nullptr && parent != this;
             parent = parent->GetParent())
            position += parent->GetPosition();
        if (wxRect(position, window->GetSize()).Contains(x, y))
            return *it;
    }
    return nullptr;
}

void SchematicMainPanel::DestroyItems()
{
    // Children go before their parents: an item laid over an earlier one is
    // that one's child window.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        delete *it;
    items_.clear();
}

namespace {

// A tool keeps its size at every scale, and a row may grow to show its
// texts: at a small scale such an item may reach past the picture's right
// or bottom edge, where the panel would cut it; it moves back inside.
void KeepWithin(wxWindow& item, const wxSize& area)
{
    const wxRect rect = item.GetRect();
    wxPoint inside = rect.GetPosition();
    // GetRight is the last pixel inside the item, hence >=. In an area 500 wide, an item at 460
    // with width 60 ends at 519 and moves to 440; with width 40 it ends at 499 and stays. One
    // wider than the area starts at 0.
    if (rect.GetRight() >= area.x)
        inside.x = std::max(0, area.x - rect.width);
    if (rect.GetBottom() >= area.y)
        inside.y = std::max(0, area.y - rect.height);
    if (inside != rect.GetPosition())
        item.Move(inside);
}

// The items' boxes and what each needs to show its texts: below the scale
// at which they fit, a value row grows over its neighbour's value.
std::vector<schematic::ItemNeed> ItemNeeds(const std::vector<ControlItem*>& items)
{
    using Names = panels::ControlItemAttributeNames;
    std::vector<schematic::ItemNeed> needs;
    for (const ControlItem* item : items) {
        const zk::PropertyMap& attributes = item->GetProperties();
        if (attributes.GetString(std::wstring(Names::kScaling), L"") == panels::kKeepSizeScaling)
            continue;
        const schematic::ControlPoint at = schematic::ControlPosition(attributes);
        const wxSize least = item->LeastLayoutSize();
        needs.push_back({at.x, at.y, attributes.GetLong(Names::kWidth, 0), attributes.GetLong(Names::kHeight, 0),
                         least.x, least.y});
    }
    return needs;
}

} // namespace

void SchematicMainPanel::Rescale()
{
    if (!autoScaling_ || !HasPicture())
        return;
    // The outer size stays the same when scrollbars come or go, so they cannot feed back into the
    // scale.
    const wxSize room = GetParent()->GetSize();
    // Takes the place of minScale_ in the fit: a small window then scrolls the page and does not
    // shrink it to where rows cover each other.
    const double readable = schematic::LeastReadableScale(ItemNeeds(items_), minScale_, maxScale_);
    double scale = schematic::FitScale(room.x, room.y, pictureSize_.x, pictureSize_.y, readable, maxScale_);
    if (scale <= 0.0)
        return;
    if (fixedScale_)
        scale = 1.0;
    // scale_ is set before the layout work below, so a size event raised by that work ends here
    // and does not start it over.
    if (scale == scale_)
        return;
    scale_ = scale;
    shownBitmap_ = wxBitmap();
    // The fraction is cut off: 905 * 0.7 = 633.5 gives 633. MakeShownBitmap must use the same
    // formula, or the bitmap and the panel would differ by a pixel.
    const wxSize size(static_cast<int>(pictureSize_.x * scale), static_cast<int>(pictureSize_.y * scale));
    SetMinSize(size);
    SetMaxSize(size);
    SetSize(size);
    Refresh();
    auto* host = static_cast<wxScrolledWindow*>(GetParent());
    host->Layout();
    for (ControlItem* item : items_) {
        item->ApplyLayout(scale_, 0, 0);
        // The rectangle of an item laid over another is relative to that item, so it cannot be
        // held against the panel's size.
        if (item->GetParent() == this)
            KeepWithin(*item, size);
    }
    host->SetVirtualSize(size);
    host->Layout();
    host->AdjustScrollbars();
    host->Refresh();
}

void SchematicMainPanel::OnHostSize(wxSizeEvent& event)
{
    Rescale();
    event.Skip();
}

bool SchematicMainPanel::MakeShownBitmap()
{
    if (!picture_.IsOk()) {
        wxLogNull quiet;
        picture_.LoadFile(picturePath_);
    }
    // The panel and its items were laid out by the size found at loading; a picture that decodes
    // to another size is refused like one that does not decode at all.
    if (!picture_.IsOk() || picture_.GetSize() != pictureSize_) {
        ShowEmpty();
        SetMinSize(wxDefaultSize);
        SetMaxSize(wxDefaultSize);
        GetParent()->Layout();
        return false;
    }
    const wxSize size(static_cast<int>(pictureSize_.x * scale_), static_cast<int>(pictureSize_.y * scale_));
    shownBitmap_ =
        wxBitmap(size == pictureSize_ ? picture_ : picture_.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST));
    return true;
}

void SchematicMainPanel::OnPaint(wxPaintEvent&)
{
    // wxWidgets wants a paint DC made in each paint handler, even when nothing is drawn, so it
    // comes before the early return.
    wxPaintDC dc(this);
    if (!HasPicture() || (!shownBitmap_.IsOk() && !MakeShownBitmap()))
        return;
    dc.DrawBitmap(shownBitmap_, 0, 0, true);
    if (gridShown_)
        DrawGrid(dc);
}

// The area is the item's rectangle in panel coordinates, while dc starts at the item's own corner.
// With area.x = 105 the grid line at 110 is drawn at 5.
void SchematicMainPanel::PaintChildBackground(wxDC& dc, const wxRect& area)
{
    if (!HasPicture() || (!shownBitmap_.IsOk() && !MakeShownBitmap()))
        return;
    // Only the item's part of the picture: a page has many items.
    wxMemoryDC picture(shownBitmap_);
    dc.Blit(0, 0, area.width, area.height, &picture, area.x, area.y);
    if (gridShown_)
        DrawGrid(dc, wxPoint(-area.x, -area.y));
}

void SchematicMainPanel::DrawGrid(wxDC& dc, const wxPoint& offset) const
{
    const wxColour colour(96, 96, 96);
    const wxSize size = GetSize();
    auto penAt = [&](int at) {
        // 100 is tested before 50, as its multiples are multiples of 50 too: 200 is solid, 150
        // long dashes, 160 dotted.
        const wxPenStyle style = at % 100 == 0 ? wxPENSTYLE_SOLID : at % 50 == 0 ? wxPENSTYLE_LONG_DASH : wxPENSTYLE_DOT;
        return wxPen(colour, 1, style);
    };
    for (int x = 10; x < size.x; x += 10) {
        dc.SetPen(penAt(x));
        dc.DrawLine(x + offset.x, offset.y, x + offset.x, size.y + offset.y);
    }
    for (int y = 10; y < size.y; y += 10) {
        dc.SetPen(penAt(y));
        dc.DrawLine(offset.x, y + offset.y, size.x + offset.x, y + offset.y);
    }
}

void SchematicMainPanel::OnContextMenu(wxContextMenuEvent&)
{
    // Consumed: a schematic has no menu of its own.
}

void SchematicMainPanel::OnReload(wxCommandEvent&)
{
    // The order matters: the load appends to items_, so the old ones go first, and it sizes the
    // panel to the full picture, which is scale 1. Rescale comes last and fits the new page to the
    // host.
    DestroyItems();
    scale_ = 1.0;
    LoadSchematic();
    Rescale();
}

void SchematicMainPanel::OnToggleGrid(wxCommandEvent&)
{
    gridShown_ = !gridShown_;
    Refresh();
}

void SchematicMainPanel::OnToggleFixedScale(wxCommandEvent&)
{
    // Switched on, Rescale uses 1.0 even outside the limits, as long as the host leaves any room;
    // switched off, it fits again. Without automatic scaling Rescale returns at once and the page
    // stays as it is.
    fixedScale_ = !fixedScale_;
    Rescale();
}
