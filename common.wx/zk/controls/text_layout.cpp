/*
 * Cuts text into lines and places a tip, using only the caller's measure and plain rectangles.
 * Both splitters run one step past the last character, so that the end of the text closes the last
 * line by the same branch as a line feed.
 */
#include "zk/controls/text_layout.h"

namespace zk {

namespace {

constexpr int kTipBreakWidth = 32000;
constexpr int kTipAreaMargin = 20;

} // namespace

std::vector<std::wstring> SplitTipLines(std::wstring_view text, const TextWidth& width)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    for (size_t i = 0;; ++i) {
        if (i == text.size() || text[i] == L'\n') {
            lines.push_back(line);
            line.clear();
            if (i == text.size())
                return lines;
        } else if ((text[i] == L' ' || text[i] == L'\t') && width(line) > kTipBreakWidth) {
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
}

Point PlaceTip(const Rect& area, const Size& tip, const Size& parentClient)
{
    const Rect around{area.x - kTipAreaMargin, area.y - kTipAreaMargin, area.width + 2 * kTipAreaMargin,
                      area.height + 2 * kTipAreaMargin};
    // An area {50, 50, 40, 20} grows to {30, 30, 80, 60}, so the tip starts at (30, 89), on the
    // grown area's last row.
    Point at{around.x, around.y + around.height - 1};
    if (at.y + tip.height > parentClient.height && around.y > tip.height)
        at.y = around.y - tip.height;
    // Only the right edge is corrected; x may stay negative for an area near the left edge.
    if (at.x + tip.width > parentClient.width)
        at.x = parentClient.width - tip.width;
    return at;
}

std::vector<std::wstring> WrapTextLines(std::wstring_view text, int maxWidth, const TextWidth& width)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    size_t lastBlank = std::wstring::npos; // in line
    for (size_t i = 0;; ++i) {
        if (i == text.size() || text[i] == L'\n') {
            lines.push_back(line);
            line.clear();
            lastBlank = std::wstring::npos;
            if (i == text.size())
                return lines;
            continue;
        }
        if (text[i] == L' ')
            lastBlank = line.size();
        line += text[i];
        // For "one two three" at 80 pixels and ten a character, "one two t" is too wide with i at
        // 8 and the blank at 7. Then i goes back by 9 - 7 - 1 = 1 to the blank, and the loop's ++i
        // resumes at the "t".
        if (maxWidth >= 0 && lastBlank != std::wstring::npos && width(line) > maxWidth) {
            // Go on after the blank: the part behind it starts the next line.
            i -= line.size() - lastBlank - 1;
            line.resize(lastBlank);
            lines.push_back(line);
            line.clear();
            lastBlank = std::wstring::npos;
        }
    }
}

} // namespace zk
