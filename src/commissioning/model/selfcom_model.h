#pragma once

// What the self-commissioning wizard decides without a window: which pages
// a drive gets and how they chain, the poll, every page's reaction to the
// drive's values and to the replies of its commands, the button states and
// the status texts. The model acts only through effects: the wizard's
// windows (or a probe) carry each one out through the document and answer
// whether a command was queued. The driver tells the model what the wizard
// does: a page shown, a page left, Cancel, a timer tick, a value, a reply.

#include "commissioning/model/selfcom_ids.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace commissioning {

using zkx::NativeID;

enum class SelfComPage {
    kIntro,
    kConfig,
    kRelease,
    kStandstill,
    kStart,
    kProcessActivate,
    kProcessActive,
    kPaused,
    kProcessReset,
    kDone,
    kError,
};
inline constexpr size_t kSelfComPageCount = 11;

// "Intro", "Config", …, "Paused", "ProcessReset", "Done", "Error".
const wchar_t* SelfComPageName(SelfComPage page);
std::optional<SelfComPage> SelfComPageNamed(std::wstring_view name);

enum class SelfComFamily { kDravik, kSolvane, kOther };
SelfComFamily SelfComFamilyOf(const zkx::InverterDocumentCore& document);

// The drive-state tests; false for a document of neither family.
bool IsSelfComReadyState(const zkx::InverterDocumentCore& document);
bool IsSelfComReleaseMissing(const zkx::InverterDocumentCore& document);
bool IsSelfComFaultState(const zkx::InverterDocumentCore& document);
bool IsSolvaneState7(const zkx::InverterDocumentCore& document);
bool IsSelfComStandstill(const zkx::InverterDocumentCore& document);

enum class SelfComButton { kNext, kBack, kCancel };

// The Paused page's groups, top to bottom.
enum class PausedGroup { kPause, kStandstill, kReluctance, kWarning, kAccelerationTest };
using PausedGroups = std::array<bool, 5>;

// Status colours as 0xRRGGBB.
inline constexpr uint32_t kReleaseMissingColour = 0xFFD700; // number-check: no drive number
inline constexpr uint32_t kFaultColour = 0xFF4040;          // number-check: no drive number
// A status on the page's own background.
inline constexpr uint32_t kPageBackground = 0xFFFFFFFF; // number-check: no drive number

enum class SelfComEffectKind {
    kRequest,          // id
    kSubscribe,        // page, id
    kUnsubscribe,      // page
    kStart,            // the ProcessActivate page awaits the reply
    kContinue,         // the Paused page awaits the reply
    kStop,             // on: the wizard awaits the reply
    kAcknowledge,      // no reply awaited
    kShowPage,         // page, forward
    kButton,           // button, on
    kStatus,           // page, text, colour
    kShowDeviceState,  // the Release page's state field
    kConfigVisibility, // GetConfigShown
    kPausedGroups,     // GetPausedGroups
    kGauge,            // on: shown
    kGaugeValue,       // value, 0 to 100
    kStopFailed,       // the box of the stop that failed; text
    kReadResults,      // page: reads the results modally; answers whether the read completed
    kRequestExtraValues,
    kPolling,          // on: the poll runs
    kResults,          // page: shows GetResults (page)
    kCancelShown,      // on: the Cancel button is shown
    kDoneChain,        // on: the Done page leads to Config, off: it finishes
    kErrorBlock,       // one more block of the Error page; text
};

struct SelfComEffect {
    SelfComEffectKind kind = SelfComEffectKind::kRequest;
    SelfComPage page = SelfComPage::kIntro;
    NativeID id = 0;
    SelfComButton button = SelfComButton::kNext;
    bool on = false;
    int32_t value = 0;
    std::wstring text{};
    uint32_t colour = kPageBackground;
};

// What the Done or the Error page shows of the results.
struct SelfComResultsView {
    bool readShown = false;
    bool doneShown = false;
    bool pmsmShown = false;
    bool rsmShown = false;
    bool ratingShown = false;
    bool figuresShown = false;
    bool resultsShown = false;
    // The grid's column of the identified values.
    bool identifiedColumn = false;
    std::wstring rating = L"-";
    std::wstring score = L"-";
    std::wstring saliency = L"-";
    std::wstring harmonics = L"-";
    // The grid's rows.
    std::vector<NativeID> ids;
};

// The rating's figures as a person reads them (the display locale's decimal mark).
std::wstring SelfComScoreText(int32_t rating);
std::wstring SelfComSaliencyText(double saliency);
std::wstring SelfComHarmonicsText(double harmonics);

// Carries an effect out; for the commands, whether it was queued.
using SelfComSink = std::function<bool(const SelfComEffect&)>;

class SelfComModel {
public:
    // Clears the document's compare values when the drive keeps them.
    SelfComModel(zkx::InverterDocumentCore& document, SelfComSink sink);
    // Clears the compare values again when the drive keeps them.
    ~SelfComModel();
    SelfComModel(const SelfComModel&) = delete;
    SelfComModel& operator=(const SelfComModel&) = delete;

    SelfComFamily GetFamily() const { return family_; }
    bool HasPage(SelfComPage page) const;
    // The page chain as Next and Back follow it; none at its ends.
    std::optional<SelfComPage> NextOf(SelfComPage page) const;
    std::optional<SelfComPage> PreviousOf(SelfComPage page) const;
    // None until the first page is shown.
    std::optional<SelfComPage> GetCurrentPage() const { return current_; }

