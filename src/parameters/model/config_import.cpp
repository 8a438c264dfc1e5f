/*
 * Imports a semicolon-separated configuration file into one parameter group of a document.
 * ImportConfigFile opens the file, and ImportConfigRows checks the signature, looks for the row
 * with index 0 and hands that row and the later ones to RowImporter. Each row becomes one call
 * that creates a parameter from its fields, and the errors that come back by field are turned back
 * into column numbers. A bad row or column only adds a line to the report and the import goes on;
 * the status tells of problems with the file as a whole.
 */
#include "parameters/model/config_import.h"

#include "model/native_id.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_error_text.h"
#include "model/parameter_object.h"
#include "parameters/model/parameter_frame_rules.h"
#include "zk/app/software_errors.h"
#include "zk/csv/csv_text_file.h"
#include "zk/format/number_parsing.h"
#include "zk/restext/error_texts.h"
#include "zk/value/number_parse.h"

#include <array>
#include <cwctype>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;
namespace errors = texts::application;
using parameter_frame::FrameType;

// The index and 13 property columns. Shorter rows are passed over, and fields beyond these are not
// read.
constexpr size_t kImportFieldCount = 14;
constexpr int64_t kHighestImportIndex = 65535;
constexpr ParameterError kInvalidValueError = 1;
constexpr std::wstring_view kSignature = L"PLK";
constexpr std::wstring_view kDataStart = L"0";

// Columns 1 to 13; an HMI file's last four columns are integers.
constexpr std::array<std::wstring_view, 13> kParameterColumnKeys = {
    names::kGroup,   names::kPwlRd,   names::kPwlWr,    names::kUcsel, names::kStatus,
    names::kGroupIndex, names::kDefName, names::kUsrName, kUnitKey,      names::kLimitLo,
    names::kLimitHi, names::kValue2,  kValueKey,
};
// The key of a column stands one place lower here: column 10 takes entry 9, the lower limit, and
// column 13 takes entry 12, the value.
constexpr std::array<std::wstring_view, 13> kPanelColumnKeys = {
    names::kGroup,      names::kPwlRd,   names::kPwlWr,   names::kUcsel,      names::kStatus,
    names::kGroupIndex, names::kDefName, names::kUsrName, kUnitKey,           names::kMmiLimitLo,
    names::kMmiLimitHi, names::kMmiValueDef, names::kMmiValue,
};
constexpr size_t kFirstPanelIntegerColumn = 10;

// In place: the reader's fields are refilled for the next row anyway.
void TrimTrailingSpace(std::wstring& text)
{
    size_t end = text.size();
    while (end > 0 && std::iswspace(static_cast<wint_t>(text[end - 1])))
        --end;
    text.resize(end);
}

std::wstring Decimal(uint32_t number)
{
    return std::to_wstring(number);
}

// The text from offset on as one whole number of the radix, without a copy.
std::optional<int64_t> ReadWholeInteger(const std::wstring& text, size_t offset, int radix)
{
    const zk::Int64ParseResult parsed = zk::ParseInt64Text(text.c_str() + offset, radix, 0);
    // The number must use up the text: "12a" uses two of three characters and gives nothing, and
    // an empty text has no digits. The offset must not exceed the length of the text, or the
    // subtraction wraps round.
    if (parsed.error || !parsed.digits || static_cast<size_t>(parsed.used) != text.size() - offset)
        return std::nullopt;
    return parsed.value;
}

// The whole text as a 32-bit integer, decimal or hexadecimal after "#" or
// "0X" or before a final "H" ("31", "#1F", "0x1f", "1Fh"); nothing when it
// is no number. Trailing white space is trimmed from the field.
std::optional<int32_t> ReadPanelInteger(std::wstring& field)
{
    TrimTrailingSpace(field);
    bool error = false;
    const int32_t number = zk::ParseLongAuto(field, &error);
    if (error)
        return std::nullopt;
    return number;
}

