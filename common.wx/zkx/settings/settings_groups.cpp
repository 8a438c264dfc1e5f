/*
 * Merges the repeated groups of a settings text in passes over its lines. ReadSettingsLine
 * classifies a line, FindGroupSections cuts the list at the headers, and JoinRepeatedGroups writes
 * the sections out again, with the bodies of equal groups gathered at the first one by
 * JoinedGroupBody. The passes share line indexes, read[i] describing lines[i], so a kept line is
 * copied with its own case, blanks and escapes.
 */
#include "zkx/settings/settings_groups.h"

#include <cwctype>
#include <map>
#include <set>
#include <string_view>

namespace zkx {
namespace {

enum class SettingsLineKind { kOther, kGroup, kKey };

struct SettingsLine {
    SettingsLineKind kind_ = SettingsLineKind::kOther;
    std::wstring name_;  // a group's resolved path or a key, in lower case
};

// The lines from one group header to the next.
struct GroupSection {
    // Line indexes, the two ends exclusive, with header_ < keysEnd_ <= end_. A section without
    // keys has keysEnd_ right after its header.
    std::size_t header_ = 0;
    std::size_t keysEnd_ = 0;  // after the section's last key line
    std::size_t end_ = 0;
    std::wstring group_;
};

std::wstring Lowered(std::wstring_view text)
{
    std::wstring lower;
    for (wchar_t c : text)
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

// A name with the store's backslash escapes taken out.
std::wstring Unescaped(std::wstring_view text)
{
    std::wstring plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The increment steps over the backslash, so the character after it is taken as it is:
        // "a\]b" gives "a]b". A lone backslash at the end is dropped.
        if (text[i] == L'\\' && ++i == text.size())
            break;
        plain += text[i];
    }
    return plain;
}

// The position of the first character not escaped by a backslash that is
// one of the marks, or npos.
std::size_t FindUnescaped(std::wstring_view text, std::wstring_view marks)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the escaped character as well: in "k\=1=x" the "=" at 2 is passed over and the one
        // at 4 is found.
        if (text[i] == L'\\')
            ++i;
        else if (marks.find(text[i]) != std::wstring_view::npos)
            return i;
    }
    return std::wstring_view::npos;
}

// The group's path as the store resolves it: "a//b/./c/.." is "a/b".
std::wstring ResolvedGroupPath(std::wstring_view name)
{
    std::vector<std::wstring_view> parts;
    for (;;) {
        const std::size_t slash = name.find(L'/');
        const std::wstring_view part = name.substr(0, slash);
        if (part == L"..") {
            // A ".." at the root has nothing to remove and stays at the root.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        if (slash == std::wstring_view::npos)
            break;
        name.remove_prefix(slash + 1);
    }
    std::wstring path;
    for (std::wstring_view part : parts)
        path += (path.empty() ? L"" : L"/") + Lowered(part);
    return path;
}

SettingsLine ReadSettingsLine(std::wstring_view line)
{
    while (!line.empty() && std::iswspace(static_cast<wint_t>(line.front())))
        line.remove_prefix(1);
    if (line.empty() || line.front() == L';' || line.front() == L'#')
        return {};
    if (line.front() == L'[') {
        // The search starts after the bracket, so the position found is also the length of the
        // name: 5 for "[Ports]". Blanks inside the brackets belong to the name, so "[ X ]" is not
        // "[X]".
        const std::size_t close = FindUnescaped(line.substr(1), L"]");
        if (close == std::wstring_view::npos)
            return {};
        return {SettingsLineKind::kGroup, ResolvedGroupPath(Unescaped(line.substr(1, close)))};
    }
    const std::size_t equals = FindUnescaped(line, L"=");
    if (equals == std::wstring_view::npos)
        return {};
    std::wstring_view key = line.substr(0, equals);
    while (!key.empty() && std::iswspace(static_cast<wint_t>(key.back())))
        key.remove_suffix(1);
    return {SettingsLineKind::kKey, Lowered(Unescaped(key))};
}

std::vector<GroupSection> FindGroupSections(const std::vector<SettingsLine>& read)
{
    std::vector<GroupSection> sections;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (read[i].kind_ == SettingsLineKind::kGroup) {
            if (!sections.empty())
                sections.back().end_ = i;
            // The section reaches to the end of the text until the next header cuts it short. Keys
            // before the first header belong to no section.
            sections.push_back({i, i + 1, read.size(), read[i].name_});
        } else if (read[i].kind_ == SettingsLineKind::kKey && !sections.empty()) {
            sections.back().keysEnd_ = i + 1;
        }
    }
    return sections;
}

// The key lines and the comments among them, of every section of a group;
// a key's earlier lines are left out.
std::vector<std::size_t> JoinedGroupBody(const std::vector<SettingsLine>& read,
                                         const std::vector<const GroupSection*>& sections)
{
    std::vector<std::size_t> body;
    for (const GroupSection* section : sections) {
        for (std::size_t i = section->header_ + 1; i < section->keysEnd_; ++i)
            body.push_back(i);
    }
    std::set<std::wstring> later;
    std::vector<std::size_t> kept;
    // Walks backwards so that the first line met for a key is its last one in the file; inserting
    // at the front restores the order. Of COM3, COM5, com3 the lines COM5 and com3 stay.
    for (auto it = body.rbegin(); it != body.rend(); ++it) {
        const SettingsLine& line = read[*it];
        if (line.kind_ != SettingsLineKind::kKey || later.insert(line.name_).second)
            kept.insert(kept.begin(), *it);
    }
    return kept;
}

} // namespace

std::optional<std::vector<std::wstring>> JoinRepeatedGroups(const std::vector<std::wstring>& lines)
{
    std::vector<SettingsLine> read;
    for (const std::wstring& line : lines)
        read.push_back(ReadSettingsLine(line));
    const std::vector<GroupSection> sections = FindGroupSections(read);

    // The root group ("[]") may appear any number of times.
    std::map<std::wstring, std::vector<const GroupSection*>> groups;
    bool repeated = false;
    for (const GroupSection& section : sections) {
        std::vector<const GroupSection*>& same = groups[section.group_];
        // The pointers stay valid because sections does not change after this.
        same.push_back(&section);
        repeated = repeated || (same.size() > 1 && !section.group_.empty());
    }
    if (!repeated)
        return std::nullopt;

    // A repeated group means at least two sections, so there is a first one.
    const std::size_t firstHeader = sections.front().header_;
    std::vector<std::wstring> joined(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(firstHeader));
    for (const GroupSection& section : sections) {
        const std::vector<const GroupSection*>& same = groups[section.group_];
        std::size_t from = section.keysEnd_;
        if (section.group_.empty()) {
            // A root section is copied whole, header and keys included, because it is not merged.
            from = section.header_;
        } else if (same.front() == &section) {
            joined.push_back(lines[section.header_]);
            for (std::size_t i : JoinedGroupBody(read, same))
                joined.push_back(lines[i]);
        }
        joined.insert(joined.end(), lines.begin() + static_cast<std::ptrdiff_t>(from),
                      lines.begin() + static_cast<std::ptrdiff_t>(section.end_));
    }
    return joined;
}

} // namespace zkx
