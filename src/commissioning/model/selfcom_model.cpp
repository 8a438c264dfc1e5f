/*
 * Runs the page logic of a guided self-commissioning sequence and hands its outward actions to a
 * sink as SelfComEffect values. The usual path is Intro, Config where the document has it,
 * Release, Standstill, Start, ProcessActivate, ProcessActive, ProcessReset and Done, with Paused
 * as a detour and Error as the way out. Entering a page subscribes it to drive values, which come
 * back through Value and may trigger an automatic move; leaving it usually ends the subscription.
 * PageChanging has to be called before PageChanged, because it acts only while current_ still
 * names the page being left. Poll asks for fresh values and watches the link.
 */
#include "commissioning/model/selfcom_model.h"

#include "commissioning/model/selfcom_texts.h"
#include "model/inverter_document_core.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace commissioning {

namespace ids = selfcom_ids;

namespace {

// The source named in the unexpected-case report of a document of neither family.
constexpr char kSelfComSource[] = "selfcommissioning";

// Config items of another device type, in the order of a visibility row.
constexpr std::array<NativeID, 9> kSelectorRowIds = {dravik::kRatedVoltageId, dravik::kRatedPowerId, dravik::kCosPhiId,
                                                     dravik::kRatedSpeedId, dravik::kRatedFrequencyId, ids::kBasicH,
                                                     ids::kBasicI, zkx::kExtraMotorParameterId, ids::kBasicJ};
using SelectorRow = std::array<bool, 9>;

// Exact values are matched first and ranges afterwards, so a listed value can differ from its
// neighbours: 10 gives kBasic, but 15 falls through to the range and gives kWithSaliency.
SelectorRow SelectorVisibility(int32_t value)
{
    // The columns follow kSelectorRowIds: voltage, power, cos phi, speed, frequency, kBasicH,
    // kBasicI, the extra motor parameter, kBasicJ. Reordering that array means reordering each row
    // here.
    constexpr SelectorRow kAll = {true, true, true, true, true, true, true, true, true};
    constexpr SelectorRow kBasic = {true, true, true, true, true, false, true, false, false};
    constexpr SelectorRow kWithSaliency = {true, true, true, true, true, true, true, false, false};
    constexpr SelectorRow kPlainSynchronous = {false, true, false, true, true, false, true, false, false};
    constexpr SelectorRow kSynchronous = {false, true, false, true, true, false, true, true, true};
    constexpr SelectorRow kReluctance = {false, false, false, false, false, false, true, false, true};
    constexpr SelectorRow kSynchronousNoCurrent = {false, true, false, true, true, false, false, true, true};
    switch (value) {
    case 10:
    case 20:
    case 30:
        return kBasic;
    case 40:
        return kWithSaliency;
    case 100:
        return kPlainSynchronous;
    case 110:
    case 120:
    case 210:
        return kSynchronous;
    case 300:
        return kReluctance;
    default:
        break;
    }
    if (value >= 1 && value <= 99)
        return kWithSaliency;
    if (value >= 101 && value <= 199)
        return kSynchronous;
    // 210 was already taken by the switch. A value such as 205 lands here and differs from
    // kSynchronous only in hiding kBasicI.
    if (value >= 200 && value <= 299)
        return kSynchronousNoCurrent;
    // Zero, negative values and everything from 300 up, except 300 itself, show all items, so an
    // unknown type hides nothing.
    return kAll;
}

// Slots are numbered from 1, so the last one read lies at the table id plus 16.
constexpr uint32_t kIdentifiedSlotCount = 16;
// The identified number by which the drive asks for a second pass.
constexpr int32_t kSecondPassNumber = 366;
// The figures row needs this access level.
constexpr int kFiguresAccessLevel = 4;

// The format must consume exactly one double. The suffix is appended outside the format, so a
// percent sign in it stays literal. Characters are widened one by one, which is right only for
// ASCII text.
std::wstring Printed(const char* format, double value, const char* suffix)
{
    // snprintf cuts longer output to 63 characters and still terminates it, so an extreme value is
    // shortened and cannot overrun the buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string printed = std::string(text) + suffix;
    return std::wstring(printed.begin(), printed.end());
}

// A null result tells EnterDone that the rating has no text, and the rating box then stays hidden.
const zkx::ResText* RatingText(int32_t rating)
{
    switch (rating) {
    case 1:
        return &texts::SelfComRate1;
    case 2:
        return &texts::SelfComRate2;
    case 3:
        return &texts::SelfComRate3;
    case 4:
        return &texts::SelfComRate4;
    case 5:
        return &texts::SelfComRate5;
    default:
        return nullptr;
    }
}

} // namespace

// A rating of 3 gives " 3 " followed by the separator. The saliency text ends in the same
// separator and the harmonics text in none, so the three can be joined in that order.
std::wstring SelfComScoreText(int32_t rating)
{
    char text[32];
    std::snprintf(text, sizeof text, " %i ", static_cast<int>(rating));
    const std::string printed = std::string(text) + "    |    ";
    return std::wstring(printed.begin(), printed.end());
}

// Takes a fraction and prints a percentage: 0.153 becomes " 15.30%" plus the separator.
std::wstring SelfComSaliencyText(double saliency)
{
    return Printed(" %.2f", saliency * 100, "%    |    ");
}

std::wstring SelfComHarmonicsText(double harmonics)
{
    return Printed(" %.2f", harmonics * 100, "%");
}

