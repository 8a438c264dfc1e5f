#include "zkx/draw/local_date_time.h"

#include "zk/app/file_time.h"

namespace zkx {

wxDateTime FileTimeToLocalDateTime(std::uint64_t fileTime)
{
    const std::optional<zk::LocalFileTime> local = zk::FileTimeToLocalTime(fileTime);
    if (!local)
        return wxInvalidDateTime;
    // From the instant, not the broken-down local time: an hour that the
    // change from summer time repeats would otherwise be ambiguous.
    const wxDateTime result(wxLongLong(local->secondsSince1970) * 1000 + local->milliseconds);
    return result;
}

} // namespace zkx
