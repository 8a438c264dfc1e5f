// The batch plan's texts from the command line: the -u text, a download
// file's name and the brand's extensions, whatever they hold.
// Input lines: the -u text; a download file; optionally the download,
// parameter and motor extensions separated by ",".
//   - the -u text splits at its first ";" and nothing is lost;
//   - a version is "a.b" of decimal numbers 0 to 65535, and the version the
//     log shows for it reads back to it;
//   - a file's kind follows from its extension alone, without case;
//   - a plan holding both is made and every step described.

#include "app/model/batch_plan.h"
#include "app/model/firmware_version_check.h"
#include "fuzz_fail.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    for (;;) {
        const size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::wstring_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::optional<uint32_t> DecimalUpTo65535(std::wstring_view text)
{
    if (text.empty())
        return std::nullopt;
    uint32_t value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - L'0');
        if (value > 0xFFFF)
            return std::nullopt;
    }
    return value;
}

std::optional<uint32_t> VersionOf(std::wstring_view text)
{
    const size_t dot = text.find(L'.');
    if (dot == std::wstring_view::npos)
        return std::nullopt;
    const auto major = DecimalUpTo65535(text.substr(0, dot));
    const auto minor = DecimalUpTo65535(text.substr(dot + 1));
    if (!major || !minor)
        return std::nullopt;
    return *major << 16 | *minor;
}

void CheckUpdateText(const std::wstring& text)
{
    const app::FirmwareUpdateRequest request = app::SplitFirmwareUpdateText(text);
    if (text.find(L';') == std::wstring::npos)
        FuzzCheck(request.version_.empty() && request.file_ == text, "without \";\" the whole text is the file");
    else
        FuzzCheck(request.version_.find(L';') == std::wstring::npos && request.version_ + L";" + request.file_ == text,
                  "the text splits at its first \";\"");
    for (const std::wstring& version : {request.version_, text}) {
        const std::optional<uint32_t> parsed = app::ParseFirmwareVersion(version);
        FuzzCheck(parsed == VersionOf(version), "a version is a.b of numbers 0 to 65535");
        if (parsed)
            FuzzCheck(app::ParseFirmwareVersion(app::FormatFirmwareVersion(*parsed)) == parsed,
                      "the version the log shows reads back");
    }
}

std::wstring AsciiUpper(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

void CheckDownloadFile(const std::wstring& path, const app::DownloadExtensions& extensions)
{
    const app::DownloadFileType type = app::ClassifyDownloadFile(path, extensions);
    const std::wstring extension = app::FileNameExtension(path);
    FuzzCheck(extension.find(L'/') == std::wstring::npos, "an extension lies in the file name");
    FuzzCheck(app::ClassifyDownloadFile(L"/folder/file." + extension, extensions) == type,
              "the kind follows from the extension alone");
    FuzzCheck(app::ClassifyDownloadFile(AsciiUpper(path), extensions) == type, "the kind ignores case");
    if (extension.empty())
        FuzzCheck(type == app::DownloadFileType::kUnknown || extensions.download_.empty() ||
                      extensions.parameter_.empty() || extensions.motor_.empty(),
                  "a file without extension has no kind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring input = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::wstring> lines = Split(input, L'\n');
    const std::wstring update = lines[0];
    const std::wstring file = lines.size() > 1 ? lines[1] : std::wstring();
    app::DownloadExtensions extensions;
    if (lines.size() > 2) {
        const std::vector<std::wstring> given = Split(lines[2], L',');
        extensions.download_ = given[0];
        extensions.parameter_ = given.size() > 1 ? given[1] : std::wstring();
        extensions.motor_ = given.size() > 2 ? given[2] : std::wstring();
    }

    CheckUpdateText(update);
    CheckDownloadFile(file, extensions);

    app::BatchPlanInput plan;
    plan.batchMode_ = !update.empty() && update.size() % 2 == 0;
    plan.hasOptions_ = true;
    plan.interface_ = L"serial.ziv:COM1";
    plan.options_.update_ = update;
    plan.options_.download_ = {file};
    plan.extensions_ = extensions;
    for (const app::BatchStep& step : app::MakeBatchPlan(plan))
        FuzzCheck(!app::DescribeBatchStep(step).empty(), "every step is described");
    return 0;
}
