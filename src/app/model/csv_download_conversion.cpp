#include "app/model/csv_download_conversion.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/detached_document_shell.h"
#include "model/document_ids.h"
#include "model/parameter_attribute_names.h"
#include "zk/csv/text_file_lines.h"
#include "zk/platform/file_read.h"
#include "zk/restext/library_texts.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_parse.h"

#include <cwctype>
#include <filesystem>
#include <optional>

namespace app {

namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr std::wstring_view kApplicationSuffix = L"_Appl.csv";
constexpr int32_t kPowerRowNumber = 257;
constexpr size_t kNameUnits = 16;
constexpr double kLargestAddress = 4294967295.0;

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// The first 16 UTF-16 code units, a character beyond U+FFFF counting two and
// never cut in half.
std::wstring CutName(const std::wstring& text)
{
    size_t units = 0;
    size_t end = 0;
    for (; end < text.size(); ++end) {
        const size_t width = static_cast<uint32_t>(text[end]) > 0xFFFF ? 2 : 1;
        if (units + width > kNameUnits)
            break;
        units += width;
    }
    return text.substr(0, end);
}

// One data row: fields split at every ";", missing ones empty.
class Row {
public:
    explicit Row(const std::wstring& line)
    {
        size_t start = 0;
        for (size_t at = line.find(L';'); at != std::wstring::npos; at = line.find(L';', start)) {
            fields_.push_back(line.substr(start, at - start));
            start = at + 1;
        }
        fields_.push_back(line.substr(start));
    }
    // Fields count from 1.
    const std::wstring& Field(size_t number) const
    {
        static const std::wstring empty;
        return number - 1 < fields_.size() ? fields_[number - 1] : empty;
    }
    // Leading blanks and a sign, digits up to the first other character;
    // no digits read as 0.
    int64_t Integer(size_t number) const { return zk::ParseInt64Text(Field(number), 10, 0).value; }
    int32_t Long(size_t number) const { return static_cast<int32_t>(Integer(number)); }
    uint16_t Number() const { return static_cast<uint16_t>(Integer(1)); }
    // The whole text a number in the "C" locale, "," taken as the point, so
    // a table reads the same whatever the user's locale.
    std::optional<double> Double(size_t number) const
    {
        const std::wstring text = ReplaceAll(Field(number), L",", L".");
        const zk::DoubleParseResult parsed = zk::ParseDoubleText(text, 0.0, zk::kParseInCLocale);
        if (text.empty() || parsed.error || !parsed.complete)
            return std::nullopt;
        return parsed.value;
    }
    // Lower case; "h" at the end reads the hexadecimal digits before it as
    // an unsigned value, anything else a signed decimal.
    zk::VariantValue MmiNumber(size_t number) const
    {
        const std::wstring text = Lower(Field(number));
        if (!text.empty() && text.back() == L'h')
            return static_cast<uint32_t>(zk::ParseUInt64Text(text.substr(0, text.size() - 1), 16, 0).value);
        return static_cast<int32_t>(zk::ParseInt64Text(text, 10, 0).value);
    }

private:
    std::vector<std::wstring> fields_;
};

struct TableFile {
    std::wstring path;
    std::vector<Row> rows;
    std::vector<size_t> lineNumbers;
};

// The table, or nothing with cause telling why the file could not be read
// (kRead when it was read but is no text).
std::optional<TableFile> ReadTable(const std::wstring& path, zk::FileReadResult& cause)
{
    std::string bytes;
    cause = zk::ReadWholeFile(zk::WideToUtf8(path), bytes);
    if (cause != zk::FileReadResult::kRead)
        return std::nullopt;
    // Decoded a line at a time: the table is never held whole as wide text.
    zkx::TextFileLines lines;
    if (!lines.Load(std::move(bytes), zkx::TextConversion::kAuto))
        return std::nullopt;
    TableFile table{path, {}, {}};
    std::wstring line;
    for (size_t number = 1; lines.Next(line); ++number) {
        if (line.empty())
            continue;
        table.rows.emplace_back(line);
        table.lineNumbers.push_back(number);
    }
    return table;
}

class Converter {
public:
    enum class RowSelection { kAll, kAllBut257 };

    Converter(dravik::DravikDocumentCore& document, CsvConversion& conversion)
        : document_(document), conversion_(conversion)
    {
    }

