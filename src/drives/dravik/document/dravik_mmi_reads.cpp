// The chain of operating-panel record reads after the first read: the link
// reads record after record while each comes with 0, the awaited record
// moves the chain on, failures are asked again or skipped, and the table's
// end stops it.

#include "drives/dravik/document/dravik_mmi_reads.h"

#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/document_notification_ids.h"
#include "model/modified_or_created_collector.h"
#include "model/read_progress.h"

namespace dravik {
namespace {

using zkx::NativeID;

// A record the drive answers wrongly is asked again this often, then skipped.
constexpr int kMmiRecordRetries = 3;
constexpr int kMmiViewUpdateEvery = 10;
constexpr int32_t kMmiGaugeRange = 300;
constexpr int32_t kMmiGaugeStart = 20;

} // namespace

void DravikMmiReads::OnFailedMmiRecord(NativeID id, int32_t result, bool connected)
{
    // The first empty record ends the panel's table; the records only the
    // drive writes are passed over.
    if (result == ZIV::kZivInvalidMmiRecord) {
        EndMmiRead();
        return;
    }
    if (result == ZIV::kZivProtectedMmiRecord) {
        RequestNextMmiRecord(false);
        return;
    }
    // Off the link the reconnect starts the chain again from record 0.
    if (!connected)
        return;
    if (mmiRetries_ < kMmiRecordRetries) {
        ++mmiRetries_;
        ReadRecordsFrom(static_cast<uint32_t>(mmiReadIndex_));
        return;
    }
    document_.Replies().ReportFailedRead(id, result, connected);
    RequestNextMmiRecord(false);
}

void DravikMmiReads::EndMmiRead()
{
    mmiReadIndex_ = -1;
    document_.Attached<zkx::ReadProgress>().range = 0;
    document_.GetShell().UpdateAllViews();
    document_.Listeners().NotifyValueListeners(zkx::document_notification::kPanelRecordsRead);
}

void DravikMmiReads::AfterMmiRecord(NativeID id, zkx::ModifiedOrCreatedCollector& collector)
{
    if (!collector.GetIds().empty())
        document_.GetShell().SetModified(true);
    else if (document_.GetDravikParameters().IsObjectModified(id))
        collector.OnChanged(id, nullptr);
    if (!IsAwaitedMmiRecord(id))
        return;
    // The record came with 0, so the link reads the next one by itself.
    RequestNextMmiRecord(true);
    const int32_t position = document_.Attached<zkx::ReadProgress>().position + 1;
    document_.Attached<zkx::ReadProgress>().position = position;
    if (position % kMmiViewUpdateEvery == 0)
        document_.GetShell().UpdateAllViews();
}

bool DravikMmiReads::IsAwaitedMmiRecord(NativeID id) const
{
    // A chain started again after a reconnect may still get the answer to a
    // request of the one before; only the awaited record moves it on, so
    // one chain runs, not two.
    return mmiReadIndex_ != -1 && id == ZIV::MakeMmiId(static_cast<uint32_t>(mmiReadIndex_));
}

void DravikMmiReads::RequestNextMmiRecord(bool linkReadsOn)
{
    ++mmiReadIndex_;
    mmiRetries_ = 0;
    if (!linkReadsOn)
        ReadRecordsFrom(static_cast<uint32_t>(mmiReadIndex_));
}

void DravikMmiReads::ReadRecordsFrom(uint32_t index)
{
    ZIV::PostReadRun(document_.Link().GetComThread(), ZIV::DravikReadRun::PanelRecordsFrom(index), zkx::kNoReplyTarget);
}

void DravikMmiReads::ReadMmiData()
{
    if (document_.Connection().IsSimulator()) {
        mmiReadIndex_ = -1;
        return;
    }
    // The read dialog's end and the read-end reply both ask for it.
    if (mmiReadIndex_ != -1 && !mmiInterrupted_)
        return;
    mmiInterrupted_ = false;
    document_.Attached<zkx::ReadProgress>() = {kMmiGaugeStart, kMmiGaugeRange};
    document_.GetShell().UpdateAllViews();
    mmiReadIndex_ = 0;
    mmiRetries_ = 0;
    ReadRecordsFrom(0);
}

void DravikMmiReads::RestartInterrupted()
{
    mmiInterrupted_ = true;
    ReadMmiData();
}

} // namespace dravik
