/*
 * Runs the self-commissioning wizard as a modal dialog and carries out what its model decides. A
 * timer, the pages' events and the drive's replies drive the model, which answers with effects;
 * Carry tries each effect on the document and drive first and then on the wizard's windows. The
 * constructor needs a fixed order: the window, the model, the pages, and last the timer.
 * Cancelling is the one path that waits, in an event loop of its own, until the drive answers the
 * stop or the time is up.
 */
#include "commissioning/selfcom_wizard.h"

#include "commissioning/model/selfcom_texts.h"
#include "commissioning/selfcom_pages.h"
#include "documents/program_folders.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "model/drive_reply_notices.h"
#include "shell/transfer/transfer_runners.h"
#include "zk/restext/library_texts.h"
#include "zk/app/app_services.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/evtloop.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <chrono>

namespace {

using commissioning::SelfComEffect;
using commissioning::SelfComEffectKind;
using commissioning::SelfComPage;

// Must equal kSelfComValueEvent, the id in the pages' event table. Listeners are registered with
// this number, and the table catches only events that carry its own.
constexpr int kSelfComValueListenerEvent = 7233;

int ButtonId(commissioning::SelfComButton button)
{
    switch (button) {
    case commissioning::SelfComButton::kNext:
        return wxID_FORWARD;
    case commissioning::SelfComButton::kBack:
        return wxID_BACKWARD;
    case commissioning::SelfComButton::kCancel:
        break;
    }
    // Serves kCancel and also gives a defined result for a value outside the enumeration.
    return wxID_CANCEL;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SelfCommissioning, wxWizard);

wxBEGIN_EVENT_TABLE(SelfCommissioning, wxWizard)
    EVT_TIMER(SelfCommissioning::kTimerId, SelfCommissioning::OnTimer)
    EVT_WIZARD_CANCEL(wxID_ANY, SelfCommissioning::OnWizardEnd)
    EVT_WIZARD_FINISHED(wxID_ANY, SelfCommissioning::OnWizardEnd)
wxEND_EVENT_TABLE()

SelfCommissioning::SelfCommissioning(InverterDocument* document, wxWindow* parent, const wxString& title,
                                     const wxBitmap& bitmap)
    : timer_(this, kTimerId), document_(document)
{
    // The window is created before the rest because the pages below take it as their parent.
    Create(parent, wxID_ANY, title, bitmap, wxDefaultPosition, wxDEFAULT_DIALOG_STYLE);
    replyTarget_ = std::make_unique<zkx::ReplyTarget>(*this);
    Bind(zkx::zkxEVT_STOP_SELF_COM_REPLY, &SelfCommissioning::OnStopReply, this);
    // Made before the pages, because HasPage decides which of them are built. The callback keeps a
    // pointer to this wizard, which owns the model.
    model_ = std::make_unique<commissioning::SelfComModel>(
        document->Core(), [this](const SelfComEffect& effect) { return Carry(effect); });

    // Files the page under its kind for GetPage and adds it to the page area. Every page is added,
    // so the area also has room for those that the Next chain does not reach.
    auto keep = [this](SelfComPageBase* page) {
        pages_[static_cast<size_t>(page->GetPageKind())] = page;
        GetPageAreaSizer()->Add(page);
        return page;
    };
    intro_ = static_cast<SelfComPageIntro*>(keep(new SelfComPageIntro(this)));
    release_ = static_cast<SelfComPageRelease*>(keep(new SelfComPageRelease(document, this)));
    standstill_ = static_cast<SelfComPageStandstill*>(keep(new SelfComPageStandstill(document, this)));
    auto* start = keep(new SelfComPageStart(document, this));
    auto* activate = keep(new SelfComPageProcessActivate(document, this));
    processActive_ = static_cast<SelfComPageProcessActive*>(keep(new SelfComPageProcessActive(document, this)));
    processReset_ = static_cast<SelfComPageProcessReset*>(keep(new SelfComPageProcessReset(document, this)));
    done_ = static_cast<SelfComPageDone*>(keep(new SelfComPageDone(document, this)));
    error_ = static_cast<SelfComPageError*>(keep(new SelfComPageError(document, this)));
    // The configuration page is optional: with it the chain runs intro, config, release, without
    // it intro, release. Without it config_ is not set here, which is why later uses test it.
    if (model_->HasPage(SelfComPage::kConfig)) {
        config_ = static_cast<SelfComPageConfig*>(keep(new SelfComPageConfig(document, this)));
        wxWizardPageSimple::Chain(intro_, config_);
        wxWizardPageSimple::Chain(config_, release_);
    } else {
        wxWizardPageSimple::Chain(intro_, release_);
    }
    wxWizardPageSimple::Chain(release_, standstill_);
    wxWizardPageSimple::Chain(standstill_, start);
    // Linked in one direction only: the activation page gets no predecessor, so Back cannot lead
    // from it to the start page. The active, reset, done and error pages get no link leading to
    // them from the start page's side; the model brings pages up with kShowPage.
    start->SetNext(activate);
    if (model_->HasPage(SelfComPage::kPaused)) {
        processPaused_ = static_cast<SelfComPageProcessPaused*>(keep(new SelfComPageProcessPaused(document, this)));
        processPaused_->SetNext(processActive_);
    }
    // Comes last, so that the first poll finds all the pages in place.
    StartPolling();
}

SelfCommissioning::~SelfCommissioning()
{
    // Stopped before the views are updated, so that no further poll is started meanwhile.
    timer_.Stop();
    if (document_)
        document_->UpdateAllViews();
}

SelfComPageBase* SelfCommissioning::GetPage(SelfComPage page) const
{
    return pages_[static_cast<size_t>(page)];
}

void SelfCommissioning::ShowPageIfSwitching(wxWizardPage* page)
{
    // Three cases leave the wizard where it is: no such page was built, switching is turned off as
    // during a cancel, or the page is already the current one. The last avoids a second round of
    // page change events.
    if (page && model_->IsPageSwitching() && page != GetCurrentPage())
        ShowPage(page, true);
}

void SelfCommissioning::StartPolling()
{
    timer_.Start(kPollMs);
}

void SelfCommissioning::StopPolling()
{
    timer_.Stop();
}

void SelfCommissioning::OnTimer(wxTimerEvent&)
{
    model_->Poll();
}

void SelfCommissioning::OnWizardEnd(wxWizardEvent&)
{
    // Handled here: the toolkit would destroy a wizard it did not run
    // itself, and this one lives on its caller's stack.
}

void SelfCommissioning::OnStopReply(zkx::DriveResultNotice& event)
{
    model_->StopReply(event.GetResult());
}

void SelfCommissioning::CancelCurrentPage()
{
    // Nothing may move the wizard while it waits for the stop's answer.
    StopPolling();
    model_->SetPageSwitching(false);
    // The stop request goes out through Carry within this call, so afterwards IsAwaitingStop tells
    // whether there is a reply to wait for.
    model_->Cancel();
    if (model_->IsAwaitingStop()) {
        // A loop of its own: the reply comes as an event, and a caller may
        // be yielding already.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitMs);
        // The loop keeps events flowing, so OnStopReply can run while this method waits. The timer
        // looks at regular intervals whether the reply is in or the deadline has passed, so the
        // exit can come up to one interval late.
        wxGUIEventLoop loop;
        wxTimer check;
        check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!model_->IsAwaitingStop() || std::chrono::steady_clock::now() >= deadline)
                loop.Exit();
        });
        check.Start(kStopCheckMs);
        loop.Run();
    }
    // Called on every path, also when the reply came in time or no wait was needed, so the call
    // itself is no proof of a timeout.
    model_->StopTimedOut();
}

