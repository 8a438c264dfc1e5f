/*
 * Turns the error number of a failed save, together with what now lies at the path, into one
 * readable line that can be added under the failure's message. What the path is goes before the
 * error number, since it explains more. The port and damaged-file texts are only defined here, not
 * used by these functions.
 */
#include "zk/restext/failure_causes.h"

#include "zk/restext/text_catalogues.h"
#include "zk/text_encoding/utf8.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zkx::texts::failure_cause {

ResText PortInUse(application::kDomain, L"cause.portInUse", L"Port '$1' ($2) is in use by another program.");
ResText DiskFull(application::kDomain, L"cause.diskFull", L"The disk is full: '$1' does not fit.");
ResText Folder(application::kDomain, L"cause.folder", L"'$1' is a folder, not a file.");
ResText NotAFile(application::kDomain, L"cause.notAFile",
                 L"'$1' is no regular file (a FIFO, device or socket) and is not replaced.");
ResText NoPermission(application::kDomain, L"cause.noPermission", L"No permission to write '$1'.");
ResText ReadOnlyDisk(application::kDomain, L"cause.readOnlyDisk", L"'$1' is on a read-only file system.");
ResText DamagedFile(application::kDomain, L"cause.damagedFile", L"The file is damaged or truncated.");
ResText NoFreePort(application::kDomain, L"cause.noFreePort",
                   L"No free serial port: none is present or mapped in [Ports] of '$1' "
                   L"(COM1=/dev/ttyUSB0), or another program holds each one.");
ResText NoFreePortMapped(application::kDomain, L"cause.noFreePortMapped",
                         L"No free serial port: none is present or mapped in [Ports] (COM1=/dev/ttyUSB0), "
                         L"or another program holds each one.");

} // namespace zkx::texts::failure_cause

namespace zkx {

std::wstring SaveFailureCause(std::wstring_view path, int error)
{
    namespace cause = texts::failure_cause;
    // With an error_code argument, status reports trouble here and does not throw. A missing path
    // yields a status that matches neither type check, so the error number decides.
    std::error_code statusError;
    const auto status = std::filesystem::status(zk::WideToUtf8(std::wstring(path)), statusError);
    // Folders come first because they would also pass the next test, which accepts whatever exists
    // and is not a regular file.
    if (error == EISDIR || std::filesystem::is_directory(status))
        return cause::Folder.Format1(path);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return cause::NotAFile.Format1(path);
    switch (error) {
    case ENOSPC:
    // An exhausted quota gets the same line as a full disk.
    case EDQUOT:
        return cause::DiskFull.Format1(path);
    case EACCES:
    case EPERM:
        return cause::NoPermission.Format1(path);
    case EROFS:
        return cause::ReadOnlyDisk.Format1(path);
    default:
        return std::wstring();
    }
}

std::wstring WithSaveFailureCause(std::wstring message, std::wstring_view path, int error)
{
    // Without a cause the message comes back unchanged, with no trailing line break.
    if (const std::wstring cause = SaveFailureCause(path, error); !cause.empty())
        message += L"\n" + cause;
    return message;
}

} // namespace zkx
