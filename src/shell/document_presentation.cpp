/*
 * Answers how values look from one set of constants. Colours are returned by value; fonts and
 * image paths are references to objects that live on, so callers need not copy them. The modified
 * fonts and the paths are made at the first request and then kept, while the colours exist from
 * start-up.
 */
#include "shell/document_presentation.h"

#include "zk/language/resources_folder.h"
#include "zkx/controls/circular_meter.h"

#include <wx/settings.h>

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kModifiedRed(255, 0, 0);
const wxColour kStaleGrey(144, 144, 144);
const wxColour kWhite(255, 255, 255);
const wxColour kReadOnlyGrey(232, 232, 232);
const wxColour kHighlightYellow(255, 255, 0);
const wxColour kDataSet1(zkx::MakeColourFromHSV(231.0, 0.1, 1.0));
const wxColour kDataSet2(zkx::MakeColourFromHSV(42.0, 0.25, 1.0));
const wxColour kCompareDifferent(255, 216, 0);
const wxColour kNoCompareValue(255, 246, 204);
// The same red as kModifiedRed, yet a constant of its own, so that either can change alone.
const wxColour kInvalidValue(255, 0, 0);

// Both fonts are italic and bold; a modified device value differs from a modified file value by
// its colour, red against black.
struct ModifiedFonts {
    wxFont device{wxFontInfo().Italic().Bold()};
    wxFont file{wxFontInfo().Italic().Bold()};
};

// Made together on first use, by whichever thread comes first.
const ModifiedFonts& GetModifiedFonts()
{
    // Not a global, because a font cannot be made before wxWidgets is initialised.
    static const ModifiedFonts fonts;
    return fonts;
}

struct ImagePaths {
    wxString active;
    wxString inactive;
};

// "DataSet1" gives DataSet1.png and DataSet1_inactive.png in the resources folder.
ImagePaths MakeImagePaths(const wchar_t* baseName)
{
    const std::wstring base(baseName);
    return {zk::MakeResourcePath(base + L".png"), zk::MakeResourcePath(base + L"_inactive.png")};
}

} // namespace

const wxFont& GetNormalFont()
{
    // A stock font of wxWidgets, there only after its initialisation.
    return *wxNORMAL_FONT;
}

const wxFont& GetModifiedFont()
{
    return GetModifiedFonts().device;
}

const wxFont& GetModifiedFileFont()
{
    return GetModifiedFonts().file;
}

wxColour GetTextColour() { return kBlack; }
wxColour GetModifiedTextColour() { return kModifiedRed; }
wxColour GetModifiedFileTextColour() { return kBlack; }
wxColour GetStaleValueTextColour() { return kStaleGrey; }
wxColour GetBackgroundColour() { return kWhite; }
wxColour GetReadOnlyBackgroundColour() { return kReadOnlyGrey; }
wxColour GetHighlightColour() { return kHighlightYellow; }
wxColour GetDataSet1Colour() { return kDataSet1; }
wxColour GetDataSet2Colour() { return kDataSet2; }
wxColour GetCompareDifferentColour() { return kCompareDifferent; }
wxColour GetNoCompareValueColour() { return kNoCompareValue; }
wxColour GetInvalidValueColour() { return kInvalidValue; }

wxColour GetScopeChannelColour(int channel)
{
    switch (channel) {
    case 0:
        return wxColour(224, 0, 0);
    case 1:
        return wxColour(0, 0, 255);
    case 2:
        return wxColour(0, 224, 0);
    case 3:
        return wxColour(208, 176, 32);
    default:
        return *wxBLACK;
    }
}

const wxString& GetDataSet1ImagePath(bool active)
{
    // Worked out once for both states; a resources folder changed later is not noticed.
    static const ImagePaths paths = MakeImagePaths(L"DataSet1");
    return active ? paths.active : paths.inactive;
}

const wxString& GetDataSet2ImagePath(bool active)
{
    static const ImagePaths paths = MakeImagePaths(L"DataSet2");
    return active ? paths.active : paths.inactive;
}
