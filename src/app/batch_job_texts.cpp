#include "app/batch_job_texts.h"

namespace zkx::texts::batch_jobs {

ResText FirmwareNewerKept(L"MainFrame", L"cmd.FirmwareUpdate.kept",
                          L"Firmware in device ('$1') is newer than firmware file ('$2'). Firmware not updated.");
ResText FirmwareNotInBuild(L"FirmwareUpdate", L"NotInBuild",
                           L"Serial firmware download is not part of this build. File '$1' not downloaded!");

} // namespace zkx::texts::batch_jobs
