#include "zkx/draw/local_date_time.h"

#include "zk/app/file_time.h"

namespace zkx {

wxDateTime FileTimeToLocalDateTime(std::uint64_t fileTime)
{
    const std::optional<zk::LocalFileTime> local = zk::FileTimeToLocalTime(fileTime);
    if (!local)
        return wxInvalidDateTime;
    const std::tm& t = local->local;
    wxDateTime result;
    result.Set(static_cast<wxDateTime::wxDateTime_t>(t.tm_mday), static_cast<wxDateTime::Month>(t.tm_mon),
               t.tm_year + 1900, static_cast<wxDateTime::wxDateTime_t>(t.tm_hour),
               static_cast<wxDateTime::wxDateTime_t>(t.tm_min), static_cast<wxDateTime::wxDateTime_t>(t.tm_sec),
               static_cast<wxDateTime::wxDateTime_t>(local->milliseconds));
    return result;
}

} // namespace zkx
