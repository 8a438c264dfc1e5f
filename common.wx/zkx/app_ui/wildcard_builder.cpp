#include "zkx/app_ui/wildcard_builder.h"

#include "zkx/app_ui/file_dialog_texts.h"

namespace zkx {

void WildcardBuilder::Add(const wxString& description, const wxString& pattern)
{
    if (!wildcard_.empty())
        wildcard_ << '|';
    wildcard_ << description << " (" << pattern << ")|" << pattern;
}

void WildcardBuilder::AddAllFiles()
{
    Add(texts::application::FileAllFilter.GetText(), "*");
}

} // namespace zkx
