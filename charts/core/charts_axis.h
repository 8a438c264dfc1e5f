#pragma once

// An axis: a line with tick marks and a row of labels, standing at the left
// of the plot (growing upwards) or along its bottom (growing to the right).

#include "charts/core/charts_label.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

class ChartsAxis : public ChartsElement {
public:
    ChartsAxis(std::string id, const ChartsAxisSettings& settings);

    void Draw(ChartsCanvas& canvas) const override;
    bool HitTest(ChartsPixel) const override { return false; }
    ChartsPoint GetTooltipAnchor() const override { return {}; }

    unsigned TickCount() const;
    // 0 when the axis has no interval or stands neither left nor bottom.
    double TickSpacing() const;
    ChartsPoint TickPosition(unsigned index) const;
    ChartsPoint PointAt(double fraction) const;

    void SetEnds(ChartsPoint start, ChartsPoint end);
    void FitLabels(ChartsCanvas& canvas) { labels_.FitAll(canvas); }
    void PlaceLabels();

    const std::string& GetId() const { return id_; }
    const ChartsAxisSettings& GetSettings() const { return settings_; }
    ChartsPoint GetStartPoint() const { return start_; }
    ChartsPoint GetEndPoint() const { return end_; }
    const ChartsLabelSet& GetLabels() const { return labels_; }

protected:
    void SetLabels(const std::vector<std::wstring>& texts);

private:
    double StartOffset() const;

    ChartsAxisSettings settings_;
    std::string id_;
    ChartsPoint start_;
    ChartsPoint end_;
    ChartsLabelSet labels_;
};

class ChartsCategoricalAxis : public ChartsAxis {
public:
    ChartsCategoricalAxis(std::string id, const std::vector<std::wstring>& labels,
                          const ChartsAxisSettings& settings);
    static std::shared_ptr<ChartsAxis> Make(std::string id, const std::vector<std::wstring>& labels,
                                            const ChartsAxisSettings& settings);
};

// A range of whole multiples of a power of ten around the given values.
struct ChartsNumericalRange {
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    unsigned steps = 0;
};

// Works out the range the axis settings and the values give. Non-finite ends
// take the other's value, ends stay within 1e300 and apart, so the range and
// its labels are always finite and at most 12 labels result.
ChartsNumericalRange ComputeNumericalRange(double minimum, double maximum, const ChartsAxisSettings& settings);

class ChartsNumericalAxis : public ChartsAxis {
public:
    ChartsNumericalAxis(std::string id, double minimum, double maximum, const ChartsAxisSettings& settings);
    static std::shared_ptr<ChartsAxis> Make(std::string id, double minimum, double maximum,
                                            const ChartsAxisSettings& settings);

    double GetMinValue() const { return range_.minimum; }
    double GetMaxValue() const { return range_.maximum; }
    double GetStep() const { return range_.step; }

private:
    ChartsNumericalRange range_;
};

} // namespace charts
