#include "app/panes/schematic_main_panel.h"

#include "app/panes/schematic_layout.h"
#include "zk/app/app_services.h"
#include "zk/language/language_tables.h"
#include "zk/message/message_style.h"
#include "zk/platform/program_file.h"
#include "zk/restext/error_texts.h"
#include "zk/text_encoding/utf8.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>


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

wxScrolledWindow* SchematicMainPanel::MakeHost(wxWindow* parent)
{
    return new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel");
}

wxWindow* SchematicMainPanel::GetHostWindow()
{
    return GetParent();
}

bool SchematicMainPanel::Destroy()
{
    return GetParent()->Destroy();
}

void SchematicMainPanel::Init()
{
    auto* host = static_cast<wxScrolledWindow*>(GetParent());
    host->SetScrollRate(20, 20);
    host->SetBackgroundColour(wxNullColour);
    host->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    host->Bind(wxEVT_SIZE, &SchematicMainPanel::OnHostSize, this);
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
    if (const auto header = schematic::ReadPngSize(layout.background)) {
        pictureSize_ = wxSize(header->width, header->height);
    } else if (wxFileExists(layout.background)) {
        // Other kinds of picture are decoded at once for their size.
        wxLogNull quiet;
        picture_.LoadFile(layout.background);
        pictureSize_ = picture_.IsOk() ? picture_.GetSize() : wxSize();
    }
    if (!HasPicture()) {
        ShowEmpty();
        return;
    }
    picturePath_ = layout.background;
    const wxSize size = pictureSize_;
    SetSize(size);
    SetMinSize(size);
    SetMaxSize(size);
    GetParent()->Layout();
}

void SchematicMainPanel::Rescale()
{
    if (!autoScaling_ || !HasPicture())
        return;
    const wxSize room = GetParent()->GetSize();
    double scale = schematic::FitScale(room.x, room.y, pictureSize_.x, pictureSize_.y, minScale_, maxScale_);
    if (scale <= 0.0)
        return;
    if (fixedScale_)
        scale = 1.0;
    if (scale == scale_)
        return;
    scale_ = scale;
    shownBitmap_ = wxBitmap();
    const wxSize size(static_cast<int>(pictureSize_.x * scale), static_cast<int>(pictureSize_.y * scale));
    SetMinSize(size);
    SetMaxSize(size);
    SetSize(size);
    Refresh();
    auto* host = static_cast<wxScrolledWindow*>(GetParent());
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
    wxPaintDC dc(this);
    if (!HasPicture() || (!shownBitmap_.IsOk() && !MakeShownBitmap()))
        return;
    dc.DrawBitmap(shownBitmap_, 0, 0, true);
    if (gridShown_)
        DrawGrid(dc);
}

void SchematicMainPanel::DrawGrid(wxDC& dc) const
{
    const wxColour colour(96, 96, 96);
    const wxSize size = GetSize();
    auto penAt = [&](int at) {
        const wxPenStyle style = at % 100 == 0 ? wxPENSTYLE_SOLID : at % 50 == 0 ? wxPENSTYLE_LONG_DASH : wxPENSTYLE_DOT;
        return wxPen(colour, 1, style);
    };
    for (int x = 10; x < size.x; x += 10) {
        dc.SetPen(penAt(x));
        dc.DrawLine(x, 0, x, size.y);
    }
    for (int y = 10; y < size.y; y += 10) {
        dc.SetPen(penAt(y));
        dc.DrawLine(0, y, size.x, y);
    }
}

void SchematicMainPanel::OnContextMenu(wxContextMenuEvent&)
{
    // Consumed: a schematic has no menu of its own.
}

void SchematicMainPanel::OnReload(wxCommandEvent&)
{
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
    fixedScale_ = !fixedScale_;
    Rescale();
}
