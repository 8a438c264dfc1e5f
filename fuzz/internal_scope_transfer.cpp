// The internal oscilloscope's transfer with channel ids, pages, aborts,
// restarts and status words from the input: nothing is read or written
// outside the five arrays, the gauge stays within its range, and every
// transfer is finished, aborted or still waiting for its page.
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "scope/model/internal_scope_transfer.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using scope::InternalScopeTransfer;
// Passed to Begin beside the ids; an even input byte puts it in a channel, an odd one lets the
// next four bytes choose the id.
constexpr int32_t kFuzzOff = 33;

// Runs after every step, whatever the operation did, so the gauge and cursor bounds must also hold
// for a transfer that is idle, aborted or finished.
void CheckTransfer(const InternalScopeTransfer& transfer)
{
    const auto state = transfer.GetState();
    FuzzCheck(state == InternalScopeTransfer::State::kIdle || state == InternalScopeTransfer::State::kWaiting ||
                  state == InternalScopeTransfer::State::kFinished || state == InternalScopeTransfer::State::kAborted,
              "a transfer in no known state");
    FuzzCheck(transfer.GetGaugeValue() >= 0 && transfer.GetGaugeValue() <= transfer.GetGaugeRange(),
              "the gauge past its range");
    const auto cursor = transfer.GetCursor();
    FuzzCheck(cursor.set < InternalScopeTransfer::kSets && cursor.block < InternalScopeTransfer::kBlocks,
              "the cursor outside the recording");
}

} // namespace

// Each step reads an operation byte and a time byte, then whatever that operation needs. The
// transfer, plan and page count outlive the step, so a restart or an abort can fall in the middle
// of a transfer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zkfuzz::InputBytes input(data, size);
    InternalScopeTransfer transfer;
    std::vector<InternalScopeTransfer::Cursor> plan;
    size_t taken = 0;
    uint64_t now = 0;
    for (int step = 0; step < 2000 && !input.Empty(); ++step) {
        const uint8_t op = input.Next();
        // Time moves on by 0 to 255 a step and never runs backwards.
        now += input.Next();
        // An operation byte of 9 gives 3, an abort; 8 gives 2, a page.
        switch (op % 6) {
        case 0: {
            std::array<int32_t, InternalScopeTransfer::kChannels> ids{};
            for (int32_t& id : ids)
                id = input.Next() % 2 == 0 ? kFuzzOff : input.Next32();
            transfer.Begin(ids, kFuzzOff, now);
            FuzzCheck(transfer.IsRunning(), "a begun transfer does not wait");
            // Each start replaces the plan and resets the count, as pages taken before a restart
            // do not count towards the new transfer.
            plan = transfer.PagesFromCursor();
            taken = 0;
            break;
        }
        case 1:
        case 2: {
            zk::ScopeDataPage page{};
            for (uint32_t& word : page)
                word = static_cast<uint32_t>(input.Next32());
            // Read before TakePage, which may itself end the transfer.
            const bool running = transfer.IsRunning();
            // The pages planned at the start for the drive's thread are the
            // ones the cursor asks for, in order, up to the last.
            if (running) {
                FuzzCheck(taken < plan.size() && plan[taken] == transfer.GetCursor(), "a page taken off the plan");
                // Counted whatever TakePage answers, so the check on the following page holds only
                // if this one moved the cursor to the next plan entry or ended the transfer.
                ++taken;
            }
            const auto result = transfer.TakePage(page, now);
            FuzzCheck(running || result == InternalScopeTransfer::PageResult::kRefused,
                      "a page taken without a running transfer");
            // The count already includes the page just given: a plan of 3 pages must finish with
            // taken at 3.
            if (running && transfer.GetState() == InternalScopeTransfer::State::kFinished)
                FuzzCheck(taken == plan.size(), "the transfer finished before its plan");
            break;
        }
        case 3: transfer.Abort(); break;
        case 4: transfer.IsOverdue(now); break;
        default: {
            const auto oldest = static_cast<uint32_t>(input.Next32());
            uint32_t count = 0;
            const auto built = transfer.BuildSamples(oldest, input.Next32(), [&](std::span<double> values, int64_t) {
                FuzzCheck(values.size() <= InternalScopeTransfer::kChannels, "a sample of too many values");
                ++count;
                return true;
            });
            // Zero means success, with every sample delivered, as the callback never asks to stop.
            // Any other answer must come before the first callback, so a refused index leaves no
            // partial output.
            FuzzCheck(built == 0 ? count == InternalScopeTransfer::kSamples : count == 0,
                      "samples built from an index beyond the arrays");
            break;
        }
        }
        CheckTransfer(transfer);
    }
    return 0;
}
