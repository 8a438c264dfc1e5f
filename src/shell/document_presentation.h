#pragma once

// The fonts, colours and images in which every window shows values: plain,
// modified, read-only, stale and compared values, the oscilloscope channels
// and the data-set marks.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

const wxFont& GetNormalFont();
// Modified values of a document with a device port, and of a file document.
const wxFont& GetModifiedFont();
const wxFont& GetModifiedFileFont();

wxColour GetTextColour();
wxColour GetModifiedTextColour();
wxColour GetModifiedFileTextColour();
// A displayed drive value older than two seconds.
wxColour GetStaleValueTextColour();
wxColour GetBackgroundColour();
wxColour GetReadOnlyBackgroundColour();
wxColour GetHighlightColour();
// A value of the first or second data set where the drive's two sets differ.
wxColour GetDataSet1Colour();
wxColour GetDataSet2Colour();
wxColour GetCompareDifferentColour();
wxColour GetNoCompareValueColour();
wxColour GetInvalidValueColour();

// Channels 0 to 3 have their colours; any other is black.
wxColour GetScopeChannelColour(int channel);

// Full paths in the program's resources folder.
const wxString& GetDataSet1ImagePath(bool active);
const wxString& GetDataSet2ImagePath(bool active);
