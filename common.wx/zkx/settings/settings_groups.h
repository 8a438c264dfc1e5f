#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zkx {

// The lines of a settings file in which a group's header appears more than
// once (a user appends "[Ports]" to a file that has one), rewritten so that
// each group appears once, which the toolkit's store requires: the keys of a
// later header join the group's first header after its last key, together
// with the comments among them; of a key given twice in the group only the
// later line stays. Every other line (comments and blank lines before a
// header, the other groups) keeps its place. Nothing when no group repeats.
//
// Lines are read as the store reads them: leading blanks skipped, ";" and
// "#" start comments, a group's name is its path with empty, "." and ".."
// parts resolved, and names of groups and keys compare without case.
std::optional<std::vector<std::wstring>> JoinRepeatedGroups(const std::vector<std::wstring>& lines);

} // namespace zkx