// The index of a data row: decimal from 0 to 65535.
std::optional<uint32_t> ReadIndex(const std::wstring& text)
{
    const std::optional<int64_t> number = ReadWholeInteger(text, 0, 10);
    // Checked in 64 bits before narrowing: 65535 passes, while 65536 and -1 are refused and not
    // wrapped into another index.
    if (!number || *number < 0 || *number > kHighestImportIndex)
        return std::nullopt;
    return static_cast<uint32_t>(*number);
}

// Holds references to the document and the result, so both must outlive it. One importer serves
// all rows of a file and reuses its arrays.
class RowImporter {
public:
    RowImporter(InverterDocumentCore& document, uint16_t group, ConfigImportResult& result)
        : document_(document), group_(group), panel_(group == kMmiGroup), result_(result)
    {
        // The keys depend only on the group, so they are built once and not for each row.
        const auto& keys = panel_ ? kPanelColumnKeys : kParameterColumnKeys;
        for (size_t column = 1; column < kImportFieldCount; ++column)
            keys_[column] = zk::PropertyKey(keys[column - 1]);
    }

    // fields[0] comes trimmed of trailing space.
    void Import(CsvFields& fields, uint32_t row)
    {
        const std::wstring& indexText = fields[0];
        // A row without an index is left out silently, with no line in the report.
        if (indexText.empty())
            return;
        const std::optional<uint32_t> index = ReadIndex(indexText);
        std::array<ParameterError, kImportFieldCount> results{};
        NativeID id = 0;
        if (index) {
            CollectFields(fields);
            id = document_.Editing().CreateParameterFromFields(group_, *index, std::span(fields_.data(), fieldCount_),
                                                               results);
        }
        // Reached for an unreadable index as well as for a parameter the document did not create.
        // The row gets one line, and its column errors are dropped.
        if (id == 0) {
            AppendLine(errors::E602.Format2(indexText, Decimal(row)));
            return;
        }
        // A created parameter is listed even when some of its columns failed.
        result_.created.push_back({row, *index, id});
        // Results are numbered by field, not by column. If column 11 of a panel row is no number,
        // column 12 becomes field 10, so results[10] goes to column 12 and column 11 keeps the
        // error set in CollectFields.
        for (size_t field = 0; field < fieldCount_; ++field)
            columnErrors_[fieldColumns_[field]] = results[field];
        // Going by column puts unreadable numbers and errors from the document in one ascending
        // order.
        for (size_t column = 1; column < kImportFieldCount; ++column) {
            if (columnErrors_[column] != 0)
                AppendImportError(result_.report, indexText, row, static_cast<uint32_t>(column), columnErrors_[column]);
        }
    }

private:
    // The row's columns as one field each, texts left in the reader's
    // buffers; a panel integer that is no number is only an error of its
    // column.
    void CollectFields(CsvFields& fields)
    {
        fieldCount_ = 0;
        // Clears the errors of the previous row, since Import writes only the columns that were
        // passed on.
        columnErrors_.fill(0);
        for (size_t column = 1; column < kImportFieldCount; ++column) {
            // The count rises only at the end of the loop, so a column left out by continue gives
            // its slot to the next one.
            ParameterEditing::ParameterFieldEdit& field = fields_[fieldCount_];
            field.key = keys_[column];
            if (panel_ && column >= kFirstPanelIntegerColumn) {
                // A wrong number would become a wrong limit: report it, store nothing.
                const std::optional<int32_t> number = ReadPanelInteger(fields[column]);
                if (!number) {
                    columnErrors_[column] = kInvalidValueError;
                    continue;
                }
                field.text = nullptr;
                field.number = *number;
            } else {
                // Points into the caller's fields, which must stay unchanged until the document
                // has taken the values.
                field.text = &fields[column];
            }
            fieldColumns_[fieldCount_++] = column;
        }
    }

    void AppendLine(const std::wstring& line)
    {
        // The break goes before each line but the first, so the report never ends in an empty
        // line.
        if (!result_.report.empty())
            result_.report += L'\n';
        result_.report += line;
    }

