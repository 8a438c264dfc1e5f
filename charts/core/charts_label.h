#pragma once

// Texts on an optional rounded box (the axes are made of them), and the
// ordered label list of an axis.

#include "charts/core/charts_element.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

// Copies share one set of values.
class ChartsLabelOptions {
public:
    struct RefData {
        ChartsTextSettings text;
        bool background;
        ChartsBoxSettings box;
    };

    // Without values: a label with these options measures and draws nothing.
    ChartsLabelOptions() = default;
    ChartsLabelOptions(const ChartsTextSettings& text, bool background, const ChartsBoxSettings& box)
        : data_(std::make_shared<const RefData>(RefData{text, background, box}))
    {
    }

    bool HasData() const { return data_ != nullptr; }
    const ChartsTextSettings& TextSettings() const { return data_->text; }
    bool HasBackground() const { return data_ && data_->background; }
    const ChartsBoxSettings& Box() const { return data_->box; }

private:
    std::shared_ptr<const RefData> data_;
};

class ChartsLabel : public ChartsElement {
public:
    ChartsLabel(std::wstring text, ChartsLabelOptions options);

    void Draw(ChartsCanvas& canvas) const override;
    bool HitTest(ChartsPixel) const override { return false; }
    ChartsPoint GetTooltipAnchor() const override { return {}; }

    // Takes the text's extent in the options' font, truncated to pixels.
    void FitToText(ChartsCanvas& canvas);
    void SetPosition(ChartsPoint position) { position_ = position; }
    ChartsPoint GetPosition() const { return position_; }
    ChartsSize GetSize() const { return size_; }
    void SetMargins(const ChartsMargins& margins) { margins_ = margins; }
    const std::wstring& GetText() const { return text_; }

private:
    ChartsLabelOptions options_;
    std::wstring text_;
    ChartsPoint position_;
    ChartsSize size_{0, 0};
    ChartsMargins margins_;
};

class ChartsLabelSet {
public:
    template <typename Iterator>
    void Assign(Iterator first, Iterator last)
    {
        labels_.assign(first, last);
    }
    void Add(ChartsLabel label) { labels_.push_back(std::move(label)); }

    void FitAll(ChartsCanvas& canvas);
    double MaxWidth() const { return maxWidth_; }
    void DrawAll(ChartsCanvas& canvas) const;

    size_t size() const { return labels_.size(); }
    bool empty() const { return labels_.empty(); }
    ChartsLabel& operator[](size_t index) { return labels_[index]; }
    const ChartsLabel& operator[](size_t index) const { return labels_[index]; }

private:
    std::vector<ChartsLabel> labels_;
    double maxWidth_ = 0;
};

} // namespace charts
