// The document files in the encoded container: reading one into the
// document, and the parameter, motor and download files with the
// pseudo-parameters they carry.

#include "model/document_files.h"

#include "model/document_busy_scope.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/native_id_list.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_list_xml.h"
#include "model/parameter_vector_snapshot.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/app/version_text.h"
#include "zk/restext/error_texts.h"
#include "zkx/container/encoded_file_errors.h"
#include "zkx/container/encoded_xml_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

// Bits of the feature block that decide what a file carries.
constexpr uint8_t kFeatureInfoBit = 0x04;      // byte 5
// Two bits that are tested in two ways: both must be set for the feature text to be created, while
// either one is enough to list its id in a motor file.
constexpr uint8_t kFeatureBlockBits = 0x03;    // byte 0
constexpr uint8_t kLookupTablesBit = 0x08;     // byte 1
// 2^-23 and 2^-126 are the epsilon and the smallest normal number of a single-precision float, so
// data sets that differ only by float rounding count as equal.
const double kDataSetRelTolerance = std::ldexp(1.0, -23);
const double kDataSetAbsTolerance = std::ldexp(1.0, -126);

// Byte 0 first, and within each byte bit 0 first.
std::wstring FeatureBlockText(const InverterDocumentCore::FeatureBlock& block)
{
    // One character per bit: a byte 0x05 becomes "10100000".
    std::wstring text;
    text.reserve(block.size() * 8);
    for (const uint8_t byte : block) {
        for (int bit = 0; bit < 8; ++bit)
            text += (byte >> bit & 1) != 0 ? L'1' : L'0';
    }
    return text;
}

// The 8- and 16-bit kinds all fit into an int32_t, so converting them loses nothing.
bool IsSmallIntegerKind(zk::VariantKind kind)
{
    return kind == zk::VariantKind::Int8 || kind == zk::VariantKind::UInt8 || kind == zk::VariantKind::Int16 ||
           kind == zk::VariantKind::UInt16;
}

} // namespace

// Without a view there is no window to own the message, and null is passed instead.
zk::WindowHandle DocumentFiles::GetReportParent() const
{
    const DocumentShell& shell = document_.GetShell();
    return shell.HasView() ? shell.GetDocumentWindow() : nullptr;
}

void DocumentFiles::ShowFileError(const std::wstring& message) const
{
    zk::ShowMessageBox(GetReportParent(), message, nullptr, zk::message_style::kError);
}

// Replaces the document's contents with those of the file. The parameters are cleared before the
// file is read, so a failed read does not bring the old ones back. The ready state, title and path
// are taken last, once nothing can fail any more.
bool DocumentFiles::ReadFile(const std::wstring& path, const EncodedFileHeader& header)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    parameters->Clear();
    EncodedXMLFile file(header);
    if (const EncodedFileResult result = file.Read(path); !result.Ok()) {
        ShowFileError(
            FormatEncodedXMLFileError(path, static_cast<uint32_t>(result.code), result.detail).ToStdWstring());
        return false;
    }
    if (!ReadParameterListOf(file.GetRoot(), path)) {
        ShowFileError(texts::application::E1301.GetText());
        return false;
    }
    // Unlike the two failures above, this one returns without showing a message here.
    if (!ReadScopeElements(file.GetRoot()))
        return false;
    parameters->Texts().UpdateInfoTexts(nullptr);
    SelectSchematicFile();
    document_.Device().UpdateFirmwareVersion();
    FindFactorySettings();
    // The feature info is read from the parameter the file brought, so it is skipped if there is
    // none.
    if (document_.Values().HasProperty(kFeatureInfoId, zkx::kValueKey))
        document_.Features().ReadFeatureInfo();
    // Gives the device type a placeholder, so later code finds a value even if the file had none.
    if (!document_.Values().HasProperty(kDeviceTypeTextId, zkx::kValueKey))
        parameters->CreateAndSet(kDeviceTypeTextId, zkx::kValueKey, L"???", zk::PropertySetMode::kCreateOrStore, nullptr);
    if (document_.Values().HasLutData())
        parameters->Create(kLutRmsId, nullptr);
    // Comes after the objects above are completed. The writers below ask for the feature block to
    // decide what a file carries.
    document_.Features().ComputeFeatureBlock();
    TakeOpenedFile(path);
    return true;
}

// False means there are no parameters or the list could not be read. Single values that could not
// be read are no failure: they are handed on with the path to be marked.
bool DocumentFiles::ReadParameterListOf(const zk::XmlTreeNode& root, const std::wstring& path)
{
    ParameterListReadStatus status;
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters || !parameters->Lists().ReadParameterList(root, &status))
        return false;
    document_.Missing().MarkUnreadValues(path, status.unreadValues);
    return true;
}

// Ready, the file's name as title and file name, and a later Save writes
// there without asking.
void DocumentFiles::TakeOpenedFile(const std::wstring& path)
{
    document_.SetState(DocumentState::kReady);
    DocumentShell& shell = document_.GetShell();
    // The title is the bare file name, while the shell keeps the full path for saving.
    shell.SetTitle(std::filesystem::path(path).filename().wstring());
    shell.SetFilePath(path, true);
    shell.SetSavedOnce();
}