// typeM_ reads family_ while it is being initialised, so family_ must be declared before typeM_ in
// the class. The type M question is put only to a kDravik document.
SelfComModel::SelfComModel(zkx::InverterDocumentCore& document, SelfComSink sink)
    : document_(document), sink_(std::move(sink)), family_(SelfComFamilyOf(document)),
      typeM_(family_ == SelfComFamily::kDravik && document.Family().IsTypeM(document))
{
    // Cleared here and again in the destructor under the same feature bit, so compare values
    // neither carry over into this model nor outlive it.
    if (FeatureBit(2, 0x40))
        document_.Comparison().ClearCompareValues();
    // The Done page says it reads until its results are in.
    doneView_.readShown = true;
    // For type M this writes false for the motor type item, otherwise true for the drive type
    // item. UpdateConfigVisibility later sets whichever of the two applies to true.
    configShown_[typeM_ ? ids::kMotorTypeId : ids::kDriveTypeId] = !typeM_;
    for (const NativeID id : ids::kBasicItems)
        configShown_[id] = true;
}

SelfComModel::~SelfComModel()
{
    if (FeatureBit(2, 0x40))
        document_.Comparison().ClearCompareValues();
}

// ShowPageIfSwitching drops a move to a page refused here, and NextOf and PreviousOf use this to
// step over Config.
bool SelfComModel::HasPage(SelfComPage page) const
{
    switch (page) {
    case SelfComPage::kConfig:
        return family_ == SelfComFamily::kDravik;
    case SelfComPage::kPaused:
        return family_ == SelfComFamily::kDravik && !typeM_;
    default:
        return true;
    }
}

