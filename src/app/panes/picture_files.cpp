/*
 * Decodes picture files and keeps the results by path, failures included, so a path is read from
 * disk once until ForgetPictureFiles empties the store. Faults already logged are remembered
 * separately and stay remembered after that.
 */
#include "app/panes/picture_files.h"

#include "zk/app/app_services.h"

#include <wx/filename.h>
#include <wx/log.h>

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
    if (!wxFileName::FileExists(path))
        return picture;
    // The toolkit's own complaint would open a second box later.
    const wxLogNull quiet;
    // Set before loading, so a file that exists but cannot be decoded ends as invalid, while a
    // missing one returned above with the default status.
    picture.status_ = PictureStatus::kInvalid;
    if (picture.bitmap_.LoadFile(path, wxBITMAP_TYPE_ANY) && picture.bitmap_.IsOk())
        picture.status_ = PictureStatus::kOk;
    else
        picture.bitmap_ = wxNullBitmap;
    return picture;
}

} // namespace

// The reference points into the map. Adding other files leaves it valid, but ForgetPictureFiles
// ends it.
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
    // The key is the address of the error text plus the path, so the same fault under another name
    // or label is not logged again.
    if (ReportedFaults().emplace(&error, path).second)
        zk::CurrentAppServices().LogError(error.Format3(name, label, path));
}
