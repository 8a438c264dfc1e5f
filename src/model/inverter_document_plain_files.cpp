// The plain files production tools read: the "DevParameterVector" XML, the
// parameter CSV export and the end-of-line data file. Each is UTF-8 without
// a byte-order mark, CR LF after every line, and replaces an old file only
// when it is complete.

#include "model/document_files.h"

#include "model/document_busy_scope.h"
#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_list_xml.h"
#include "zk/app/app_services.h"
#include "zk/platform/atomic_file.h"
#include "zk/platform/c_locale.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/failure_causes.h"
#include "zk/restext/library_texts.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_writer.h"

#include <cerrno>
#include <ctime>
#include <cwchar>
#include <string>
#include <string_view>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr char kLineEnd[] = "\r\n";
constexpr wchar_t kCsvHeader[] =
    L"Number;Name;Read Level;Write Level;Acceptance;local Name;English Name;Unit;Min Value;Max Value;Value 1;Value 2";
constexpr wchar_t kCsvNoData[] = L"NO_DATA;;;;;;;";

// The properties of the columns after "Number".
constexpr std::wstring_view kCsvColumnKeys[] = {zkx::kLabelKey,  names::kPwlRd,   names::kPwlWr,  names::kStatus,
                                                names::kDefName, names::kUsrName, zkx::kUnitKey,  names::kLimitLo,
                                                names::kLimitHi, zkx::kValueKey,  names::kValue2};

struct EolLine {
    const char* name;
    NativeID id;
};
// The end-of-line report's tags and the ids they hold.
constexpr EolLine kEolLines[] = {
    {"VERSION", kDeviceTypeTextId},   {"BARCODE", kIdentificationTextId}, {"SERIAL", kSerialNumberId},
    {"HARDWARE", kHardwareVersionId}, {"SOFTWARE", kSoftwareVersionId},   {"PARAMETER", kParameterVersionId},
    {"PCSVERSION", kSecondSoftwareVersionId},
};

// A field that holds the separator, a quote or a line break is quoted, so
// the columns never shift.
void AppendCsvField(std::string& line, std::wstring_view field)
{
    if (field.find_first_of(L";\"\r\n") == std::wstring_view::npos) {
        line += zk::WideToUtf8(field);
        return;
    }
    std::wstring quoted = L"\"";
    for (const wchar_t c : field) {
        if (c == L'"')
            quoted += L'"';
        quoted += c;
    }
    quoted += L'"';
    line += zk::WideToUtf8(quoted);
}

std::wstring LocalDateAndTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t text[128];
    const size_t length = std::wcsftime(text, std::size(text), L"%c", &local);
    return std::wstring(text, length);
}

bool WriteTextFile(const std::wstring& path, const std::string& bytes)
{
    return zk::WriteFileAtomically(path, bytes) == zk::AtomicWriteResult::kWritten;
}

// Right after a failed WriteTextFile, while errno still holds its cause.
std::wstring CreateFailureText(const std::wstring& path)
{
    return WithSaveFailureCause(texts::application::ErrorFileCreate.Format1(path), path, errno);
}

} // namespace

bool DocumentFiles::WriteParameterVectorXml(const std::wstring& path, bool everything)
{
    const InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    std::vector<NativeID> ids;
    if (!everything) {
        for (int i = 0; i < parameters->GetCount(); ++i) {
            const uint16_t group = NativeIdGroup(parameters->GetIdAt(i));
            if (group == kParameterGroup || group == kMmiGroup)
                ids.push_back(parameters->GetIdAt(i));
        }
    }
    // Thousands of objects: their text is made straight into the file's
    // bytes, each control character production tools' strict parsers refuse
    // as its picture.
    zk::XmlTextOutput out(zk::XmlTextEncoding::kPlainUtf8);
    out.StartElement(L"DevParameterVector");
    zk::XmlTreeNode recordings = zk::XmlTreeNode::CreateElement(L"recordings");
    if (!WriteParameterList(out, *parameters, everything ? nullptr : &ids) ||
        (everything && !AppendRecordedScopes(recordings))) {
        ShowFileError(texts::application::E1401.GetText());
        return false;
    }
    for (int i = 0; i < recordings.GetChildCount(); ++i)
        out.WriteElement(recordings.GetChildByIndex(i));
    out.EndElement();
    std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
    bytes += kLineEnd;
    bytes.reserve(bytes.size() + out.Bytes().Size() + sizeof(kLineEnd));
    for (const std::string_view piece : out.Bytes().Pieces())
        bytes += piece;
    // The formatted text's own line breaks stay; the last line gets CR LF.
    if (bytes.back() == '\n')
        bytes.pop_back();
    bytes += kLineEnd;
    const zk::AtomicWriteResult written = zk::WriteFileAtomically(path, bytes);
    if (written == zk::AtomicWriteResult::kWritten)
        return true;
    const int error = errno;
    // A target that may not be replaced keeps its old content.
    const bool targetKept =
        written == zk::AtomicWriteResult::kCannotWrite && (error == EACCES || error == EISDIR || error == EINVAL);
    ShowFileError(WithSaveFailureCause(targetKept ? texts::application::ErrorFileRemove.Format1(path)
                                                  : texts::application::ErrorFileCreate.Format1(path),
                                       path, error));
    return false;
}

bool DocumentFiles::ExportParameterCsv(const std::wstring& path)
{
    const InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return false;
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    std::vector<NativeID> exported;
    for (int i = 0; i < parameters->GetCount(); ++i) {
        const ParameterObject& object = *parameters->GetAt(i);
        if (NativeIdGroup(object.GetId()) == kParameterGroup && object.GetLong(names::kPwlRd, 10) <= level)
            exported.push_back(object.GetId());
    }
    std::vector<NativeID> sorted;
    parameters->Groups().SortIds(exported, sorted);
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    std::string bytes = zk::WideToUtf8(kCsvHeader) + kLineEnd;
    for (const NativeID id : sorted) {
        AppendCsvField(bytes, document_.Values().GetString(id, names::kDravikId, std::to_wstring(static_cast<int16_t>(id & 0xFFFF))));
        for (const std::wstring_view key : kCsvColumnKeys) {
            bytes += ';';
            AppendCsvField(bytes, document_.Values().GetString(id, key, std::wstring()));
        }
        bytes += kLineEnd;
    }
    if (sorted.empty())
        bytes += zk::WideToUtf8(kCsvNoData) + kLineEnd;
    if (WriteTextFile(path, bytes))
        return true;
    zk::ReportError(GetReportParent(), CreateFailureText(path));
    return false;
}

bool DocumentFiles::WriteEolFile(const std::wstring& path)
{
    if (!document_.GetParameters())
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    std::string bytes = "DATETIME\t" + zk::WideToUtf8(LocalDateAndTime()) + kLineEnd;
    for (const EolLine& line : kEolLines) {
        if (document_.Values().HasParameter(line.id))
            bytes += std::string(line.name) + '\t' + zk::WideToUtf8(document_.Values().GetString(line.id, zkx::kValueKey, std::wstring())) +
                     kLineEnd;
    }
    if (WriteTextFile(path, bytes))
        return true;
    zk::ReportError(GetReportParent(), CreateFailureText(path));
    return false;
}

} // namespace zkx
