/*
 * Loads a picture file and paints it at the item's current size. Load runs once from the
 * constructor: it finds and decodes the file into picture_, settles a starting size and writes
 * that back to attributes_. Each later size event makes shown_ anew from picture_, so losses from
 * scaling do not add up, and PaintItem draws only shown_. If the file is missing or cannot be
 * decoded, the item carries an error text and is not marked ok.
 */
#include "feature_base/items/control_item_image.h"

#include "panels/model/items/control_item_attribute_names.h"
#include "zk/restext/error_texts.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/log.h>

#include <cmath>
#include <filesystem>
#include <system_error>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemImage, ControlItemClickable);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace fs = std::filesystem;

// A factor beyond this, or one that is no number, shows the picture as it is.
constexpr double kLargestRescale = 16.0;
// A side longer than this keeps the picture's size.
constexpr double kLongestSide = 16384.0;

bool FileExists(const fs::path& path)
{
    // With the error code a path that cannot be examined gives false instead of an exception.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// "src" beside the layout file; without an extension a PNG file, else a
// JPEG file, is looked for.
fs::path ImageFileOf(const std::wstring& basePath, const std::wstring& source)
{
    // The layout file's own name is dropped: "/a/b/plant.xml" with "img/../pump" gives
    // "/a/b/pump". An absolute source replaces the folder.
    fs::path file = (fs::path(basePath).parent_path() / fs::path(source)).lexically_normal();
    // Anything after a dot in the file name counts as an extension, so "pump1.2" is taken as it
    // stands.
    if (fs::path(source).has_extension())
        return file;
    for (const wchar_t* extension : {L".png", L".jpg"}) {
        fs::path candidate = file;
        candidate += extension;
        if (FileExists(candidate))
            return candidate;
    }
    // With neither file present the bare name goes back, and Load's own check reports it.
    return file;
}

void EnsureImageHandlers()
{
    // Runs for each picture, so a handler is added only if none is registered yet.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
}

} // namespace

ControlItemImage::ControlItemImage(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItemClickable(attributes, document, parent, id, pos, size, style | wxTRANSPARENT_WINDOW, name)
{
    // Load scales the picture itself, so it does not depend on OnSize being bound yet.
    Load();
    Bind(wxEVT_SIZE, &ControlItemImage::OnSize, this);
}

void ControlItemImage::Load()
{
    namespace texts = zkx::texts::application;
    const std::wstring source = attributes_.GetStringStrict(Names::kSrc, L"");
    const fs::path file = ImageFileOf(attributes_.GetStringStrict(Names::kBasePath, L""), source);
    if (!FileExists(file)) {
        SetErrorText(texts::E1003.Format1(source));
        return;
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    EnsureImageHandlers();
    // A file that is no picture is no error of the run: the item says so.
    wxLogNull quiet;
    if (!picture_.LoadFile(wxString(file.wstring()), wxBITMAP_TYPE_ANY) || !picture_.IsOk()) {
        SetErrorText(texts::E1004.Format1(source));
        return;
    }
    double rescale = attributes_.GetDouble(Names::kRescale, 1.0);
    // NaN fails both comparisons and would slip through without isfinite.
    if (!std::isfinite(rescale) || rescale <= 0.0 || rescale > kLargestRescale)
        rescale = 1.0;
    // A 33 by 21 picture at 0.5 becomes 16 by 10. The sides stay doubles until the limits are
    // checked: 2000 at 16 gives 32000, too long, and then both sides fall back to the picture's
    // own.
    double width = std::trunc(picture_.GetWidth() * rescale);
    double height = std::trunc(picture_.GetHeight() * rescale);
    if (width < 1.0 || height < 1.0 || width > kLongestSide || height > kLongestSide) {
        width = picture_.GetWidth();
        height = picture_.GetHeight();
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // Later layouts scale from the picture's size.
    attributes_.Remove(Names::kWidth);
    attributes_.SetLong(Names::kWidth, w);
    attributes_.Remove(Names::kHeight);
    attributes_.SetLong(Names::kHeight, h);
    Rescale(w, h);
    SetSize(w, h);
    SetOk();
}

void ControlItemImage::Rescale(int width, int height)
{
    // An empty size keeps the last shown_ instead of scaling to nothing.
    if (!picture_.IsOk() || width <= 0 || height <= 0)
        return;
    if (width == picture_.GetWidth() && height == picture_.GetHeight()) {
        shown_ = picture_;
        return;
    }
    if (attributes_.GetString(std::wstring(Names::kScaling), L"") == L"hq") {
        // A copy, so picture_ keeps its mask. Bicubic scaling blends neighbouring pixels and would
        // mix the mask colour into the edges; alpha carries the transparency through the blend.
        wxImage source = picture_;
        if (source.HasMask() && !source.HasAlpha())
            source.InitAlpha();
        shown_ = source.ResampleBicubic(width, height);
        return;
    }
    // Nearest neighbour blends nothing, so a mask colour stays exact.
    shown_ = picture_.Scale(width, height, wxIMAGE_QUALITY_NEAREST);
}

void ControlItemImage::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = event.GetSize();
    Rescale(size.x, size.y);
    Refresh();
}

// Replaces the base's painting, so neither hover frame nor focus rectangle appears, though a
// command still runs.
void ControlItemImage::PaintItem(wxDC& dc)
{
    // No frames: a picture shows itself.
    if (shown_.IsOk())
        dc.DrawBitmap(wxBitmap(shown_), 0, 0, true);
}
