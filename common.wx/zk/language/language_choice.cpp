/*
 * Splits each entry once into two parallel lists, so an index such as the preselected one fits the
 * names, the codes and the entries passed in.
 */
#include "zk/language/language_choice.h"

#include "zk/language/language_entry.h"

namespace zk {

LanguageChoices MakeLanguageChoices(const std::vector<std::wstring>& entries, const std::wstring& currentCode)
{
    LanguageChoices choices;
    for (const std::wstring& entry : entries) {
        LanguageEntry parsed = ParseLanguageEntry(entry);
        // Before the push the size is this entry's own index.
        if (parsed.code == currentCode)
            choices.preselected = choices.names.size();
        choices.names.push_back(std::move(parsed.name));
        choices.codes.push_back(std::move(parsed.code));
    }
    return choices;
}

} // namespace zk
