#pragma once

// The texts a control draws itself, and the room it gives each: a native
// label can be measured by anyone, a drawn one only by the control that
// knows where it puts it. What checks the program's windows asks controls
// for these to find a value or label cut short.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

namespace zkx {

// One piece of a caption in its font: a value and its unit may differ.
struct DrawnTextRun {
    wxString text;
    wxFont font;
};

// Runs drawn side by side on one line, within the room (client coordinates).
struct DrawnCaption {
    std::vector<DrawnTextRun> runs;
    wxRect room;
};

class DrawnCaptionSource {
public:
    // The captions as the next paint draws them; none while nothing shows.
    virtual std::vector<DrawnCaption> GetDrawnCaptions() const = 0;

protected:
    ~DrawnCaptionSource() = default;
};

} // namespace zkx
