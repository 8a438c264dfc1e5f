#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

class ParameterTexts;

// What the drive itself names: the name the user gave it ("def_name" of
// kTextLanguageId), the language of its texts and its filter groups.
class DriveNaming {
public:
    explicit DriveNaming(const ParameterTexts& texts) : texts_(texts) {}

    void SetDeviceName(const std::wstring& name) { deviceName_ = name; }
    const std::wstring& GetDeviceName() const { return deviceName_; }
    void SetDriveLanguage(const std::wstring& language) { driveLanguage_ = language; }
    const std::wstring& GetDriveLanguage() const { return driveLanguage_; }
    // Indexed by filter-group number; filled by the family from the drive.
    void SetFilterGroupNames(std::vector<std::wstring> names) { filterGroupNames_ = std::move(names); }
    // Grows the drive's own names with empty texts up to the index.
    void SetFilterGroupNameAt(size_t index, const std::wstring& name)
    {
        if (filterGroupNames_.size() <= index)
            filterGroupNames_.resize(index + 1);
        filterGroupNames_[index] = name;
    }
    size_t GetFilterGroupNameCount() const { return filterGroupNames_.size(); }
    // The drive's own entry inside its list (also an empty one), else the
    // vector's templates' name, else empty.
    std::wstring GetFilterGroupName(int32_t index) const;

private:
    const ParameterTexts& texts_;
    std::wstring deviceName_;
    std::wstring driveLanguage_;
    std::vector<std::wstring> filterGroupNames_;
};

} // namespace zkx