bool SelfCommissioning::Carry(const SelfComEffect& effect)
{
    // An empty result means only that the effect is not one for the document. A false is a final
    // answer: a kStart without a page fails here and is not offered to the wizard.
    const std::optional<bool> carried = CarryToDocument(effect);
    return carried ? *carried : CarryToWizard(effect);
}

std::optional<bool> SelfCommissioning::CarryToDocument(const SelfComEffect& effect)
{
    zkx::InverterDocumentCore& core = document_->Core();
    // Looked up for every effect, so effect.page must be a valid index even for kinds that do not
    // use it. The result may be null for a page that was not built.
    SelfComPageBase* page = GetPage(effect.page);
    switch (effect.kind) {
    case SelfComEffectKind::kRequest:
        return core.Drive().RequestValue(effect.id);
    case SelfComEffectKind::kSubscribe:
        if (page)
            core.Listeners().AddValueListener(static_cast<wxEvtHandler*>(page), kSelfComValueListenerEvent, effect.id);
        return page != nullptr;
    case SelfComEffectKind::kUnsubscribe:
        if (page)
            core.Listeners().RemoveListener(static_cast<wxEvtHandler*>(page));
        return true;
    case SelfComEffectKind::kStart:
        return page && core.Drive().StartSelfCommissioning(page->GetReplyToken());
    case SelfComEffectKind::kContinue:
        return page && core.Drive().ContinueSelfCommissioning(page->GetReplyToken());
    case SelfComEffectKind::kStop:
        // With effect.on the answer comes back to this wizard and ends the wait in
        // CancelCurrentPage; otherwise the stop is sent without anyone to receive a reply.
        return core.Drive().StopSelfCommissioning(effect.on ? replyTarget_->GetToken() : zkx::kNoReplyTarget);
    case SelfComEffectKind::kAcknowledge:
        return core.Drive().AcknowledgeError(zkx::kNoReplyTarget);
    case SelfComEffectKind::kReadResults:
        return RunReadParametersForCommissioning(page, &core) == wxID_OK;
    case SelfComEffectKind::kRequestExtraValues:
        core.Drive().RequestExtraValues();
        return true;
    default:
        return std::nullopt;
    }
}

