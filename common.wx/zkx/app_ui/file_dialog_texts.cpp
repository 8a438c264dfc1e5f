#include "zkx/app_ui/file_dialog_texts.h"

namespace zkx::texts::application {
ResText FileAllFilter(L"Application", L"fileall.filter", L"All files");
} // namespace zkx::texts::application
