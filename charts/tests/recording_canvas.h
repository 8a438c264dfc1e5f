#pragma once

// A canvas that records what the charts draw, with fixed text sizes: by
// default 10 pixels per character and the font's pixel height, or the size
// set for a text.

#include "charts/core/charts_canvas.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace charts::test {

struct RecordedFill {
    ChartsPath path;
    ChartsColour fill;
    std::optional<ChartsStrokeSettings> outline;
};

struct RecordedLine {
    ChartsPoint from;
    ChartsPoint to;
    ChartsStrokeSettings pen;
};

struct RecordedText {
    std::wstring text;
    ChartsPoint position;
    ChartsTextSettings font;
};

class RecordingCanvas : public ChartsCanvas {
public:
    void FillPath(const ChartsPath& path, const ChartsColour& fill, const ChartsStrokeSettings* outline) override
    {
        fills.push_back({path, fill, outline ? std::optional(*outline) : std::nullopt});
    }
    void StrokeLine(ChartsPoint from, ChartsPoint to, const ChartsStrokeSettings& pen) override
    {
        lines.push_back({from, to, pen});
    }
    ChartsTextExtent MeasureText(const ChartsTextSettings& font, const std::wstring& text) override
    {
        measuredColours.push_back(font.GetColour());
        const auto found = sizes.find(text);
        if (found != sizes.end())
            return found->second;
        return {10.0 * text.size(), static_cast<double>(font.GetSize())};
    }
    void DrawText(const std::wstring& text, ChartsPoint position, const ChartsTextSettings& font) override
    {
        texts.push_back({text, position, font});
    }

    void Clear()
    {
        fills.clear();
        lines.clear();
        texts.clear();
    }

    // The last text drawn with these characters: a tooltip paints last.
    const RecordedText* FindText(const std::wstring& text) const
    {
        for (auto t = texts.rbegin(); t != texts.rend(); ++t)
            if (t->text == text)
                return &*t;
        return nullptr;
    }

    std::map<std::wstring, ChartsTextExtent> sizes;
    std::vector<RecordedFill> fills;
    std::vector<RecordedLine> lines;
    std::vector<RecordedText> texts;
    std::vector<ChartsColour> measuredColours;
};

} // namespace charts::test