bool SelfCommissioning::CarryToWizard(const SelfComEffect& effect)
{
    SelfComPageBase* page = GetPage(effect.page);
    switch (effect.kind) {
    case SelfComEffectKind::kShowPage:
        // Reports success even when the page was not switched; the model cannot tell the
        // difference from this result.
        ShowPageIfSwitching(page);
        return true;
    case SelfComEffectKind::kButton:
        // The wizard's own button: another dialog may have one of that id.
        if (wxWindow* button = FindWindow(ButtonId(effect.button)))
            button->Enable(effect.on);
        return true;
    case SelfComEffectKind::kStatus:
        if (page)
            page->ShowStatus(effect.text, effect.colour);
        return true;
    case SelfComEffectKind::kShowDeviceState:
        release_->ShowDeviceState();
        return true;
    case SelfComEffectKind::kConfigVisibility:
        if (config_)
            config_->UpdateVisibility();
        return true;
    case SelfComEffectKind::kPausedGroups:
        if (processPaused_)
            processPaused_->UpdateGroups();
        return true;
    case SelfComEffectKind::kGauge:
        processActive_->ShowGauge();
        return true;
    case SelfComEffectKind::kGaugeValue:
        processActive_->SetGaugeValue(effect.value);
        return true;
    case SelfComEffectKind::kStopFailed:
        zk::ShowMessageBox(static_cast<wxWindow*>(this), effect.text, nullptr, zk::message_style::kError);
        return true;
    case SelfComEffectKind::kPolling:
        if (effect.on)
            StartPolling();
        else
            StopPolling();
        return true;
    case SelfComEffectKind::kResults:
        // Any page other than kDone gets its results shown on the error page.
        if (effect.page == SelfComPage::kDone)
            done_->ShowResults();
        else
            error_->ShowResults();
        return true;
    case SelfComEffectKind::kCancelShown:
        if (wxWindow* cancel = FindWindow(wxID_CANCEL))
            cancel->Show(effect.on);
        return true;
    case SelfComEffectKind::kDoneChain:
        // Chain sets both directions: Next leads from the done page to the configuration for
        // another pass, and Back from there returns to the done page instead of the intro. When
        // off, or without a configuration page, the done page has no successor.
        if (effect.on && config_)
            wxWizardPageSimple::Chain(done_, config_);
        else
            done_->SetNext(nullptr);
        // Follows the relinking, because the forward label is chosen by whether the page has a
        // next one.
        UpdateWizardButtonLabels(done_);
        if (wxWindow* next = FindWindow(wxID_FORWARD))
            next->Show();
        return true;
    case SelfComEffectKind::kErrorBlock:
        error_->AddErrorBlock(effect.text);
        return true;
    default:
        return false;
    }
}

wxString SelfCommissioningTitle(InverterDocument* document)
{
    return document->GetUserReadableName() + " - " + commissioning::texts::SelfComTitle.GetText() + " : " +
           wxTheApp->GetAppDisplayName();
}

bool RunSelfCommissioning(InverterDocument* document, wxWindow* parent)
{
    if (!document)
        return false;
    SelfCommissioning wizard(document, parent, SelfCommissioningTitle(document), LoadResourceBitmap("selfcom.png"));
    // The intro is shown before the modal loop starts, so its page change event has already
    // reached the model when the dialog opens.
    wizard.ShowPage(wizard.GetIntroPage(), true);
    return CurrentFrameDialogs().RunModal(wizard) == wxID_OK;
}

void UpdateWizardButtonLabels(wxWizardPage* page)
{
    wxWindow* wizard = page->GetParent();
    if (!wizard)
        return;
    namespace app = zkx::texts::application;
    if (wxWindow* cancel = wizard->FindWindow(wxID_CANCEL))
        cancel->SetLabel(app::Cancel.GetText());
    // A page without a successor ends the wizard, so its button reads Finish.
    if (wxWindow* next = wizard->FindWindow(wxID_FORWARD))
        next->SetLabel(page->GetNext() ? app::Next.GetText() : app::Finish.GetText());
    if (wxWindow* back = wizard->FindWindow(wxID_BACKWARD))
        back->SetLabel(app::Back.GetText());
}

wxBitmap LoadResourceBitmap(const wxString& fileName)
{
    const wxString path = GetResourcePath(fileName);
    // An absent file gives an invalid bitmap, which callers can test with IsOk, as the paused page
    // does for its warning picture.
    if (!wxFileName::FileExists(path))
        return wxBitmap();
    // Keeps wxWidgets from logging an error for an unreadable picture until the function returns;
    // the caller then gets an invalid bitmap here too.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return wxBitmap();
    return wxBitmap(image);
}