// Gives the target of the Next button. The pages without one, ProcessActivate, ProcessActive,
// ProcessReset and Error, are left by drive values, replies or Cancel. Done has a successor only
// when a second pass is due.
std::optional<SelfComPage> SelfComModel::NextOf(SelfComPage page) const
{
    switch (page) {
    case SelfComPage::kIntro:
        return HasPage(SelfComPage::kConfig) ? SelfComPage::kConfig : SelfComPage::kRelease;
    case SelfComPage::kConfig:
        return SelfComPage::kRelease;
    case SelfComPage::kRelease:
        return SelfComPage::kStandstill;
    case SelfComPage::kStandstill:
        return SelfComPage::kStart;
    case SelfComPage::kStart:
        return SelfComPage::kProcessActivate;
    case SelfComPage::kPaused:
        return SelfComPage::kProcessActive;
    case SelfComPage::kDone:
        if (doneChained_)
            return SelfComPage::kConfig;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// From ProcessActivate onwards there is no way back, since the start has been sent to the drive by
// then.
std::optional<SelfComPage> SelfComModel::PreviousOf(SelfComPage page) const
{
    switch (page) {
    case SelfComPage::kConfig:
        return doneChained_ ? SelfComPage::kDone : SelfComPage::kIntro;
    case SelfComPage::kRelease:
        return HasPage(SelfComPage::kConfig) ? SelfComPage::kConfig : SelfComPage::kIntro;
    case SelfComPage::kStandstill:
        return SelfComPage::kRelease;
    case SelfComPage::kStart:
        return SelfComPage::kStandstill;
    default:
        return std::nullopt;
    }
}

// Without a sink the result is false, which callers take as a refusal: a stop counts as not sent,
// an acknowledgement is not counted and a results read has failed.
bool SelfComModel::Emit(SelfComEffect effect)
{
    return sink_ ? sink_(effect) : false;
}

void SelfComModel::Request(NativeID id)
{
    Emit({.kind = SelfComEffectKind::kRequest, .id = id});
}

void SelfComModel::Subscribe(SelfComPage page, NativeID id)
{
    Emit({.kind = SelfComEffectKind::kSubscribe, .page = page, .id = id});
}

// The effect names just the page, so one call serves a page however many ids it subscribed.
void SelfComModel::Unsubscribe(SelfComPage page)
{
    Emit({.kind = SelfComEffectKind::kUnsubscribe, .page = page});
}

void SelfComModel::SetButton(SelfComButton button, bool on)
{
    buttons_[static_cast<size_t>(button)] = on;
    Emit({.kind = SelfComEffectKind::kButton, .button = button, .on = on});
}

// Does nothing during a results read, when the page is already current, or when the document lacks
// the page. current_ is not written here; PageChanged does that.
void SelfComModel::ShowPageIfSwitching(SelfComPage page)
{
    if (!switching_ || current_ == page || !HasPage(page))
        return;
    // The flag is up only during Emit, so the sink must change the page before it returns.
    // PageChanging then sees that the move was not the user's and does not confirm a pause.
    automaticMove_ = true;
    Emit({.kind = SelfComEffectKind::kShowPage, .page = page, .on = true});
    automaticMove_ = false;
}

// The text is stored before the move because EnterError reads it on entry. It stays stored if the
// move is refused, so a later move to Error can still show it.
void SelfComModel::MoveToError(std::wstring text)
{
    errorText_ = std::move(text);
    ShowPageIfSwitching(SelfComPage::kError);
}

// on = false marks a stop whose reply nobody waits for; CancelRunning sends the same effect with
// on = true and then waits.
void SelfComModel::StopWithoutReply()
{
    Emit({.kind = SelfComEffectKind::kStop, .on = false});
}

// Callers pass __LINE__, so each place that meets an unexpected family can be told apart in the
// report.
void SelfComModel::Unexpected(int line)
{
    zk::ReportUnexpectedCase(0, kSelfComSource, line, zk::ReportRepeat::kOncePerCause);
}

// The byte index is not checked. Callers here go up to byte 7, so the feature block needs at least
// eight bytes.
bool SelfComModel::FeatureBit(size_t byte, uint8_t bit) const
{
    return (document_.Features().GetFeatureBlock()[byte] & bit) != 0;
}

uint32_t SelfComModel::State() const
{
    return document_.Values().GetULong(ids::kDriveStateId, zkx::kValueKey, 0);
}

// Counts sightings of the drive's running state: one on entering ProcessActive if the drive is
// already running, more from the state values that arrive there.
void SelfComModel::AddToProcessCounter(bool add)
{
    if (add)
        ++counter_;
}

// Any page other than Release gets the standstill text.
const std::wstring& SelfComModel::GetStatusText(SelfComPage page) const
{
    return page == SelfComPage::kRelease ? releaseStatus_ : standstillStatus_;
}

void SelfComModel::PageChanged(SelfComPage page)
{
    // Set before the page's own entry code, which may itself ask for another move: EnterDone can
    // go on to Error, and this method is then entered again from inside.
    current_ = page;
    switch (page) {
    case SelfComPage::kIntro:
        break;
    case SelfComPage::kDone:
        EnterDone();
        break;
    case SelfComPage::kError:
        EnterError();
        break;
    case SelfComPage::kRelease:
        EnterRelease();
        break;
    case SelfComPage::kConfig:
        // The second pass comes from Done: there is no going back to it.
        if (doneChained_)
            SetButton(SelfComButton::kBack, false);
        // Runs before the subscriptions so the page matches the present values at once, without
        // waiting for a first report.
        UpdateConfigVisibility();
        Subscribe(page, ids::kDriveTypeId);
        Subscribe(page, ids::kMotorTypeId);
        break;
    case SelfComPage::kStandstill:
        Subscribe(page, ids::kMotorVoltageId);
        Subscribe(page, ids::kDriveStateId);
        // Sets Next and the status text from the values already known; later voltage values repeat
        // this through Value.
        UpdateStandstillStatus();
        break;
    case SelfComPage::kStart:
        Subscribe(page, ids::kMotorVoltageId);
        Subscribe(page, ids::kDriveStateId);
        break;
    case SelfComPage::kProcessActivate:
        SetButton(SelfComButton::kBack, false);
        SetButton(SelfComButton::kNext, false);
        // Sent after both buttons are off, so the user cannot move on while the start is pending.
        // The page subscribes to nothing and is left through StartReply, or through Poll if the
        // link is lost.
        Emit({.kind = SelfComEffectKind::kStart, .page = page});
        break;
    case SelfComPage::kProcessActive:
        SetButton(SelfComButton::kBack, false);
        SetButton(SelfComButton::kNext, false);
        EnterProcessActive();
        break;
    case SelfComPage::kPaused:
        SetButton(SelfComButton::kBack, false);
        // A drive that faults during the pause must end it.
        Subscribe(page, ids::kDriveStateId);
        if (FeatureBit(2, 0x40) || FeatureBit(6, 0x40))
            Subscribe(page, ids::kPauseCode);
        break;
    case SelfComPage::kProcessReset:
        SetButton(SelfComButton::kBack, false);
        SetButton(SelfComButton::kNext, false);
        // The page only waits: Value moves to Done once the drive reports a finished state.
        Subscribe(page, ids::kDriveStateId);
        break;
    }
}

// A call for a page that is not current is ignored. A move not made by ShowPageIfSwitching counts
// as the user's own and so confirms a pause.
void SelfComModel::PageChanging(SelfComPage page)
{
    if (current_ == page)
        Leave(page, !automaticMove_);
}

// Undoes what entering the page set up. Cancel also comes through here with confirmsPause false,
// so cancelling during a pause does not tell the drive to continue.
void SelfComModel::Leave(SelfComPage page, bool confirmsPause)
{
    switch (page) {
    case SelfComPage::kIntro:
    // Error is not unsubscribed on leaving; its subscription lasts until StopErrorPageListening.
    case SelfComPage::kError:
        break;
    case SelfComPage::kDone:
        Unsubscribe(page);
        break;
    case SelfComPage::kRelease:
    case SelfComPage::kConfig:
    case SelfComPage::kStandstill:
        Unsubscribe(page);
        // Release and Standstill may have switched Next off while their condition was not met, and
        // the following page must not inherit that.
        SetButton(SelfComButton::kNext, true);
        break;
    case SelfComPage::kStart:
        Unsubscribe(page);
        break;
    case SelfComPage::kProcessActivate:
        SetButton(SelfComButton::kNext, true);
        break;
    case SelfComPage::kProcessActive:
    case SelfComPage::kProcessReset:
        SetButton(SelfComButton::kNext, true);
        Unsubscribe(page);
        break;
    case SelfComPage::kPaused:
        // Only Next confirms the pause: a drive that faulted or resumed by
        // itself must not be told to go on.
        if (confirmsPause)
            Emit({.kind = SelfComEffectKind::kContinue, .page = page});
        // The pages a pause leads to, ProcessActive and Error, both switch Back off again on
        // entry.
        SetButton(SelfComButton::kBack, true);
        Unsubscribe(page);
        break;
    }
}

// How the drive is stopped depends on the page: before the start a plain stop is enough, from
// ProcessActivate to ProcessReset the stop needs confirming, and Intro, Done and Error send none.
// Before the first PageChanged nothing happens.
void SelfComModel::Cancel()
{
    if (!current_)
        return;
    // The copy keeps the final Leave on the page where the cancel began, even if an effect changes
    // current_ meanwhile.
    const SelfComPage page = *current_;
    switch (page) {
    case SelfComPage::kRelease:
    case SelfComPage::kConfig:
    case SelfComPage::kStandstill:
    case SelfComPage::kStart:
        StopWithoutReply();
        break;
    case SelfComPage::kProcessActivate:
    case SelfComPage::kProcessActive:
    case SelfComPage::kPaused:
    case SelfComPage::kProcessReset:
        CancelRunning();
        break;
    case SelfComPage::kIntro:
    case SelfComPage::kDone:
    case SelfComPage::kError:
        break;
    }
    Leave(page, false);
}

// The motor may be energised: the stop must be confirmed by the drive, else
// the user is told to switch the release off.
void SelfComModel::CancelRunning()
{
    // Other families are not asked for a confirmed stop, so the user gets the stop-failed message
    // straight away.
    if (family_ != SelfComFamily::kDravik) {
        FinishStop(false);
        return;
    }
    // A refused request will bring no reply, so the failure is reported now instead of after a
    // timeout.
    if (!Emit({.kind = SelfComEffectKind::kStop, .on = true})) {
        FinishStop(false);
        return;
    }
    // Set only after Emit has returned, so the reply has to arrive later: StopReply ignores one
    // that comes while this flag is still false.
    awaitingStop_ = true;
}

// Clearing the flag first lets only the first of reply and timeout count; the other then finds
// awaitingStop_ false. A confirmed stop is silent.
void SelfComModel::FinishStop(bool stopped)
{
    awaitingStop_ = false;
    if (!stopped)
        Emit({.kind = SelfComEffectKind::kStopFailed, .text = texts::WithBrand(texts::SelfComErrorStop)});
}

// Zero is success, as in StartReply and ContinueReply.
void SelfComModel::StopReply(int32_t result)
{
    if (awaitingStop_)
        FinishStop(result == 0);
}

void SelfComModel::StopTimedOut()
{
    if (awaitingStop_)
        FinishStop(false);
}

// Meant to be called repeatedly: it requests the values the current page needs, looks for a drive
// that is already active, and then checks the link.
void SelfComModel::Poll()
{
    Request(ids::kDriveStateId);
    if (family_ == SelfComFamily::kDravik) {
        Request(ids::kMotorVoltageId);
        Request(ids::kMotorCurrentId);
        if (IsCurrent(SelfComPage::kProcessActive) || IsCurrent(SelfComPage::kPaused)) {
            if (FeatureBit(2, 0x40))
                Request(ids::kPauseCode);
            if (IsCurrent(SelfComPage::kProcessActive) && FeatureBit(6, 0x40))
                Request(ids::kProgress);
        }
        if (IsCurrent(SelfComPage::kIntro) || IsCurrent(SelfComPage::kConfig) || IsCurrent(SelfComPage::kRelease)) {
            const uint32_t state = State();
            // State 4 is the Dravik running state. Seen before this model has started anything, it
            // means a run is already under way, so it is stopped and Error explains why.
            if (state == 4) {
                StopWithoutReply();
                MoveToError(texts::WithBrand(texts::SelfComErrorAlreadyActive));
            } else if (state == 5) {
                // State 5 is the Dravik fault state. The error words are fetched so that Release
                // can decide whether the fault may be acknowledged.
                Request(ids::kErrorWord1Id);
                Request(ids::kErrorWord2Id);
            }
        }
    }
    if (!current_)
        return;
    const bool connected = document_.Link().IsConnected();
    if (IsCurrent(SelfComPage::kProcessActive) || IsCurrent(SelfComPage::kPaused)) {
        // These pages wait for the drive without end: a link that stays
        // lost must still end the wait.
        lostPolls_ = connected ? 0 : lostPolls_ + 1;
        // Only losses in a row count: one connected poll puts the count back to 0, so a brief
        // break does not end a running process.
        if (lostPolls_ >= kLostPollLimit) {
            lostPolls_ = 0;
            MoveToError(texts::WithBrand(texts::SelfComErrorConnection));
        }
        return;
    }
    lostPolls_ = 0;
    // On the remaining pages a single poll without a link is enough. Error and Done are exempt and
    // stay as they are.
    if (!connected && !IsCurrent(SelfComPage::kError) && !IsCurrent(SelfComPage::kDone))
        MoveToError(texts::WithBrand(texts::SelfComErrorConnection));
}

void SelfComModel::Value(SelfComPage page, NativeID id)
{
    // The Error page keeps the drive's report whether or not it is shown.
    if (page == SelfComPage::kError) {
        ErrorValue(id);
        return;
    }
    // A value posted before its page was left must not act on another page.
    if (!IsCurrent(page))
        return;
    switch (page) {
    case SelfComPage::kRelease:
        if (id == ids::kDriveStateId) {
            UpdateReleaseStatus();
        } else if (id == ids::kErrorWord2Id) {
            // The word is only stored. The decision falls when kErrorWord1Id arrives, which uses
            // the last word seen.
            lastErrorWord_ = document_.Values().GetLong(ids::kErrorWord2Id, zkx::kValueKey, 0);
        } else if (id == ids::kErrorWord1Id) {
            lastErrorCode_ = document_.Values().GetLong(ids::kErrorWord1Id, zkx::kValueKey, 0);
            // acknowledgeCount_ limits this path to one accepted acknowledgement; a refused one
            // leaves the count at 0 and is tried again with the next value.
            if (lastErrorCode_ == 0 && lastErrorWord_ == ids::kAutoAcknowledgedWord && acknowledgeCount_ == 0)
                AcknowledgeOnce();
        }
        break;
    case SelfComPage::kConfig:
        if (id == ids::kDriveTypeId || id == ids::kMotorTypeId)
            UpdateConfigVisibility();
        break;
    case SelfComPage::kStandstill:
        if (id == ids::kMotorVoltageId)
            UpdateStandstillStatus();
        else if (id == ids::kDriveStateId && !IsSelfComReadyState(document_))
            ShowPageIfSwitching(SelfComPage::kRelease);
        break;
    case SelfComPage::kStart:
        // Dravik judges release by the drive state and standstill by the motor voltage. Solvane
        // judges both by the drive state, with state 7 checked first so that Release wins over
        // Standstill.
        if (family_ == SelfComFamily::kDravik) {
            if (id == ids::kDriveStateId && !IsSelfComReadyState(document_))
                ShowPageIfSwitching(SelfComPage::kRelease);
            else if (id == ids::kMotorVoltageId && !IsSelfComStandstill(document_))
                ShowPageIfSwitching(SelfComPage::kStandstill);
        } else if (family_ == SelfComFamily::kSolvane) {
            if (id == ids::kDriveStateId && IsSolvaneState7(document_))
                ShowPageIfSwitching(SelfComPage::kRelease);
            else if (id == ids::kDriveStateId && !IsSelfComStandstill(document_))
                ShowPageIfSwitching(SelfComPage::kStandstill);
        } else {
            Unexpected(__LINE__);
        }
        break;
    case SelfComPage::kProcessActive:
        ProcessActiveValue(id);
        break;
    case SelfComPage::kPaused:
        PausedValue(id);
        break;
    case SelfComPage::kProcessReset:
        if (family_ == SelfComFamily::kOther) {
            Unexpected(__LINE__);
        } else if (id == ids::kDriveStateId) {
            const uint32_t state = State();
            // The finished states differ by family: 2, 3 or 7 for Dravik, 0 for Solvane. kOther
            // has been turned away above.
            const bool finished = family_ == SelfComFamily::kDravik ? (state == 2 || state == 3 || state == 7)
                                                                    : state == 0;
            if (finished)
                ShowPageIfSwitching(SelfComPage::kDone);
        }
        break;
    case SelfComPage::kIntro:
    case SelfComPage::kProcessActivate:
    case SelfComPage::kDone:
    case SelfComPage::kError:
        break;
    }
}

void SelfComModel::StartReply(int32_t result)
{
    // The start's reply may come after the link was lost and Error shown.
    if (!IsCurrent(SelfComPage::kProcessActivate))
        return;
    if (result == 0)
        ShowPageIfSwitching(SelfComPage::kProcessActive);
    else
        MoveToError(texts::WithBrand(texts::SelfComErrorActivate));
}

// Success needs no action, because the Next that confirmed the pause already leads on to
// ProcessActive.
void SelfComModel::ContinueReply(int32_t result)
{
    if (result != 0)
        MoveToError(texts::WithBrand(texts::SelfComErrorActivate));
}

void SelfComModel::EnterRelease()
{
    const SelfComPage page = SelfComPage::kRelease;
    if (family_ == SelfComFamily::kDravik) {
        Subscribe(page, ids::kDriveStateId);
        Subscribe(page, ids::kErrorWord1Id);
        Subscribe(page, ids::kErrorWord2Id);
        lastErrorCode_ = document_.Values().GetLong(ids::kErrorWord1Id, zkx::kValueKey, 0);
        lastErrorWord_ = document_.Values().GetLong(ids::kErrorWord2Id, zkx::kValueKey, 0);
        // Unlike the check in Value, this one requires the fault state and does not look at
        // acknowledgeCount_, so entering the page again can acknowledge again.
        if (IsSelfComFaultState(document_) && lastErrorCode_ == 0 && lastErrorWord_ == ids::kAutoAcknowledgedWord)
            AcknowledgeOnce();
    } else if (family_ == SelfComFamily::kSolvane) {
        Subscribe(page, ids::kDriveStateId);
    }
    // Comes last and for every family, so Next and the status text are right before any value
    // arrives.
    UpdateReleaseStatus();
}

// Only an acknowledgement the sink accepted is counted.
void SelfComModel::AcknowledgeOnce()
{
    if (Emit({.kind = SelfComEffectKind::kAcknowledge}))
        ++acknowledgeCount_;
}

void SelfComModel::SetStatus(SelfComPage page, const std::wstring& text, uint32_t colour)
{
    (page == SelfComPage::kRelease ? releaseStatus_ : standstillStatus_) = text;
    Emit({.kind = SelfComEffectKind::kStatus, .page = page, .text = text, .colour = colour});
}

// Next follows the ready state. The status effect is sent only when the text differs from the one
// shown, while the device state is sent on every call.
void SelfComModel::UpdateReleaseStatus()
{
    const SelfComPage page = SelfComPage::kRelease;
    if (IsSelfComReadyState(document_)) {
        SetButton(SelfComButton::kNext, true);
        if (!releaseStatus_.empty())
            SetStatus(page, std::wstring(), kPageBackground);
    } else {
        SetButton(SelfComButton::kNext, false);
        std::wstring text;
        uint32_t colour = kFaultColour;
        // A missing release is tested before a fault, so it decides the text and colour when both
        // hold.
        if (IsSelfComReleaseMissing(document_)) {
            text = texts::SelfComAssertRelease.GetText();
            colour = kReleaseMissingColour;
        } else if (IsSelfComFaultState(document_)) {
            text = texts::SelfComErrorRelease.GetText();
        } else {
            text = texts::SelfComUnknownState.GetText();
        }
        // The padding is added before the comparison because releaseStatus_ holds the padded text;
        // an unpadded text would differ each time and be sent again with every value.
        text = L" " + text + L" ";
        if (text != releaseStatus_)
            SetStatus(page, text, colour);
    }
    Emit({.kind = SelfComEffectKind::kShowDeviceState, .page = page});
}

// Unlike the release status, this text is sent on every call, changed or not.
void SelfComModel::UpdateStandstillStatus()
{
    if (IsSelfComStandstill(document_)) {
        SetButton(SelfComButton::kNext, true);
        SetStatus(SelfComPage::kStandstill, texts::SelfComStandstillOk.GetText(), kPageBackground);
    } else {
        SetButton(SelfComButton::kNext, false);
        SetStatus(SelfComPage::kStandstill, L" " + texts::SelfComAssertStandstill.GetText() + L" ",
                  kReleaseMissingColour);
    }
}

void SelfComModel::UpdateConfigVisibility()
{
    if (family_ != SelfComFamily::kDravik)
        return;
    // Only a default: outside type M the selector row below overwrites it, so drive type 300 hides
    // the rated power.
    configShown_[dravik::kRatedPowerId] = true;
    if (typeM_) {
        configShown_[ids::kMotorTypeId] = true;
        for (const NativeID id : {ids::kBasicI, ids::kBasicH, zkx::kExtraMotorParameterId, ids::kBasicJ})
            configShown_[id] = false;
        const int32_t mode = document_.Values().GetLong(ids::kMotorTypeId, zkx::kValueKey, 0);
        // Mode 1 shows rated voltage and cos phi and mode 2 hides both. With any other mode the
        // two keep their last setting.
        if (mode == 1 || mode == 2) {
            configShown_[dravik::kRatedVoltageId] = mode == 1;
            configShown_[dravik::kCosPhiId] = mode == 1;
        }
    } else {
        configShown_[ids::kDriveTypeId] = true;
        const SelectorRow row = SelectorVisibility(document_.Values().GetLong(ids::kDriveTypeId, zkx::kValueKey, 0));
        // Row and id array are paired by index. Drive type 110, for example, hides the rated
        // voltage and cos phi and shows the power, speed and frequency.
        for (size_t i = 0; i < kSelectorRowIds.size(); ++i)
            configShown_[kSelectorRowIds[i]] = row[i];
    }
    Emit({.kind = SelfComEffectKind::kConfigVisibility, .page = SelfComPage::kConfig});
}

void SelfComModel::EnterProcessActive()
{
    const SelfComPage page = SelfComPage::kProcessActive;
    switch (family_) {
    case SelfComFamily::kDravik:
        Subscribe(page, ids::kDriveStateId);
        if (!typeM_) {
            Subscribe(page, ids::kPauseCode);
            if (FeatureBit(7, 0x02)) {
                Subscribe(page, ids::kProgress);
                gaugeShown_ = true;
                Emit({.kind = SelfComEffectKind::kGauge, .page = page, .on = true});
            }
        }
        // The drive may already be running on entry, so the present state is counted without
        // waiting for the first report. Coming back from a pause counts here again.
        AddToProcessCounter(State() == 4);
        break;
    case SelfComFamily::kSolvane:
        Subscribe(page, ids::kDriveStateId);
        AddToProcessCounter(State() == 5);
        break;
    case SelfComFamily::kOther:
        Unexpected(__LINE__);
        break;
    }
}

void SelfComModel::ProcessActiveValue(NativeID id)
{
    if (family_ == SelfComFamily::kOther) {
        Unexpected(__LINE__);
        return;
    }
    if (family_ == SelfComFamily::kDravik && id == ids::kPauseCode) {
        const int32_t code = document_.Values().GetLong(ids::kPauseCode, zkx::kValueKey, 0);
        // These codes open the pause page. PausedValue treats 0 and 4 as the end of the pause.
        if (code == 2 || code == 3 || code == 6)
            ShowPageIfSwitching(SelfComPage::kPaused);
        return;
    }
    if (family_ == SelfComFamily::kDravik && id == ids::kProgress) {
        const int32_t progress = document_.Values().GetLong(ids::kProgress, zkx::kValueKey, 0);
        // Values outside the gauge are pulled to its ends: 130 is shown as 100 and -5 as 0.
        Emit({.kind = SelfComEffectKind::kGaugeValue,
              .page = SelfComPage::kProcessActive,
              .value = std::clamp(progress, 0, 100)});
        return;
    }
    if (id != ids::kDriveStateId)
        return;
    const uint32_t state = State();
    const bool dravik = family_ == SelfComFamily::kDravik;
    // The same number means different things: state 5 is a fault on Dravik but the running state
    // on Solvane, so the two must be chosen by family.
    const uint32_t faultState = dravik ? 5 : 2;
    const uint32_t runningState = dravik ? 4 : 5;
    if (state == faultState) {
        // A fault is tested first, so it ends the page whether or not the run was confirmed.
        ShowPageIfSwitching(SelfComPage::kError);
    } else if (state == runningState || !IsProcessConfirmed()) {
        // Until the run is confirmed, a state other than running does not count as its end, since
        // it may date from before the drive began. Once confirmed, the first such state leads to
        // ProcessReset.
        AddToProcessCounter(state == runningState);
        // A Solvane drive may never report its running state: every fourth
        // report counts for one.
        if (!dravik && !IsProcessConfirmed() && ++ticks_ == 4) {
            ++counter_;
            ticks_ = 0;
        }
    } else {
        ShowPageIfSwitching(SelfComPage::kProcessReset);
    }
}

void SelfComModel::PausedValue(NativeID id)
{
    if (family_ != SelfComFamily::kDravik) {
        Unexpected(__LINE__);
        return;
    }
    if (id == ids::kDriveStateId) {
        // State 5 is the Dravik fault state; other states leave the pause as it is.
        if (State() == 5)
            ShowPageIfSwitching(SelfComPage::kError);
        return;
    }
    if (id != ids::kPauseCode)
        return;
    const int32_t code = document_.Values().GetLong(ids::kPauseCode, zkx::kValueKey, 0);
    const bool standstillHint = FeatureBit(6, 0x08);
    switch (code) {
    case 0:
    case 4:
        // The drive ended the pause itself. The move is automatic, so Leave sends no continue.
        ShowPageIfSwitching(SelfComPage::kProcessActive);
        break;
    case 3:
        // The second and third groups exclude each other by the feature bit. The acceleration test
        // group keeps its previous setting.
        SetPausedGroups({true, standstillHint, !standstillHint, true,
                         pausedGroups_[static_cast<size_t>(PausedGroup::kAccelerationTest)]});
        break;
    case 6:
        SetPausedGroups({false, false, false, false, true});
        break;
    default:
        // Serves code 2 and any code not listed above.
        SetPausedGroups({true, true, false, false, false});
        break;
    }
}

void SelfComModel::SetPausedGroups(PausedGroups groups)
{
    pausedGroups_ = groups;
    Emit({.kind = SelfComEffectKind::kPausedGroups, .page = SelfComPage::kPaused});
}

// Error has its own view; every other page gets the Done view.
const SelfComResultsView& SelfComModel::GetResults(SelfComPage page) const
{
    return page == SelfComPage::kError ? errorView_ : doneView_;
}

// Both vectors run in parallel, ids[i] belonging to keys[i], and stay sorted by key, so they must
// be changed only together.
void SelfComModel::AddIdentifiedParameter(std::vector<NativeID>& ids, std::vector<int64_t>& keys, NativeID id) const
{
    // A number the document lacks would read as readable (no access level
    // to check), and the drive's compare values make an object of it: only
    // parameters with a value count.
    if (id == 0 || !document_.Values().HasProperty(id, zkx::kValueKey) || !document_.Values().IsReadable(id))
        return;
    // Group and index form one sort key: group 12 with index 7 gives 12007. This orders by group
    // first as long as the index stays below 1000. With both attributes missing the key is -1001,
    // ahead of real groups.
    const int64_t key = int64_t{document_.Values().GetLong(id, zkx::ParameterAttributeNames::kGroup, -1)} * 1000 +
                        document_.Values().GetLong(id, zkx::ParameterAttributeNames::kGroupIndex, -1);
    // upper_bound places an equal key behind the existing ones, so parameters with the same group
    // and index keep their slot order.
    const auto position = std::upper_bound(keys.begin(), keys.end(), key);
    const auto offset = position - keys.begin();
    ids.insert(ids.begin() + offset, id);
    keys.insert(position, key);
}

// secondPass may be null and is only ever set to true, so the caller must initialise it to false.
std::vector<NativeID> SelfComModel::IdentifiedIds(bool* secondPass) const
{
    std::vector<NativeID> ids;
    std::vector<int64_t> keys;
    for (uint32_t slot = 1; slot <= kIdentifiedSlotCount; ++slot) {
        // A slot counts only if the document knows both the table entry and its companion.
        // Unusable or empty slots are skipped and later ones are still read.
        if (!document_.Values().HasParameter(ids::kIdentifiedParameterTableId + slot) ||
            !document_.Values().HasParameter(ids::kIdentifiedCompanions + slot))
            continue;
        const int32_t number = document_.Values().GetLong(ids::kIdentifiedParameterTableId + slot, zkx::kValueKey, 0);
        if (number == 0)
            continue;
        // Noted before the parameter is checked, so the second pass is recognised even if the
        // parameter itself is dropped from the list.
        if (number == kSecondPassNumber && secondPass)
            *secondPass = true;
        // Negative numbers and those beyond the parameter range make id 0.
        AddIdentifiedParameter(ids, keys, number < 0 ? 0 : ZIV::MakeParameterId(static_cast<uint32_t>(number)));
    }
    return ids;
}

void SelfComModel::SetCancelShown(bool on)
{
    Emit({.kind = SelfComEffectKind::kCancelShown, .button = SelfComButton::kCancel, .on = on});
}

void SelfComModel::SetDoneChain(bool on)
{
    // NextOf and PreviousOf read this flag, so it is set before the sink hears of the change.
    doneChained_ = on;
    Emit({.kind = SelfComEffectKind::kDoneChain, .page = SelfComPage::kDone, .on = on});
}

// The effect carries no data, only the page, so the view behind GetResults has to be filled first.
void SelfComModel::ShowResults(SelfComPage page)
{
    Emit({.kind = SelfComEffectKind::kResults, .page = page});
}

bool SelfComModel::ReadResults(SelfComPage page)
{
    // While the read runs, polling is off and page moves are refused; a refused move is not made
    // up later. Both are restored whether or not the read succeeded.
    switching_ = false;
    Emit({.kind = SelfComEffectKind::kPolling, .on = false});
    const bool read = Emit({.kind = SelfComEffectKind::kReadResults, .page = page});
    switching_ = true;
    Emit({.kind = SelfComEffectKind::kPolling, .on = true});
    return read;
}

void SelfComModel::EnterDone()
{
    const SelfComPage page = SelfComPage::kDone;
    SetButton(SelfComButton::kBack, false);
    // Cancel is hidden on Done and comes back only for a second pass or on Error.
    SetCancelShown(false);
    // Solvane has no results to read here, so Next is released at once.
    if (family_ == SelfComFamily::kSolvane) {
        Emit({.kind = SelfComEffectKind::kRequestExtraValues});
        SetButton(SelfComButton::kNext, true);
        return;
    }
    SetButton(SelfComButton::kNext, false);
    // Next stays off until the results are in. After a failed read the page hands over to Error
    // and doneView_ keeps its former content.
    if (!ReadResults(page)) {
        Emit({.kind = SelfComEffectKind::kRequestExtraValues});
        if (!IsCurrent(SelfComPage::kError))
            ShowPageIfSwitching(SelfComPage::kError);
        return;
    }
    SelfComResultsView view;
    const int32_t rating = document_.Values().GetLong(ids::kCommissioningRatingId, zkx::kValueKey, 0);
    // Only a rating the drive defines gets the box: any other shows none.
    if (const zkx::ResText* text = RatingText(rating)) {
        view.rating = text->GetText();
        view.score = SelfComScoreText(rating);
        view.saliency = SelfComSaliencyText(document_.Values().GetDouble(ids::kSaliency, zkx::kValueKey, 0.0));
        view.harmonics = SelfComHarmonicsText(document_.Values().GetDouble(ids::kHarmonics, zkx::kValueKey, 0.0));
        view.ratingShown = true;
        // The figures are filled in regardless, but flagged as shown only from access level 4 up.
        view.figuresShown = zk::CurrentAppServices().GetAccessLevel() >= kFiguresAccessLevel;
    }
    // The ratings -1 and -2 have no text, so they leave the rating box hidden and switch on their
    // own hints.
    view.pmsmShown = rating == -1;
    view.rsmShown = rating == -2;
    bool secondPass = false;
    view.ids = IdentifiedIds(&secondPass);
    view.resultsShown = !view.ids.empty();
    view.doneShown = !secondPass;
    // The view was built separately and replaces the old one whole, so nothing from an earlier
    // pass remains in it.
    doneView_ = view;
    SetButton(SelfComButton::kNext, true);
    // The drive wants another run: Done now leads to Config, the user can cancel again, and the
    // counter and gauge are reset so that the first pass does not count towards the second.
    if (secondPass) {
        SetDoneChain(true);
        SetCancelShown(true);
        ResetProcessCounter();
        Emit({.kind = SelfComEffectKind::kGaugeValue, .page = SelfComPage::kProcessActive, .value = 0});
    } else {
        SetDoneChain(false);
    }
    ShowResults(page);
}

void SelfComModel::EnterError()
{
    const SelfComPage page = SelfComPage::kError;
    SetButton(SelfComButton::kBack, false);
    SetButton(SelfComButton::kNext, false);
    // Cancel is the only button left on this page, and Done may have hidden it, so it is both
    // enabled and shown.
    SetButton(SelfComButton::kCancel, true);
    SetCancelShown(true);
    // Filled by MoveToError; a move caused by a drive fault sets no text of its own.
    if (!errorText_.empty())
        Emit({.kind = SelfComEffectKind::kErrorBlock, .page = page, .text = L"\n" + errorText_});
    if (family_ == SelfComFamily::kDravik && FeatureBit(2, 0x40)) {
        // Raised before subscribing and requesting, so that ErrorValue can already act on a value
        // delivered straight away.
        errorPageListening_ = true;
        Subscribe(page, ids::kErrorWord2Id);
        Subscribe(page, ids::kErrorWord1Id);
        Request(ids::kErrorWord2Id);
        Request(ids::kErrorWord1Id);
    }
}

void SelfComModel::StopErrorPageListening()
{
    errorPageListening_ = false;
    Unsubscribe(SelfComPage::kError);
}

void SelfComModel::ErrorValue(NativeID id)
{
    const SelfComPage page = SelfComPage::kError;
    // Each value is stored even when the page is not listening, because the decision below needs
    // the latest of both words whichever arrives last.
    if (id == ids::kErrorWord2Id)
        errorPageWord_ = document_.Values().GetLong(ids::kErrorWord2Id, zkx::kValueKey, 0);
    else if (id == ids::kErrorWord1Id)
        errorPageCode_ = document_.Values().GetLong(ids::kErrorWord1Id, zkx::kValueKey, 0);
    else
        return;
    // Before a run is confirmed there are no results of its own to fetch, so the report is only
    // stored.
    if (!errorPageListening_ || !IsProcessConfirmed())
        return;
    const bool finishedWord = errorPageWord_ == ids::kAutoAcknowledgedWord;
    // The results are read when the code says they are ready and the word is 0 or the acknowledged
    // one. A code and word that are both 0 fit neither branch, and the page goes on listening.
    if (errorPageCode_ == ids::kResultsReadyCode && (errorPageWord_ == 0 || finishedWord)) {
        // Unsubscribed before the modal read: a value arriving during it
        // must not start another.
        StopErrorPageListening();
        // Shown before the read, so the page carries the reading notice while the read blocks.
        errorView_.readShown = true;
        ShowResults(page);
        if (!ReadResults(page))
            return;
        // No second pass is offered from Error, so the flag is not asked for.
        errorView_.ids = IdentifiedIds(nullptr);
        errorView_.identifiedColumn = true;
        errorView_.readShown = false;
        errorView_.resultsShown = true;
        ShowResults(page);
    } else if (errorPageCode_ == 0 && finishedWord) {
        StopErrorPageListening();
        // Code 0 with the acknowledged word means nothing is left to report; Done then reads the
        // results itself on entry.
        ShowPageIfSwitching(SelfComPage::kDone);
    }
}

} // namespace commissioning
