/*
 * Walks either a list by position or the panel records by index, both through the same Current and
 * Advance.
 */
#include "drives/dravik/commands/dravik_read_run.h"

#include "drives/dravik/link/ziv_id_formation.h"

namespace ZIV {

DravikReadRun DravikReadRun::Listed(std::span<const zkx::NativeID> ids)
{
    DravikReadRun run;
    run.ids_.assign(ids.begin(), ids.end());
    return run;
}

DravikReadRun DravikReadRun::PanelRecordsFrom(std::uint32_t index)
{
    DravikReadRun run;
    run.record_ = index & 0xFFFF;
    return run;
}

std::optional<zkx::NativeID> DravikReadRun::Current() const
{
    if (record_)
        return MakeMmiId(*record_);
    if (position_ < ids_.size())
        return ids_[position_];
    return std::nullopt;
}

void DravikReadRun::Advance()
{
    // Index 0xFFFF is followed by 0, so a run of records has no end of its own.
    if (record_)
        record_ = (*record_ + 1) & 0xFFFF;
    else
        ++position_;
}

} // namespace ZIV
