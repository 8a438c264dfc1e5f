/*
 * Writes a value log line by line through one C file handle, which is null whenever no log is
 * open. Create must succeed before WriteLine can.
 */
#include "app/model/side_bar_value_log.h"

#include "zk/csv/csv_format.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"

namespace app {

bool SideBarValueLog::Create(const std::wstring& path, const std::wstring& separator)
{
    // Comes first so that an earlier handle is not leaked; a failed Create therefore also ends the
    // old log.
    Close();
    file_ = std::fopen(zk::WideToUtf8(path).c_str(), "wb");
    if (file_ == nullptr)
        return false;
    separator_ = separator;
    if (!WriteBytes(std::string("\xFF\xFE", 2))) {
        Close();
        return false;
    }
    return true;
}

bool SideBarValueLog::WriteLine(const std::vector<std::wstring>& fields)
{
    if (file_ == nullptr)
        return false;
    std::wstring line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator_;
        // The encoder gets the separator so that it can protect fields containing it.
        line += zkx::EncodeCsvField(fields[i], zkx::CsvFieldKind::kValue, zkx::kDefaultCsvQuote, separator_, i);
    }
    line += L"\r\n";
    return WriteBytes(zk::EncodeUtf16Le(line));
}

bool SideBarValueLog::WriteBytes(const std::string& bytes)
{
    // Needs an open file; both callers make sure of that.
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0;
}

void SideBarValueLog::Close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

} // namespace app
