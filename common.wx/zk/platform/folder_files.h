#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zk {

// Calls visit with the name of every regular file in the folder (a symbolic
// link counts as what it points to), hidden ones too, in the folder's own
// order. Names are the system's bytes. False, without a call, when the
// folder cannot be opened. Nothing is built for the other entries, so a
// lookup that wants a few names of a large folder stays cheap.
bool ForEachRegularFile(const std::string& folder, const std::function<void(std::string_view name)>& visit);

} // namespace zk
