#pragma once

#include "feature_base/items/control_item_clickable.h"

#include <wx/image.h>

// A picture file of a layout, "src" beside the layout file ("basepath"),
// shown at "rescale" times its pixel size and scaled with its layout; a
// click runs its command as on every clickable item, without frames. A
// missing file (E1003) or one that is no picture (E1004) leaves it not ok.
class ControlItemImage : public ControlItemClickable {
public:
    ControlItemImage(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // Makes the shown picture for the size: the picture itself at its own
    // size, else "hq" bicubic resampling or the nearest pixels.
    void Rescale(int width, int height);
    const wxImage& GetShownPicture() const { return shown_; }

protected:
    void PaintItem(wxDC& dc) override;

private:
    void Load();
    void OnSize(wxSizeEvent& event);

    wxImage picture_;
    wxImage shown_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemImage);
};
