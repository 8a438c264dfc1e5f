/*
 * Binds the refusal text for a newer device firmware to its section and key.
 */
#include "app/batch_job_texts.h"

namespace zkx::texts::batch_jobs {

ResText FirmwareNewerKept(L"MainFrame", L"cmd.FirmwareUpdate.kept",
                          L"Firmware in device ('$1') is newer than firmware file ('$2'). Firmware not updated.");

} // namespace zkx::texts::batch_jobs