// The pseudo-parameters of a parameter or motor file, without compare values.
void DocumentFiles::AddFileVersionAndFeatures()
{
    // Changes the live document and expects parameters to exist. Both callers check for null and
    // take a snapshot first, so that a failed write can be undone.
    InverterParameterObjectVector& parameters = *document_.GetParameters();
    parameters.Setters().SetStringValue(kProgramVersionId, zk::FileVersionText(), nullptr);
    const InverterDocumentCore::FeatureBlock block = document_.Features().GetFeatureBlock();
    if ((block[5] & kFeatureInfoBit) != 0) {
        const InverterDocumentCore::FeatureInfo info = document_.Features().GetFeatureInfo();
        parameters.CreateAndSet(kFeatureInfoId, names::kValue2, static_cast<int32_t>(info.number),
                                  zk::PropertySetMode::kCreateOrStore, nullptr);
        // Bit 199 first.
        parameters.CreateAndSet(kFeatureInfoId, zkx::kValueKey, info.bits.to_string<wchar_t>(L'0', L'1'),
                                  zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    if ((block[0] & kFeatureBlockBits) == kFeatureBlockBits)
        parameters.CreateAndSet(kFeatureTextId, zkx::kValueKey, FeatureBlockText(block),
                                  zk::PropertySetMode::kCreateOrStore, nullptr);
    // After a successful write the compare values stay gone, which is why the callers then notify
    // the compare-value listeners.
    document_.Comparison().RemoveCompareValues();
    document_.Editing().StampUserAccessLevel();
}

// Readers of the files know "long" only: the key is set anew, so it moves
// to the end of its object.
void DocumentFiles::ConvertSmallIntegerKinds()
{
    InverterParameterObjectVector& parameters = *document_.GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i) {
        zk::PropertyMap& properties = parameters.GetAt(i)->GetProperties();
        // Collected first and changed afterwards: removing and adding entries during the walk by
        // index would shift them and skip some. The list holds its own copies of the keys, which
        // stay valid after the removal.
        std::vector<std::pair<std::wstring, int32_t>> converted;
        for (int entry = 0; entry < properties.GetCount(); ++entry) {
            const zk::PropertyMapEntry& property = *properties.GetAt(entry);
            if (IsSmallIntegerKind(property.value.GetKind()))
                converted.emplace_back(property.key, property.value.ToLong(0));
        }
        for (const auto& [key, value] : converted) {
            properties.Remove(key);
            properties.Set(key, value, zk::PropertySetMode::kCreateOrStore);
        }
    }
}

// Builds the whole content before the path is used, so a failure while building returns before
// Write is called. Such a failure shows a message box; the report argument applies only to errors
// from Write.
bool DocumentFiles::WriteEncodedList(const std::wstring& path, const EncodedFileHeader& header,
                                            const std::vector<NativeID>* ids, bool withRecordings,
                                            FileErrorReport report)
{
    // Thousands of objects: their text is made straight into the file's bytes.
    EncodedXMLWriter file(header);
    // Only a holder: its children are written straight into the content, the "recordings" element
    // itself is not. Without recordings it stays empty and the loop below does nothing.
    zk::XmlTreeNode recordings = zk::XmlTreeNode::CreateElement(L"recordings");
    if (!WriteParameterList(file.Content(), *document_.GetParameters(), ids) ||
        (withRecordings && !AppendRecordedScopes(recordings))) {
        ShowFileError(texts::application::E1401.GetText());
        return false;
    }
    for (int i = 0; i < recordings.GetChildCount(); ++i)
        file.Content().WriteElement(recordings.GetChildByIndex(i));
    return CheckSaved(file.Write(path), path, report);
}

bool DocumentFiles::CheckSaved(const EncodedFileResult& result, const std::wstring& path,
                                      FileErrorReport report) const
{
    if (result.Ok())
        return true;
    const std::wstring message =
        FormatEncodedXMLFileError(path, static_cast<uint32_t>(result.code), result.detail).ToStdWstring();
    if (report == FileErrorReport::kReportError)
        zk::ReportError(GetReportParent(), message);
    else
        ShowFileError(message);
    return false;
}

// Returns whether the file may be written although some parameters differ between their data sets.
// No differences means yes without asking. Otherwise the user decides, or, where nobody can be
// asked, writeUnconfirmed does.
bool DocumentFiles::ConfirmDataSets(const std::vector<NativeID>& ids, bool writeUnconfirmed,
                                           const std::wstring& path)
{
    const std::vector<NativeID> different =
        document_.Ids().GetIdsWithDifferentDataSets(ids, zkx::kValueKey, kDataSetRelTolerance, kDataSetAbsTolerance);
    if (different.empty())
        return true;
    std::vector<NativeID> sorted;
    document_.GetParameters()->Groups().SortIds(different, sorted);
    zk::AppServices& services = zk::CurrentAppServices();
    // In batch or quiet mode no dialog may open. The download file passes true and goes ahead, the
    // motor file passes false and is refused with a log entry.
    if (services.IsBatchMode() || services.IsQuiet()) {
        if (writeUnconfirmed)
            return true;
        // Nobody can confirm them: the file is not written, and the log says which.
        std::wstring list;
        // The separator goes before every entry but the first, giving "a, b, c".
        for (const NativeID id : sorted)
            list += (list.empty() ? L"" : L", ") + document_.Values().DescribeParameter(id);
        services.LogError(texts::document::DataSetsNotConfirmed.Format2(path, list));
        return false;
    }
    // Any answer other than OK stops the write.
    return document_.GetShell().ShowDifferentValuesDialog(GetReportParent(), sorted) == zk::message_id::kOk;
}

// Only a family's document is asked for its own kinds of file.
bool DocumentFiles::MakeFamilyFileHeader(DocumentFileKind kind, EncodedFileHeader& header) const
{
    // A kind the document's features cannot make a header for is reported as an internal error,
    // and the caller gives up before changing anything.
    if (document_.Features().MakeFileHeader(kind, header))
        return true;
    zk::ReportInternalError(__FILE__, __LINE__);
    return false;
}

// Prepares the document itself and writes from it. If writing fails the snapshot undoes the
// preparation; on success the stamps and converted kinds stay in the document.
bool DocumentFiles::WriteParameterFile(const std::wstring& path, const EncodedFileHeader& header)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    // Must come before the two preparation steps, or Restore would bring back their changes.
    const ParameterVectorSnapshot before(*parameters);
    AddFileVersionAndFeatures();
    ConvertSmallIntegerKinds();
    // Asked for after the preparation, when the pseudo-parameters already exist.
    std::vector<NativeID> ids = document_.Ids().GetParameterFileIds();
    if ((document_.Features().GetFeatureBlock()[1] & kLookupTablesBit) != 0) {
        for (const NativeID id : document_.Ids().GetLutIds())
            ids.push_back(id);
    }
    if (!WriteEncodedList(path, header, &ids, true, FileErrorReport::kReportError)) {
        before.Restore(*parameters);
        return false;
    }
    document_.Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
    return true;
}