    // What the wizard does.
    void PageChanged(SelfComPage page);
    // The page is left: by the user unless the model is showing a page.
    void PageChanging(SelfComPage page);
    // Cancel's handler of the current page; the wizard ends after it, once
    // IsAwaitingStop is false.
    void Cancel();
    // The 500 ms poll.
    void Poll();
    // A value event posted to a page's subscription.
    void Value(SelfComPage page, NativeID id);
    void StartReply(int32_t result);
    void ContinueReply(int32_t result);
    void StopReply(int32_t result);
    // No reply to the stop within its time.
    void StopTimedOut();
    bool IsAwaitingStop() const { return awaitingStop_; }

    bool IsEnabled(SelfComButton button) const { return buttons_[static_cast<size_t>(button)]; }
    const std::wstring& GetErrorText() const { return errorText_; }
    void SetErrorText(std::wstring text) { errorText_ = std::move(text); }
    uint32_t GetProcessCounter() const { return counter_; }
    void AddToProcessCounter(bool add);
    void ResetProcessCounter() { counter_ = 0; }
    bool IsProcessConfirmed() const { return counter_ >= 2; }
    bool IsPageSwitching() const { return switching_; }
    void SetPageSwitching(bool on) { switching_ = on; }
    // The Config page's items by id, selector included; absent: never set.
    const std::map<NativeID, bool>& GetConfigShown() const { return configShown_; }
    const PausedGroups& GetPausedGroups() const { return pausedGroups_; }
    bool IsGaugeShown() const { return gaugeShown_; }
    // The Release or Standstill page's status.
    const std::wstring& GetStatusText(SelfComPage page) const;
    int GetAcknowledgeCount() const { return acknowledgeCount_; }
    // The Done or the Error page's results.
    const SelfComResultsView& GetResults(SelfComPage page) const;
    // Inserts the id before the first one of a greater group key; ids that
    // name no readable parameter of the document are left out.
    void AddIdentifiedParameter(std::vector<NativeID>& ids, std::vector<int64_t>& keys, NativeID id) const;
    // The Done page leads to Config for a second pass.
    bool IsDoneChainedToConfig() const { return doneChained_; }

    static constexpr int kLostPollLimit = 10;

private:
    bool Emit(SelfComEffect effect);
    void Request(NativeID id);
    void Subscribe(SelfComPage page, NativeID id);
    void Unsubscribe(SelfComPage page);
    void SetButton(SelfComButton button, bool on);
    void ShowPageIfSwitching(SelfComPage page);
    // What a page does when it is left, by a move or by Cancel.
    void Leave(SelfComPage page, bool confirmsPause);
    void MoveToError(std::wstring text);
    void StopWithoutReply();
    void Unexpected(int line);
    bool IsCurrent(SelfComPage page) const { return current_ == page; }
    bool FeatureBit(size_t byte, uint8_t bit) const;
    uint32_t State() const;

    void EnterRelease();
    void UpdateReleaseStatus();
    void SetStatus(SelfComPage page, const std::wstring& text, uint32_t colour);
    void AcknowledgeOnce();
    void UpdateConfigVisibility();
    void UpdateStandstillStatus();
    void EnterProcessActive();
    void ProcessActiveValue(NativeID id);
    void PausedValue(NativeID id);
    void SetPausedGroups(PausedGroups groups);
    void CancelRunning();
    void FinishStop(bool stopped);
    void EnterDone();
    void EnterError();
    void ErrorValue(NativeID id);
    void StopErrorPageListening();
    // Reads the results with the poll stopped and no page switching.
    bool ReadResults(SelfComPage page);
    // The listed parameters of the drive's identified slots; notes a 366.
    std::vector<NativeID> IdentifiedIds(bool* secondPass) const;
    void SetCancelShown(bool on);
    void SetDoneChain(bool on);
    void ShowResults(SelfComPage page);

    zkx::InverterDocumentCore& document_;
    SelfComSink sink_;
    SelfComFamily family_;
    bool typeM_;
    std::optional<SelfComPage> current_;
    std::array<bool, 3> buttons_{true, true, true};
    std::wstring errorText_;
    uint32_t counter_ = 0;
    bool switching_ = true;
    // Set while the model shows a page, so its leaving is no user's.
    bool automaticMove_ = false;
    int lostPolls_ = 0;
    bool awaitingStop_ = false;
    int acknowledgeCount_ = 0;
    int32_t lastErrorCode_ = -1;
    int32_t lastErrorWord_ = -1;
    std::map<NativeID, bool> configShown_;
    PausedGroups pausedGroups_{true, true, false, false, false};
    bool gaugeShown_ = false;
    int ticks_ = 0;
    std::wstring releaseStatus_;
    std::wstring standstillStatus_;
    bool doneChained_ = false;
    int32_t errorPageCode_ = -1;
    int32_t errorPageWord_ = -1;
    // Whether the Error page takes the drive's report: from its subscribing
    // to its unsubscribing. Reports posted before it unsubscribed still come
    // (some during the modal read): they must not read or move again.
    bool errorPageListening_ = false;
    SelfComResultsView doneView_;
    SelfComResultsView errorView_;
};

} // namespace commissioning
