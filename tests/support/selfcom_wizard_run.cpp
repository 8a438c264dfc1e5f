/*
 * Runs a SelfComModel by feeding it the events a window would send. The model's effects come back
 * through Carry, which passes them to the sink, keeps the subscription set and enters the page
 * asked for; Deliver reads that set to route values. Next and Back answer false while the model
 * has no current page, and once end_ has left kRunning they and Cancel change nothing.
 */
#include "support/selfcom_wizard_run.h"

#include <vector>

namespace commissioning {

SelfComWizardRun::SelfComWizardRun(zkx::InverterDocumentCore& document, SelfComSink sink)
    : sink_(std::move(sink)), model_(document, [this](const SelfComEffect& effect) { return Carry(effect); })
{
}

bool SelfComWizardRun::Carry(const SelfComEffect& effect)
{
    // An empty sink counts as not done. The sink's answer is what the model gets back, whatever
    // the switch does.
    const bool done = sink_ ? sink_(effect) : false;
    switch (effect.kind) {
    case SelfComEffectKind::kSubscribe:
        subscriptions_.insert({effect.page, effect.id});
        break;
    case SelfComEffectKind::kUnsubscribe:
        // Drops every id of the page; effect.id plays no part here.
        std::erase_if(subscriptions_, [&](const auto& entry) { return entry.first == effect.page; });
        break;
    case SelfComEffectKind::kShowPage:
        Show(effect.page);
        break;
    default:
        break;
    }
    return done;
}

void SelfComWizardRun::Show(SelfComPage page)
{
    // The old page is left before the new one is entered; at the start there is none to leave.
    if (const auto current = model_.GetCurrentPage())
        model_.PageChanging(*current);
    model_.PageChanged(page);
}

void SelfComWizardRun::Begin()
{
    Show(SelfComPage::kIntro);
}

bool SelfComWizardRun::Next()
{
    const auto current = model_.GetCurrentPage();
    if (!current || end_ != End::kRunning || !model_.IsEnabled(SelfComButton::kNext))
        return false;
    const auto next = model_.NextOf(*current);
    if (!next) {
        // Having no next page ends the run only on kDone; elsewhere the run stays where it is.
        if (*current != SelfComPage::kDone)
            return false;
        model_.PageChanging(*current);
        end_ = End::kFinish;
        return true;
    }
    Show(*next);
    return true;
}

bool SelfComWizardRun::Back()
{
    const auto current = model_.GetCurrentPage();
    if (!current || end_ != End::kRunning || !model_.IsEnabled(SelfComButton::kBack))
        return false;
    const auto previous = model_.PreviousOf(*current);
    if (!previous)
        return false;
    Show(*previous);
    return true;
}

void SelfComWizardRun::Cancel()
{
    if (end_ != End::kRunning)
        return;
    model_.Cancel();
    end_ = End::kCancel;
}

void SelfComWizardRun::Deliver(NativeID id)
{
    // Collected first, because Value can lead the model back into Carry, and a change to
    // subscriptions_ there could invalidate this loop's iterator.
    std::vector<SelfComPage> pages;
    for (const auto& [page, subscribed] : subscriptions_) {
        if (subscribed == id)
            pages.push_back(page);
    }
    for (const SelfComPage page : pages)
        model_.Value(page, id);
}

bool SelfComWizardRun::IsSubscribed(SelfComPage page, NativeID id) const
{
    return subscriptions_.contains({page, id});
}

} // namespace commissioning
