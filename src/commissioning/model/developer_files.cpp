/*
 * Converts between the document's parameters and the developer's binary files, and joins two such
 * files into one. The saving functions build the complete contents in memory and hand them to
 * Save, which writes atomically; ReadLutFile goes the other way, checking the size before it
 * applies the block to the document part by part. Outcomes travel as DeveloperFileResult, which
 * DescribeFileResult turns into text. The default file names come from the same lookup-table
 * header that is written to the file.
 */
#include "commissioning/model/developer_files.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/inverter_document_core.h"
#include "model/parameter_object_vector.h"
#include "zk/format/wide_printf.h"
#include "zk/platform/atomic_file.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstring>

namespace commissioning {

namespace {

using zkx::NativeID;

// Byte offset of the flags dword, counted from the start of the header and so also from the start
// of the file.
constexpr size_t kTypeFlagsOffset = 12;
constexpr uint8_t kRecordEnd[] = {0xFF, 0x00, 0xFF, 0x00};

DeveloperFileResult Save(const std::wstring& path, std::string_view bytes)
{
    return zk::WriteFileAtomically(path, bytes) == zk::AtomicWriteResult::kWritten ? DeveloperFileResult::kDone
                                                                                   : DeveloperFileResult::kCannotSave;
}

bool ReadBytes(const std::wstring& path, std::string& bytes)
{
    return zk::ReadWholeFile(zk::WideToUtf8(path), bytes) == zk::FileReadResult::kRead;
}

// Splits at '/' only: "a/b.lut" gives "b.lut", and a path without a slash comes back whole.
std::wstring FileNamePart(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

// The bytes are filled in whatever the outcome, so a caller has to look at result before using
// them, as SaveLutFile does.
LutFile BuildLutFile(const zkx::ParameterObjectVector& vector)
{
    LutFile file;
    const ZIV::ZivLookupTableHeader header = ZIV::BuildLutHeader(vector);
    const ZIV::LutData data = ZIV::BuildLutData(vector);
    file.result = data.result;
    file.badId = data.badId;
    std::memcpy(file.bytes.data(), header.bytes, header.kSize);
    // The table follows the header directly; a change to either size must keep their sum within
    // kLutBlockBytes.
    std::memcpy(file.bytes.data() + header.kSize, data.table.bytes, data.table.kSize);
    uint8_t* flags = file.bytes.data() + kTypeFlagsOffset;
    // Sets the bit in the file's copy only and keeps the other flags: 0x1 becomes 0x5, and 0x5
    // stays as it is.
    drives::StoreDword(flags, drives::LoadDword(flags) | kLutFileFlag);
    return file;
}

DeveloperFileResult SaveLutFile(const std::wstring& path, const zkx::ParameterObjectVector& vector)
{
    const LutFile file = BuildLutFile(vector);
    if (file.result != ZIV::LutDataResult::kBuilt)
        return DeveloperFileResult::kValueOutOfRange;
    return Save(path, std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

DeveloperFileResult ReadLutFile(const std::wstring& path, zkx::InverterDocumentCore& document)
{
    std::string bytes;
    // Asks for one byte more than a block, so a longer file shows up as too long without being
    // read whole. A full block with a separator and parameters behind it is refused this way.
    if (zk::ReadFileStart(zk::WideToUtf8(path), bytes, ZIV::kLutBlockBytes + 1) != zk::FileReadResult::kRead)
        return DeveloperFileResult::kCannotOpen;
    if (bytes.size() != ZIV::kLutBlockBytes)
        return DeveloperFileResult::kNotLutFile;
    LutFileBytes block{};
    std::memcpy(block.data(), bytes.data(), block.size());
    ZIV::ApplyLutHeader(document, block);
    ZIV::ApplyLutValues(document, block);
    ZIV::ApplyLutMatrix(document, block);
    ZIV::ApplyUniversalTable(document, block);
    ZIV::ApplyUnifluxTable(document, block);
    return DeveloperFileResult::kDone;
}

std::string BuildParameterRecords(const zkx::InverterDocumentCore& document, std::vector<NativeID> ids)
{
    std::string bytes;
    // Missing parameters and those of another drive type both end up null here and give an empty
    // string, not an error.
    const auto* vector = dynamic_cast<const dravik::DravikParameterObjectVector*>(document.GetParameters());
    if (vector == nullptr)
        return bytes;
    // Sorts the function's own copy, so the caller's order is untouched. Duplicate ids stay and
    // each yields its record again.
    std::sort(ids.begin(), ids.end());
    for (const NativeID id : ids) {
        ZIV::ZivParameterRecord record;
        if (!dravik::DravikRecordBuilder(*vector).BuildZivParameterRecord(ZIV::GetRequestId(id), record))
            continue;
        // The record's memory is the file format: changing the layout of ZivParameterRecord
        // changes the files.
        bytes.append(reinterpret_cast<const char*>(&record), sizeof(record));
        bytes.append(reinterpret_cast<const char*>(kRecordEnd), sizeof(kRecordEnd));
    }
    return bytes;
}

DeveloperFileResult SaveParameterFile(const std::wstring& path, const zkx::InverterDocumentCore& document,
                                      ParameterFileKind kind)
{
    const std::vector<NativeID> ids =
        kind == ParameterFileKind::kMotor ? document.Ids().GetMotorParameterIds() : document.Ids().GetAllParameterIds();
    return Save(path, BuildParameterRecords(document, ids));
}

DeveloperFileResult MergeDeveloperFiles(const std::wstring& lutPath, const std::wstring& parameterPath,
                                        const std::wstring& target, std::wstring& failedPath)
{
    std::string lut;
    std::string parameters;
    // The pairs hold pointers because the list's elements are const copies; through them the loop
    // fills the two strings above. Both files are read before the target is touched, and the first
    // failure stops the merge.
    for (const auto& [path, bytes] : {std::pair{&lutPath, &lut}, std::pair{&parameterPath, &parameters}}) {
        if (!ReadBytes(*path, *bytes)) {
            failedPath = *path;
            return DeveloperFileResult::kCannotOpen;
        }
    }
    std::string merged = lut;
    // Appended as a C string, so the 16 characters go in without the terminating zero.
    merged += kMergeSeparator;
    merged += parameters;
    // Set before the save so that kCannotSave comes with the right path. It holds the target after
    // a success too, so the result decides, not this string.
    failedPath = target;
    return Save(target, merged);
}

std::wstring DefaultLutFileName(const zkx::ParameterObjectVector& vector)
{
    const ZIV::ZivLookupTableHeader header = ZIV::BuildLutHeader(vector);
    // The header's first dword is printed as signed: 1200 gives "1200-" before the name,
    // 0xFFFFFFFF gives "-1-".
    return zk::FormatWide(L"%i-", static_cast<int32_t>(drives::LoadDword(header.bytes))) +
           ZIV::GetZivRecordName(header);
}

std::wstring DefaultParameterFileName(const zkx::ParameterObjectVector& vector, ParameterFileKind kind)
{
    return DefaultLutFileName(vector) + (kind == ParameterFileKind::kMotor ? L"-Motor-Parameter" : L"-Parameter");
}

std::wstring DefaultMergeName(const std::wstring& lutPath, const std::wstring& parameterPath)
{
    const std::wstring lutName = FileNamePart(lutPath);
    const size_t dot = lutName.rfind(L'.');
    // Only the last extension goes: "x/m.v2.lut" with "y/p.par" gives "m.v2_p.par". A name without
    // a dot leaves the stem empty, so the result begins with "_".
    const std::wstring stem = dot == std::wstring::npos ? std::wstring() : lutName.substr(0, dot);
    return stem + L"_" + FileNamePart(parameterPath);
}

std::wstring DescribeFileResult(DeveloperFileResult result, const std::wstring& path)
{
    // Stays null unless a case sets it, so a new result value needs its own case before the
    // formatting below.
    const wchar_t* format = nullptr;
    switch (result) {
    case DeveloperFileResult::kDone: return {};
    case DeveloperFileResult::kCannotSave: format = L"Cannot save current contents in file '%ls'."; break;
    case DeveloperFileResult::kCannotOpen: format = L"Cannot open file '%ls'."; break;
    case DeveloperFileResult::kNotLutFile: format = L"File '%ls' is not a lookup-table file."; break;
    case DeveloperFileResult::kValueOutOfRange:
        format = L"A lookup-table value lies beyond a single float: file '%ls' is not saved.";
        break;
    }
    return zk::FormatWide(format, path.c_str());
}

} // namespace commissioning