    InverterDocumentCore& document_;
    uint16_t group_;
    bool panel_;
    ConfigImportResult& result_;
    // By column; column 0 is the index.
    std::array<zk::PropertyKey, kImportFieldCount> keys_;
    std::array<ParameterError, kImportFieldCount> columnErrors_{};
    // The columns given to the document, in order.
    std::array<ParameterEditing::ParameterFieldEdit, kImportFieldCount> fields_{};
    // The column behind each field; only the first fieldCount_ entries belong to the current row.
    std::array<size_t, kImportFieldCount> fieldColumns_{};
    size_t fieldCount_ = 0;
};

} // namespace

// Answers 0 for the frame types that have no group to import into, and also for an unknown number,
// after reporting it.
uint16_t ImportObjectGroupOf(int32_t frameType)
{
    switch (static_cast<FrameType>(frameType)) {
    case FrameType::kAdministration:
        return static_cast<uint16_t>(kParameterGroup);
    case FrameType::kMmiAdministration:
        return static_cast<uint16_t>(kMmiGroup);
    case FrameType::kValues:
    case FrameType::kSelection:
        return 0;
    }
    zk::ReportUnexpectedCase(frameType, __FILE__, __LINE__);
    return 0;
}

// Rows count from 1 and columns from 0, the index being column 0, so the first property is named
// as column 1.
void AppendImportError(std::wstring& report, const std::wstring& indexText, uint32_t row, uint32_t column,
                       ParameterError error)
{
    if (!report.empty())
        report += L'\n';
    report += errors::E604.Format4(Decimal(row), Decimal(column), indexText,
                                   GetParameterErrorText(error, std::wstring()));
}

ConfigImportResult ImportConfigRows(InverterDocumentCore& document, uint16_t group, CsvFile& file)
{
    ConfigImportResult result;
    RowImporter importer(document, group, result);
    bool searching = true;
    uint32_t row = 0;
    CsvFields fields;
    while (!file.Eof()) {
        // Counted before any check, so that skipped records keep the reported numbers in step with
        // the file.
        ++row;
        if (!file.ReadRecord(fields) || fields.size() < kImportFieldCount)
            continue;
        TrimTrailingSpace(fields[0]);
        if (searching) {
            const std::wstring& first = fields[0];
            // Only the beginning has to match; more text may follow the signature in the same
            // field.
            if (row == 1 && !first.starts_with(kSignature)) {
                result.status = ConfigImportStatus::kNoSignature;
                return result;
            }
            // Compared as trimmed text, not as a number: "0 " starts the data, "00" does not.
            if (first != kDataStart)
                continue;
            // No continue here: the row with index 0 is data itself and is imported below.
            searching = false;
        }
        importer.Import(fields, row);
    }
    // The file ended before a row with index 0 came, so nothing was imported.
    if (searching)
        result.status = ConfigImportStatus::kNoDataStart;
    return result;
}

ConfigImportResult ImportConfigFile(InverterDocumentCore& document, uint16_t group, const std::wstring& path)
{
    CsvTextFile file(path, L";", L"\"");
    // When the file cannot be opened the document is left untouched.
    if (!file.Open(TextConversion::kAuto)) {
        ConfigImportResult result;
        result.status = ConfigImportStatus::kCannotOpen;
        return result;
    }
    return ImportConfigRows(document, group, file);
}

// Covers only the status of the whole file; errors of single rows are in the report. The text is
// empty for an import that ran.
std::wstring ConfigImportFailureText(ConfigImportStatus status, const std::wstring& path)
{
    switch (status) {
    case ConfigImportStatus::kImported:
        return {};
    case ConfigImportStatus::kCannotOpen:
        return errors::E1003.Format1(path);
    case ConfigImportStatus::kNoSignature:
        return errors::E601.Format1(path);
    case ConfigImportStatus::kNoDataStart:
        return errors::E603.Format1(path);
    }
    return {};
}

} // namespace zkx
