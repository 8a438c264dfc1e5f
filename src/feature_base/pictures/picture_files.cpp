#include "feature_base/pictures/picture_files.h"

#include "zk/app/app_services.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <map>
#include <set>
#include <utility>

namespace {

std::map<std::wstring, PictureFile>& DecodedFiles()
{
    static std::map<std::wstring, PictureFile> files;
    return files;
}

std::set<std::pair<const zkx::ResText*, std::wstring>>& ReportedFaults()
{
    static std::set<std::pair<const zkx::ResText*, std::wstring>> reported;
    return reported;
}

PictureFile Decode(const std::wstring& path)
{
    PictureFile picture;
    std::string bytes;
    const zk::FileReadResult read = zk::ReadWholeFile(zk::WideToUtf8(path), bytes);
    if (read == zk::FileReadResult::kNotFound || read == zk::FileReadResult::kNotAFile)
        return picture;
    picture.status_ = PictureStatus::kInvalid;
    if (read != zk::FileReadResult::kRead)
        return picture;
    // The toolkit's own complaint would open a second box later.
    const wxLogNull quiet;
    // The program sets up every reader at start; a run that did not still
    // reads the PNG pictures the bars ship with.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Read whole first: the readers try their formats on the bytes in memory
    // instead of seeking in the file for each.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (image.LoadFile(stream, wxBITMAP_TYPE_ANY) && image.IsOk()) {
        picture.bitmap_ = wxBitmap(image);
        picture.status_ = PictureStatus::kOk;
    }
    return picture;
}

} // namespace

const PictureFile& LoadPictureFile(const std::wstring& path)
{
    auto& files = DecodedFiles();
    if (const auto found = files.find(path); found != files.end())
        return found->second;
    return files.emplace(path, Decode(path)).first->second;
}

void ForgetPictureFiles()
{
    DecodedFiles().clear();
}

void LogPictureFaultOnce(const zkx::ResText& error, const std::wstring& name, const std::wstring& label,
                         const std::wstring& path)
{
    if (ReportedFaults().emplace(&error, path).second)
        zk::CurrentAppServices().LogError(error.Format3(name, label, path));
}

void LogPictureFaultOnce(const zkx::ResText& error, const std::wstring& path)
{
    if (ReportedFaults().emplace(&error, path).second)
        zk::CurrentAppServices().LogError(error.Format1(path));
}
