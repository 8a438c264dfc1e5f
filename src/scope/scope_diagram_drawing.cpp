#include "scope/scope_diagram_drawing.h"

#include "scope/model/scope_file_commands.h"
#include "zk/platform/atomic_file.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cerrno>
#include <string_view>

namespace scope {

void UseCrispLines(wxDC& dc)
{
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
}

void DrawTracePath(wxDC& dc, std::span<const zkx::PlotPoint> path, const wxPoint& origin,
                   std::vector<wxPoint>& scratch)
{
    if (path.size() < 2)
        return;
    scratch.resize(path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        scratch[i] = wxPoint(path[i].x, path[i].y);
    dc.DrawLines(static_cast<int>(scratch.size()), scratch.data(), origin.x, origin.y);
}

wxString ImagePathWithExtension(const wxString& path, wxBitmapType type)
{
    return WithExtension(path.ToStdWstring(), type == wxBITMAP_TYPE_BMP ? L"bmp" : L"png");
}

void EnsurePngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

wxString SaveDiagramImage(const wxBitmap& bitmap, const wxString& path, wxBitmapType type)
{
    EnsurePngHandler();
    zkx::ScopeExportResult result;
    wxMemoryOutputStream encoded;
    if (!bitmap.IsOk() || !bitmap.ConvertToImage().SaveFile(encoded, type)) {
        result.code = zkx::ScopeExportCode::kCannotWrite;
        return ExportErrorText(path.ToStdWstring(), result);
    }
    const wxStreamBuffer& buffer = *encoded.GetOutputStreamBuffer();
    const std::string_view bytes(static_cast<const char*>(buffer.GetBufferStart()), encoded.GetLength());
    errno = 0;
    switch (zk::WriteFileAtomically(path.ToStdWstring(), bytes)) {
    case zk::AtomicWriteResult::kWritten:
        return {};
    case zk::AtomicWriteResult::kCannotCreate:
        result.code = zkx::ScopeExportCode::kCannotCreate;
        break;
    case zk::AtomicWriteResult::kCannotWrite:
        result.code = zkx::ScopeExportCode::kCannotWrite;
        break;
    }
    result.systemError = errno;
    return ExportErrorText(path.ToStdWstring(), result);
}

} // namespace scope
