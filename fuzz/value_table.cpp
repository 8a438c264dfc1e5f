// The "value_table" property comes from device description tables and
// documents. Whatever parses must write back to a form that parses to the
// same table.
#include "zk/property/value_table.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring input = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    zk::ValueTable table;
    const bool parsed = table.Parse(input);
    if (parsed != zk::ValueTable::IsValidText(input) || parsed == table.ParseFailed())
        std::abort();

    for (int i = 1; i < table.GetCount(); ++i) {
        if (table.GetIdAt(i - 1) >= table.GetIdAt(i))
            std::abort();
    }
    std::vector<std::wstring> shown;
    table.AppendFormattedEntries(shown, input.substr(0, 8));
    if (shown.size() != static_cast<size_t>(table.GetCount()))
        std::abort();

    // Texts holding the separator or made of "-" alone cannot pass the text form.
    for (int i = 0; i < table.GetCount(); ++i) {
        const std::wstring text = table.GetTextAt(i, L"");
        if (text == L"-" || text.find(zk::ValueTable::kItemSeparator) != std::wstring::npos)
            return 0;
    }
    const zk::ValueTable again(table.ToString());
    if (again.ParseFailed() || again.ToString() != table.ToString())
        std::abort();
    return 0;
}
