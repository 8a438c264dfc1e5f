#pragma once

// The wizard's own part without a window, for the probe and the tests: it
// shows the pages the model asks for, follows Next and Back along the
// chain, and hands each value to the pages subscribed to it, the way the
// toolkit's wizard and the document's listeners do.

#include "commissioning/model/selfcom_model.h"

#include <set>
#include <utility>

namespace commissioning {

class SelfComWizardRun {
public:
    enum class End { kRunning, kFinish, kCancel };

    // Every effect reaches the sink first; the run then shows the pages.
    SelfComWizardRun(zkx::InverterDocumentCore& document, SelfComSink sink);
    SelfComWizardRun(const SelfComWizardRun&) = delete;
    SelfComWizardRun& operator=(const SelfComWizardRun&) = delete;

    SelfComModel& Model() { return model_; }
    const SelfComModel& Model() const { return model_; }
    // Shows the first page.
    void Begin();
    // False when the button is off or there is nowhere to go; Next on the
    // last page finishes.
    bool Next();
    bool Back();
    // The current page's cancel; the run ends once no stop is awaited.
    void Cancel();
    // The value's notification to every page subscribed to it.
    void Deliver(NativeID id);
    bool IsSubscribed(SelfComPage page, NativeID id) const;
    End GetEnd() const { return end_; }

private:
    bool Carry(const SelfComEffect& effect);
    void Show(SelfComPage page);

    SelfComSink sink_;
    SelfComModel model_;
    std::set<std::pair<SelfComPage, NativeID>> subscriptions_;
    End end_ = End::kRunning;
};

} // namespace commissioning
