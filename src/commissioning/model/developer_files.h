#pragma once

// The developer's binary files: the lookup-table file (the drive's block
// of header and data, with bit 0x4 set in the type flags), the parameter
// and motor-parameter files (one 64-byte record per parameter, ascending),
// and a lookup-table file joined with a parameter file. Every file is
// saved whole or not at all, and a lookup-table file that does not have
// the block's size is refused before the document changes.

#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
class ParameterObjectVector;
}

namespace commissioning {

using LutFileBytes = std::array<uint8_t, ZIV::kLutBlockBytes>;

inline constexpr uint32_t kLutFileFlag = 0x4;
inline constexpr size_t kParameterFileRecordBytes = 64;
inline constexpr char kMergeSeparator[] = "FTMseparatorWLF!";

struct LutFile {
    ZIV::LutDataResult result = ZIV::LutDataResult::kBuilt;
    zkx::NativeID badId = 0;
    LutFileBytes bytes{};
};
LutFile BuildLutFile(const zkx::ParameterObjectVector& vector);

enum class DeveloperFileResult {
    kDone,
    kCannotSave,
    kCannotOpen,
    kNotLutFile,
    kValueOutOfRange,
};

DeveloperFileResult SaveLutFile(const std::wstring& path, const zkx::ParameterObjectVector& vector);
// Header, single values, matrix and both tables; the pulse map stays.
DeveloperFileResult ReadLutFile(const std::wstring& path, zkx::InverterDocumentCore& document);

// The records of the ids in ascending order, each followed by FF 00 FF 00;
// an id without a record adds nothing.
std::string BuildParameterRecords(const zkx::InverterDocumentCore& document, std::vector<zkx::NativeID> ids);
enum class ParameterFileKind { kAll, kMotor };
DeveloperFileResult SaveParameterFile(const std::wstring& path, const zkx::InverterDocumentCore& document,
                                      ParameterFileKind kind);

// The lookup-table file, the separator, the parameter file. A file that
// cannot be read is reported as kCannotOpen with its path in failedPath.
DeveloperFileResult MergeDeveloperFiles(const std::wstring& lutPath, const std::wstring& parameterPath,
                                        const std::wstring& target, std::wstring& failedPath);

// "<first header word>-<name>", with the suffix the file kind adds.
std::wstring DefaultLutFileName(const zkx::ParameterObjectVector& vector);
std::wstring DefaultParameterFileName(const zkx::ParameterObjectVector& vector, ParameterFileKind kind);
// The lookup-table file's name cut before its last ".", "_", the parameter
// file's name.
std::wstring DefaultMergeName(const std::wstring& lutPath, const std::wstring& parameterPath);

// The line the log gets for a failure; empty for kDone.
std::wstring DescribeFileResult(DeveloperFileResult result, const std::wstring& path);

} // namespace commissioning
