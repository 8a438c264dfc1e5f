#include "zkx/widgets/popup_marks.h"

#include <wx/dcmemory.h>

namespace zkx {

namespace {

const wxColour kOkGreen(0x00, 0xC0, 0x00);
const wxColour kCancelRed(0xFF, 0x00, 0x00);
const wxColour kTransparent(255, 0, 255);

enum class Mark { kTick, kCross };

wxBitmap MakeMark(Mark mark, int side)
{
    wxBitmap bitmap(side, side, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kTransparent));
        dc.Clear();
        dc.SetPen(wxPen(mark == Mark::kTick ? kOkGreen : kCancelRed, side > 10 ? 2 : 1));
        const int e = side - 2;
        if (mark == Mark::kTick) {
            dc.DrawLine(1, side / 2, side * 2 / 5, e);
            dc.DrawLine(side * 2 / 5, e, e, 2);
        } else {
            dc.DrawLine(2, 2, e, e);
            dc.DrawLine(2, e, e, 2);
        }
    }
    bitmap.SetMask(new wxMask(bitmap, kTransparent));
    return bitmap;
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
        dc.DrawRectangle(kWidth / 2 - 1, 3, 2, 5);
        dc.DrawRectangle(kWidth / 2 - 1, 10, 2, 2);
    }
    return bitmap;
}

} // namespace zkx
