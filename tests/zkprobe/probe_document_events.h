#pragma once

// What the connect commands share: services that print what the user would
// read, and the typed values their --write options take.

#include "probe.h"
#include "probe_bytes.h"

#include "zk/app/headless_app_services.h"
#include "zk/value/number_scan.h"
#include "zk/value/variant_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkprobe {

// Errors and message boxes are what the user reads: printed as they come.
class PrintingAppServices : public zk::HeadlessAppServices {
public:
    std::wstring GetDisplayName() const override { return L"zkprobe"; }
    void LogError(std::wstring_view line) override { Print(line); }
    int ShowMessageBox(zk::WindowHandle, std::wstring_view message, const std::vector<std::wstring>*,
                       zk::MessageStyle) override
    {
        Print(message);
        return zk::message_id::kOk;
    }
};

// A value of TYPE ulong, long, double or text; none for another type or a
// text that is no such value.
inline std::optional<zk::VariantValue> ParseTypedValue(const std::wstring& type, const std::wstring& text)
{
    if (type == L"text")
        return zk::VariantValue(text);
    if (type == L"double") {
        const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), 0);
        if (text.empty() || *scan.end != 0)
            return std::nullopt;
        return zk::VariantValue(scan.value);
    }
    const bool isSigned = type == L"long";
    if (!isSigned && type != L"ulong")
        return std::nullopt;
    const auto magnitude = Number(text.starts_with(L'-') && isSigned ? text.substr(1) : text,
                                  isSigned ? 0x80000000ull : 0xFFFFFFFFull);
    if (!magnitude)
        return std::nullopt;
    if (!isSigned)
        return zk::VariantValue(static_cast<uint32_t>(*magnitude));
    const int64_t number = text.starts_with(L'-') ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    return zk::VariantValue(static_cast<int32_t>(number));
}

} // namespace zkprobe
