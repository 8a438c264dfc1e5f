/*
 * Builds the filter text of a file dialog and, in step with it, a list of type values. The adders
 * turn extensions into patterns and end in AddPatterns, which appends one filter to wildcard_ and
 * one entry to types_. Because both grow together, the filter index a dialog reports is also the
 * index that GetTypeAt looks up.
 */
#include "zkx/app_ui/wildcard_builder.h"

#include "zkx/app_ui/file_dialog_texts.h"

namespace zkx {
namespace {

namespace text = texts::application;

wxString Pattern(const wxString& extension)
{
    return "*." + extension;
}

wxString Text(const ResText& resText)
{
    return wxString(resText.GetText());
}

} // namespace

// "Text" with "*.txt" gives "Text (*.txt)|*.txt"; the next filter follows after another "|". The
// description must hold no "|" itself, or the dialog's filter indexes no longer match types_.
void WildcardBuilder::AddPatterns(const wxString& description, const wxString& patterns, int type)
{
    if (!wildcard_.empty())
        wildcard_ << '|';
    wildcard_ << description << " (" << patterns << ")|" << patterns;
    types_.push_back(type);
}

void WildcardBuilder::Add(const wxString& description, const wxString& extension, int type)
{
    AddPatterns(description, Pattern(extension), type);
}

// Several extensions still make one filter and one types_ entry: "jpg" and "jpeg" become
// "*.jpg;*.jpeg".
void WildcardBuilder::Add(const wxString& description, const wxString& extension1, const wxString& extension2)
{
    AddPatterns(description, Pattern(extension1) + ';' + Pattern(extension2), 0);
}

void WildcardBuilder::Add(const wxString& description, const wxString& extension1, const wxString& extension2,
                          const wxString& extension3)
{
    AddPatterns(description, Pattern(extension1) + ';' + Pattern(extension2) + ';' + Pattern(extension3), 0);
}

bool WildcardBuilder::AddList(const wxString& description, const wxArrayString& extensions)
{
    if (extensions.empty())
        return false;
    wxString patterns;
    for (const wxString& extension : extensions) {
        if (!patterns.empty())
            patterns << ';';
        patterns << Pattern(extension);
    }
    AddPatterns(description, patterns, 0);
    return true;
}

void WildcardBuilder::AddAllFiles()
{
    AddPatterns(Text(text::FileAllFilter), "*", 0);
}

void WildcardBuilder::AddExcelTabCsv()
{
    Add(Text(text::FileExcelUnicodeCsvFilter), Text(text::FileExcelCsvExtension), 0);
}

void WildcardBuilder::AddCsv()
{
    Add(Text(text::FileCsvFilter), Text(text::FileCsvExtension), 0);
}

void WildcardBuilder::AddTxt()
{
    Add(Text(text::FileTxtFilter), Text(text::FileTxtExtension), 0);
}

void WildcardBuilder::AddXml()
{
    Add(Text(text::FileXmlFilter), Text(text::FileXmlExtension), 0);
}

bool WildcardBuilder::AddImageType(wxBitmapType type)
{
    // The rows only refer to the resource texts; Text turns them into strings for the matching row
    // alone.
    struct ImageType {
        wxBitmapType type;
        const ResText& filter;
        const ResText& extension;
    };
    const ImageType imageTypes[] = {
        {wxBITMAP_TYPE_BMP, text::FileBmpFilter, text::FileBmpExtension},
        {wxBITMAP_TYPE_TIFF, text::FileTifFilter, text::FileTifExtension},
        {wxBITMAP_TYPE_GIF, text::FileGifFilter, text::FileGifExtension},
        {wxBITMAP_TYPE_PNG, text::FilePngFilter, text::FilePngExtension},
        {wxBITMAP_TYPE_JPEG, text::FileJpgFilter, text::FileJpgExtension},
    };
    for (const ImageType& imageType : imageTypes) {
        if (imageType.type == type) {
            Add(Text(imageType.filter), Text(imageType.extension), type);
            return true;
        }
    }
    return false;
}

int WildcardBuilder::GetTypeAt(int index) const
{
    // The range is checked before the cast, since -1 as size_t would become a huge index.
    if (index < 0 || index >= GetCount())
        return wxBITMAP_TYPE_PNG;
    return types_[static_cast<size_t>(index)];
}

} // namespace zkx
