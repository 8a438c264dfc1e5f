#pragma once

#include <cstdint>
#include <string>

namespace zk {

class PropertyMap;

// The text a display control shows for a value, from the display keys of the
// control's own property map. Precision and width are bounded so that no key
// value can ask for an unbounded text.
class ValueDisplayFormat {
public:
    static constexpr int32_t kMaxPrecision = 20;
    static constexpr int32_t kMaxWidth = 100;

    explicit ValueDisplayFormat(const PropertyMap& properties);

    std::wstring FormatDouble(double value) const;

    void SetPrecision(int32_t precision);
    void SetWidth(int32_t width);
    void SetUnit(const std::wstring& unit) { unit_ = unit; }
    void SetUnitPrefix(const std::wstring& prefix) { unitPrefix_ = prefix; }

private:
    std::wstring nanText_;
    int32_t precision_ = -1;
    int32_t width_ = -1;
    std::wstring groupSeparator_;
    std::wstring unit_;
    std::wstring unitPrefix_;
    std::wstring unitSuffix_;
};

} // namespace zk