// Writes the motor parameters without recordings. The data sets are confirmed before the snapshot
// and the preparation, so a refusal leaves the document untouched.
bool DocumentFiles::WriteMotorParameterFile(const std::wstring& path)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return false;
    EncodedFileHeader header;
    if (!MakeFamilyFileHeader(DocumentFileKind::kMotorParameters, header))
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    std::vector<NativeID> ids = document_.Ids().GetMotorParameterIds();
    // The check sees only values and data sets, which the preparation leaves alone.
    if (!ConfirmDataSets(ids, false, path))
        return false;
    const ParameterVectorSnapshot before(*parameters);
    AddFileVersionAndFeatures();
    const InverterDocumentCore::FeatureBlock block = document_.Features().GetFeatureBlock();
    if ((block[1] & kLookupTablesBit) != 0) {
        for (const NativeID id : document_.Ids().GetLutIds())
            ids.push_back(id);
    }
    // The ids below may already be among the motor parameters, so they are added only if absent.
    AddUniqueId(ids, kDeviceTypeTextId);
    AddUniqueId(ids, kProgramVersionId);
    if ((block[5] & kFeatureInfoBit) != 0)
        AddUniqueId(ids, kFeatureInfoId);
    // Listed on either bit; written only when the object exists.
    if ((block[0] & kFeatureBlockBits) != 0)
        AddUniqueId(ids, kFeatureTextId);
    document_.Ids().AddHiddenFilterGroupIds(ids);
    AddUniqueId(ids, kUserAccessStampId);
    // Unlike the parameter file, a failed write here shows a message box.
    if (!WriteEncodedList(path, header, &ids, false, FileErrorReport::kMessageBox)) {
        before.Restore(*parameters);
        return false;
    }
    document_.Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
    return true;
}

// Only the access stamp is added to the document here, no version or feature parameters. Compare
// values are left alone, so there is no notification at the end.
bool DocumentFiles::WriteDownloadFile(const std::wstring& path)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return false;
    EncodedFileHeader header;
    if (!MakeFamilyFileHeader(DocumentFileKind::kParameterUpdate, header))
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    std::vector<NativeID> ids = document_.Ids().GetDownloadIds();
    // With true, differing data sets do not hold up a download file in batch or quiet mode.
    if (!ConfirmDataSets(ids, true, path))
        return false;
    // Covers the access stamp set next, which a failed write takes back.
    const ParameterVectorSnapshot before(*parameters);
    document_.Editing().StampUserAccessLevel();
    AddUniqueId(ids, kDeviceTypeTextId);
    document_.Ids().AddHiddenFilterGroupIds(ids);
    AddUniqueId(ids, kUserAccessStampId);
    if (!WriteEncodedList(path, header, &ids, false, FileErrorReport::kMessageBox)) {
        before.Restore(*parameters);
        return false;
    }
    return true;
}

} // namespace zkx