    bool ReadPowerRow257(const TableFile& power)
    {
        for (size_t i = 0; i < power.rows.size(); ++i) {
            if (power.rows[i].Number() == kPowerRowNumber)
                return ReadParameterRow(power, i, RowRules::kNumbersOnly);
        }
        return true;
    }

    bool ReadParameterRows(const TableFile& table, RowSelection selection, bool addressRule)
    {
        for (size_t i = 0; i < table.rows.size(); ++i) {
            if (selection == RowSelection::kAllBut257 && table.rows[i].Number() == kPowerRowNumber)
                continue;
            if (!ReadParameterRow(table, i, addressRule ? RowRules::kAddressUnit : RowRules::kNumbersOnly))
                return false;
        }
        return true;
    }

    void ReadMmiRows(const TableFile& mmi)
    {
        for (const Row& row : mmi.rows) {
            const uint16_t number = row.Number();
            if (number == 31 || number == 32)
                continue;
            const zkx::NativeID id = document_.Editing().CreateParameterFromTable(zkx::kMmiGroup, number, false);
            SetIntegerFields(id, row);
            Set(id, names::kMmiLimitLo, row.MmiNumber(11));
            Set(id, names::kMmiLimitHi, row.MmiNumber(12));
            Set(id, names::kMmiValueDef, row.MmiNumber(13));
            Set(id, names::kMmiValue, row.MmiNumber(14));
        }
    }

private:
    enum class RowRules { kNumbersOnly, kAddressUnit };

    // An object that could not be made (a number from 1024 on, or one made
    // by an earlier row) takes nothing, but its numbers must still read.
    void Set(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        if (id != 0)
            document_.Editing().SetParameterValue(id, key, value, true, nullptr, -1);
    }

    void SetIntegerFields(zkx::NativeID id, const Row& row)
    {
        static constexpr std::wstring_view kIntegerKeys[] = {names::kGroup,  names::kPwlRd,  names::kPwlWr,
                                                             names::kUcsel,  names::kStatus, names::kGroupIndex};
        for (size_t i = 0; i < std::size(kIntegerKeys); ++i)
            Set(id, kIntegerKeys[i], row.Long(2 + i));
        Set(id, names::kDefName, CutName(row.Field(8)));
        Set(id, names::kUsrName, CutName(row.Field(9)));
        Set(id, zkx::kUnitKey, CutName(row.Field(10)));
    }

    bool ReadParameterRow(const TableFile& table, size_t index, RowRules rules)
    {
        const Row& row = table.rows[index];
        const zkx::NativeID id = document_.Editing().CreateParameterFromTable(zkx::kParameterGroup, row.Number(), false);
        SetIntegerFields(id, row);
        std::optional<double> numbers[4];
        for (size_t i = 0; i < 4; ++i) {
            numbers[i] = row.Double(11 + i);
            if (!numbers[i]) {
                conversion_.errorText_ = zkx::texts::application::ErrorFileFormat.Format1(
                    table.path + L":" + std::to_wstring(table.lineNumbers[index]));
                return false;
            }
        }
        // An address parameter spans the whole unsigned range whatever its row says.
        if (rules == RowRules::kAddressUnit && CutName(row.Field(10)) == L"ipv4") {
            numbers[0] = 0.0;
            numbers[1] = kLargestAddress;
        }
        Set(id, names::kLimitLo, *numbers[0]);
        Set(id, names::kLimitHi, *numbers[1]);
        Set(id, names::kValue2, *numbers[2]);
        Set(id, zkx::kValueKey, *numbers[3]);
        return true;
    }

    dravik::DravikDocumentCore& document_;
    CsvConversion& conversion_;
};

// A companion table that cannot be read adds no rows; the log names it.
std::optional<TableFile> ReadCompanion(const std::wstring& path, CsvConversion& conversion)
{
    zk::FileReadResult cause = zk::FileReadResult::kRead;
    std::optional<TableFile> table = ReadTable(path, cause);
    if (!table) {
        conversion.missingFiles_.push_back(path);
    }
    return table;
}

// The input with "." and ".." cleaned up as text, as the user wrote it,
// unless that names another folder than the system reaches: ".." after a
// symbolic link leads out of the link's target, not back to the folder that
// holds the link. Then the folder the system reaches is taken; the name
// itself stays as given, also when it is a link.
std::filesystem::path ResolveInput(const std::wstring& applicationCsv)
{
    const std::filesystem::path given = std::filesystem::absolute(applicationCsv);
    const std::filesystem::path lexical = given.lexically_normal();
    std::error_code error;
    const std::filesystem::path reached = std::filesystem::canonical(given.parent_path(), error);
    if (error || std::filesystem::equivalent(reached, lexical.parent_path(), error))
        return lexical;
    return reached / given.filename();
}

} // namespace

