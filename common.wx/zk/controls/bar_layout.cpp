/*
 * Divides the client area of a bar graph into strips by cutting pieces off a shrinking rectangle.
 * LayOutBar takes the margins first, then the bar, the gap and the text from the bottom up, and
 * gives what is left to the top strip. Each cut removes its strip from the remainder, so strips
 * cannot overlap, and the order of the cuts decides where each one lies.
 */
#include "zk/controls/bar_layout.h"

#include <algorithm>

namespace zk {

namespace {

Rect EmptyStrip(const Rect& r) { return Rect{r.x, r.y, 0, 0}; }

} // namespace

Rect SplitRectLeft(Rect& r, int32_t a)
{
    if (a <= 0 || a > r.width)
        return EmptyStrip(r);
    Rect strip{r.x, r.y, a, r.height};
    r.x += a;
    r.width -= a;
    return strip;
}

Rect SplitRectRight(Rect& r, int32_t a)
{
    if (a <= 0 || a > r.width)
        return EmptyStrip(r);
    // The strip is computed before r shrinks, since its position depends on the old width.
    Rect strip{r.x + r.width - a, r.y, a, r.height};
    r.width -= a;
    return strip;
}

Rect SplitRectTop(Rect& r, int32_t a)
{
    if (a <= 0 || a > r.height)
        return EmptyStrip(r);
    Rect strip{r.x, r.y, r.width, a};
    r.y += a;
    r.height -= a;
    return strip;
}

Rect SplitRectBottom(Rect& r, int32_t a)
{
    if (a <= 0 || a > r.height)
        return EmptyStrip(r);
    Rect strip{r.x, r.y + r.height - a, r.width, a};
    r.height -= a;
    return strip;
}

BarTextAlignment BarAlignmentFromFlags(int flags)
{
    // Right is tested first and wins if both flags are set.
    if (flags & 0x200)
        return BarTextAlignment::kRight;
    if (flags & 0x100)
        return BarTextAlignment::kCentre;
    return BarTextAlignment::kLeft;
}

int32_t BarHeight(int32_t value, uint32_t maximum, int32_t available)
{
    if (maximum == 0 || available <= 0)
        return 0;
    // As unsigned, a negative value is huge and is capped at the maximum, so -1 shows a full bar.
    const uint32_t shown = std::min(static_cast<uint32_t>(value), maximum);
    // The stored maximum is a 32-bit integer whose default has all bits set;
    // taken as signed it is -1, and the quotient follows the signed rule.
    const int64_t numerator = static_cast<int64_t>(static_cast<int32_t>(shown)) * available;
    const int64_t height = numerator / static_cast<int32_t>(maximum);
    return static_cast<int32_t>(std::clamp<int64_t>(height, INT32_MIN, INT32_MAX));
}

bool LayOutBar(const Rect& client, int32_t tw, int32_t th, const BarSettings& s, BarLayout& out)
{
    if (client.width < 0 || client.height < 0 || tw < 0 || th < 0)
        return false;
    out = BarLayout{};
    // Margins are used only if the text and five border heights fit: 20 + 5 * 15 = 95, so a client
    // 60 high gets none. The sum is 64-bit because the border height may be close to the int
    // limit.
    const int64_t needed = static_cast<int64_t>(th) + 5 * static_cast<int64_t>(s.borderHeight);
    const int32_t margin = needed <= client.height ? s.borderHeight : 0;
    Rect q = client;
    out.bottomMargin = SplitRectBottom(q, margin);
    out.topMargin = SplitRectTop(q, margin);
    const int32_t gap = th >= 1 ? s.centreGapHeight : 0;

    // Gap and text are reserved before the bar is sized, so a full bar still leaves room for them.
    const int64_t available = static_cast<int64_t>(q.height) - gap - th;
    const int32_t hb = BarHeight(s.value, s.maximum, static_cast<int32_t>(std::clamp<int64_t>(available, 0, INT32_MAX)));
    // hb can be 0 or negative, for instance with the default maximum, which divides as -1; the cut
    // then leaves q alone and the bar is empty.
    out.bar = SplitRectBottom(q, hb);

    const int32_t b = s.barBorderWidth;
    // Side strips need a bar wider than three borders, so that what remains between them is wider
    // than one border.
    if (b > 0 && 3 * static_cast<int64_t>(b) < out.bar.width) {
        out.leftOfBar = SplitRectLeft(out.bar, b);
        out.rightOfBar = SplitRectRight(out.bar, b);
    } else {
        out.leftOfBar = EmptyStrip(out.bar);
        out.rightOfBar = EmptyStrip(out.bar);
    }

    if (tw >= 1) {
        out.gap = SplitRectBottom(q, gap);
        out.text = SplitRectBottom(q, th);
        // left and right always add up to d, which leaves the text strip exactly tw wide. With d =
        // 70 and a border of 15, right alignment gives 55 and 15, centre 35 and 35. Text wider
        // than the strip gets no side strips.
        const int32_t d = out.text.width - tw;
        int32_t left = 0;
        int32_t right = 0;
        if (d >= 1) {
            const int32_t t = std::max(s.textBorderWidth, 0);
            switch (s.alignment) {
            case BarTextAlignment::kRight:
                right = std::min(t, d);
                left = d - right;
                break;
            case BarTextAlignment::kCentre:
                left = d / 2;
                right = d - left;
                break;
            case BarTextAlignment::kLeft:
                left = std::min(t, d);
                right = d - left;
                break;
            }
        }
        out.leftOfText = SplitRectLeft(out.text, left);
        out.rightOfText = SplitRectRight(out.text, right);
    } else {
        out.gap = EmptyStrip(q);
        out.text = EmptyStrip(q);
        out.leftOfText = EmptyStrip(q);
        out.rightOfText = EmptyStrip(q);
    }

    // Whatever no strip claimed lies directly below the top margin and joins it, including the gap
    // and text height when tw is 0.
    if (q.height > 0) {
        // Without margins the top strip is empty; it takes the whole width so
        // the space above the text is still painted.
        if (out.topMargin.width == 0)
            out.topMargin = Rect{q.x, q.y, q.width, q.height};
        else
            out.topMargin.height += q.height;
    }
    return true;
}

} // namespace zk
