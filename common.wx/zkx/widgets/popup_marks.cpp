/*
 * Draws the small marks in memory and builds a bitmap button that fits them. Tick and cross share
 * MakeMark, which makes opacity out of the brightness of a drawing, while the error mark is
 * painted opaque in its final colours. The button first loses its padding and minimum size through
 * a GTK style rule and is then set to the wanted side.
 */
#include "zkx/widgets/popup_marks.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtk/gtk.h>

namespace zkx {

namespace {

const wxColour kOkGreen(0x00, 0xC0, 0x00);
const wxColour kCancelRed(0xFF, 0x00, 0x00);

enum class Mark { kTick, kCross };

// Drawn white on black first, the brightness becomes the mark's opacity: the
// smoothed edges then blend with any button face instead of showing the
// colour of a mask.
wxBitmap MakeMark(Mark mark, int side)
{
    wxBitmap coverage(side, side, 24);
    {
        // The inner block ends the DC's life, so the bitmap is no longer selected into it when it
        // is converted below.
        wxMemoryDC dc(coverage);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxWHITE, side > 10 ? 2 : 1));
        // For side 16 the pen is 2 wide and e is 14: the tick runs from (1,8) to (6,14) and up to
        // (14,2).
        const int e = side - 2;
        if (mark == Mark::kTick) {
            dc.DrawLine(1, side / 2, side * 2 / 5, e);
            dc.DrawLine(side * 2 / 5, e, e, 2);
        } else {
            dc.DrawLine(2, 2, e, e);
            dc.DrawLine(2, e, e, 2);
        }
    }
    wxImage image = coverage.ConvertToImage();
    image.InitAlpha();
    const wxColour colour = mark == Mark::kTick ? kOkGreen : kCancelRed;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            // Red must be read before SetRGB overwrites it. In a white on black drawing the three
            // channels are equal, so one is enough.
            image.SetAlpha(x, y, image.GetRed(x, y));
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
        }
    return wxBitmap(image);
}

} // namespace

wxBitmap MakeTickMark(int side)
{
    return MakeMark(Mark::kTick, side);
}

wxBitmap MakeCrossMark(int side)
{
    return MakeMark(Mark::kCross, side);
}

wxBitmapButton* MakeMarkButton(wxWindow* parent, int id, const wxBitmap& mark, int side)
{
    auto* button = new wxBitmapButton(parent, id, mark, wxDefaultPosition, wxSize(side, side),
                                      wxBORDER_SIMPLE | wxBU_AUTODRAW | wxBU_EXACTFIT, wxDefaultValidator, "button");
    if (auto* widget = static_cast<GtkWidget*>(button->GetHandle())) {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "button { padding: 0; min-width: 0; min-height: 0; }", -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // The style context holds its own reference to the provider, so the one from its creation
        // is dropped here.
        g_object_unref(css);
    }
    button->SetSize(side, side);
    button->SetMinSize(wxSize(side, side));
    return button;
}

wxBitmap MakeErrorMark()
{
    constexpr int kWidth = 16;
    constexpr int kHeight = 14;
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(wxPen(kCancelRed, 1));
        dc.DrawRectangle(0, 0, kWidth, kHeight);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // The bar covers x 7 to 8 and y 3 to 7, the dot below it the same columns at y 10 to 11.
        dc.DrawRectangle(kWidth / 2 - 1, 3, 2, 5);
        dc.DrawRectangle(kWidth / 2 - 1, 10, 2, 2);
    }
    return bitmap;
}

} // namespace zkx
