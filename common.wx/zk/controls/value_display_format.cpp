/*
 * Reads the display keys once, at construction, and turns values into text from the stored
 * settings. Numbers go through FormatDoubleValue; NaN is put together here.
 */
#include "zk/controls/value_display_format.h"

#include "zk/format/value_format.h"
#include "zk/property/property_map.h"

#include <algorithm>
#include <cmath>

namespace zk {

ValueDisplayFormat::ValueDisplayFormat(const PropertyMap& properties)
    : nanText_(properties.GetString(L"display NAN text", L"")),
      groupSeparator_(properties.GetString(L"display group separator", L"")),
      unit_(properties.GetString(L"unit", L"")),
      unitPrefix_(properties.GetString(L"display unit prefix", L"")),
      unitSuffix_(properties.GetString(L"display unit suffix", L""))
{
    // The setters apply the upper bounds to the property values too. Negative numbers pass
    // unchanged, so the default of -1 survives.
    SetPrecision(properties.GetLong(L"prec", -1));
    SetWidth(properties.GetLong(L"display double width", -1));
}

void ValueDisplayFormat::SetPrecision(int32_t precision) { precision_ = std::min(precision, kMaxPrecision); }

void ValueDisplayFormat::SetWidth(int32_t width) { width_ = std::min(width, kMaxWidth); }

std::wstring ValueDisplayFormat::FormatDouble(double value) const
{
    // Prefix and suffix appear only along with a unit; precision, width and grouping do not touch
    // the NaN text.
    if (std::isnan(value))
        return unit_.empty() ? nanText_ : nanText_ + unitPrefix_ + unit_ + unitSuffix_;
    return FormatDoubleValue(value, precision_, width_, unit_, groupSeparator_, unitPrefix_, unitSuffix_);
}

} // namespace zk
