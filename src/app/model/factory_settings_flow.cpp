/*
 * A small state machine without any state of its own: the caller keeps the current step, shows the
 * question or runs the save, turns the result into an answer and asks for the next step. The two
 * functions at the end translate button ids into those answers.
 */
#include "app/model/factory_settings_flow.h"

#include "zk/message/message_style.h"

namespace app {
namespace {

using Step = FactorySettingsStep;
using Answer = FactorySettingsAnswer;

// The toolkit's button ids of the two message boxes.
constexpr int kNoButton = -1;

} // namespace

Step StartFactorySettings(bool documentModified)
{
    return documentModified ? Step::kSaveQuestion : Step::kConfirmQuestion;
}

Step NextFactorySettingsStep(Step asked, Answer answer)
{
    switch (asked) {
    case Step::kSaveQuestion:
        switch (answer) {
        case Answer::kSave: return Step::kSave;
        // Closing the first box neither saves nor stops; the reset still needs its own
        // confirmation.
        case Answer::kDismissed: return Step::kConfirmQuestion;
        case Answer::kReset: return Step::kReset;
        default: return Step::kStop;
        }
    case Step::kSave:
        // A failed save keeps the unsaved values safe from the reset.
        return answer == Answer::kSaved ? Step::kConfirmQuestion : Step::kStop;
    case Step::kConfirmQuestion: return answer == Answer::kReset ? Step::kReset : Step::kStop;
    // Both steps are final, so a further answer can't start a second reset.
    case Step::kReset:
    case Step::kStop: return Step::kStop;
    }
    return Step::kStop;
}

Answer SaveQuestionAnswer(int resultId)
{
    switch (resultId) {
    case zk::message_id::kSave: return Answer::kSave;
    case zk::message_id::kAbort: return Answer::kAbort;
    case kNoButton: return Answer::kDismissed;
    default: return Answer::kReset;
    }
}

Answer ConfirmQuestionAnswer(int resultId)
{
    // Only the OK id consents; any other id, kNoButton included, aborts.
    return resultId == zk::message_id::kOk ? Answer::kReset : Answer::kAbort;
}

} // namespace app
