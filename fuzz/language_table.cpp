// Language tables are files a user may edit or replace: the column listing
// and the full read see them as they come.
#include "zk/language/language_columns.h"
#include "zk/language/language_tables.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class IgnoredMessages : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring&, const std::vector<std::wstring>*) override {}
};

// The table lives in a folder of its own, removed when the run ends.
struct TableFolder {
    TableFolder() { std::filesystem::create_directories(path); }
    ~TableFolder() { std::filesystem::remove_all(path); }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_language_table." + std::to_string(getpid()));
};

const std::filesystem::path& Folder()
{
    static const TableFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = Folder() / "text.csv";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    zk::LanguageTables tables(Folder().wstring());
    IgnoredMessages messages;
    const std::vector<std::wstring> entries = tables.ListLanguageColumns(L"text.csv");
    if (entries.empty())
        std::abort();
    for (const std::wstring& entry : entries) {
        tables.ReadLanguageFile(entry, false, messages);
        tables.ReadLanguageFile(entry, true, messages);
    }
    return 0;
}