CsvConversionNames MakeCsvConversionNames(const std::wstring& applicationCsv, const std::wstring& downloadExtension)
{
    const std::filesystem::path input = ResolveInput(applicationCsv);
    CsvConversionNames names;
    names.folder_ = input.parent_path().wstring();
    const std::wstring name = input.filename().wstring();
    const std::filesystem::path folder = input.parent_path();
    names.application_ = input.wstring();
    names.power_ = (folder / ReplaceAll(name, kApplicationSuffix, L"_Power.csv")).wstring();
    names.mmi_ = (folder / ReplaceAll(name, kApplicationSuffix, L"_HMI.csv")).wstring();
    const std::wstring base = name.substr(0, name.rfind(L'_') == std::wstring::npos ? name.size() : name.rfind(L'_'));
    names.deviceType_ = name.substr(0, name.find(L'_'));
    names.defaultFile_ = (folder / (base + L".default" + Lower(names.deviceType_))).wstring();
    names.downloadFile_ = (folder / (base + L"." + downloadExtension)).wstring();
    return names;
}

CsvConversion ConvertCsvToDownloadFile(const std::wstring& applicationCsv, const std::wstring& downloadExtension)
{
    CsvConversion conversion;
    conversion.names_ = MakeCsvConversionNames(applicationCsv, downloadExtension);
    const CsvConversionNames& names = conversion.names_;
    if (!names.application_.ends_with(kApplicationSuffix)) {
        conversion.result_ = CsvConversionResult::kWrongName;
        conversion.errorText_ = zkx::texts::application::ErrorFileType.Format1(names.application_);
        return conversion;
    }
    zk::FileReadResult cause = zk::FileReadResult::kRead;
    const std::optional<TableFile> application = ReadTable(names.application_, cause);
    if (!application) {
        conversion.result_ = CsvConversionResult::kInputUnreadable;
        conversion.errorText_ = zkx::texts::application::ErrorFileOpen.Format1(names.application_);
        // A FIFO, a folder or a file the user may not read says so, not just
        // that it could not be opened.
        if (cause != zk::FileReadResult::kRead)
            conversion.errorText_ += L" (" + zk::FileReadResultText(cause) + L")";
        return conversion;
    }
    // Without a parameter the files written would hold none and replace good ones.
    if (application->rows.empty()) {
        conversion.result_ = CsvConversionResult::kNoParameters;
        conversion.errorText_ = zkx::texts::application::ErrorFileFormat.Format1(names.application_);
        return conversion;
    }
    const std::optional<TableFile> power = ReadCompanion(names.power_, conversion);
    const std::optional<TableFile> mmi = ReadCompanion(names.mmi_, conversion);

    zkx::DetachedDocumentShell shell;
    dravik::DravikDocumentCore document(shell);
    document.DravikFeatures().SetDeviceDocument(true);
    document.SetReady();
    Converter converter(document, conversion);
    conversion.result_ = CsvConversionResult::kBadNumber;
    if (power && !converter.ReadPowerRow257(*power))
        return conversion;
    document.GetParameters()->Setters().SetStringValue(zkx::kDeviceTypeTextId, names.deviceType_, nullptr);
    if (!converter.ReadParameterRows(*application, Converter::RowSelection::kAll, true))
        return conversion;
    if (power && !converter.ReadParameterRows(*power, Converter::RowSelection::kAllBut257, false))
        return conversion;
    if (mmi)
        converter.ReadMmiRows(*mmi);

    if (!document.Files().WriteParameterFile(names.defaultFile_, dravik::MakeDravikFileHeader())) {
        conversion.result_ = CsvConversionResult::kDefaultFileFailed;
        return conversion;
    }
    conversion.result_ = document.Files().WriteDownloadFile(names.downloadFile_) ? CsvConversionResult::kWritten
                                                                         : CsvConversionResult::kDownloadFileFailed;
    return conversion;
}

} // namespace app
