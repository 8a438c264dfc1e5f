#include "app/model/factory_settings_flow.h"

namespace app {
namespace {

using Step = FactorySettingsStep;
using Answer = FactorySettingsAnswer;

// The toolkit's button ids of the two message boxes.
constexpr int kSaveButton = 5003;
constexpr int kResetButton = 5100;
constexpr int kAbortButton = 5115;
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
        case Answer::kDismissed: return Step::kConfirmQuestion;
        case Answer::kReset: return Step::kReset;
        default: return Step::kStop;
        }
    case Step::kSave:
        // A failed save keeps the unsaved values safe from the reset.
        return answer == Answer::kSaved ? Step::kConfirmQuestion : Step::kStop;
    case Step::kConfirmQuestion: return answer == Answer::kReset ? Step::kReset : Step::kStop;
    case Step::kReset:
    case Step::kStop: return Step::kStop;
    }
    return Step::kStop;
}

Answer SaveQuestionAnswer(int resultId)
{
    switch (resultId) {
    case kSaveButton: return Answer::kSave;
    case kAbortButton: return Answer::kAbort;
    case kNoButton: return Answer::kDismissed;
    default: return Answer::kReset;
    }
}

Answer ConfirmQuestionAnswer(int resultId)
{
    return resultId == kResetButton ? Answer::kReset : Answer::kAbort;
}

} // namespace app
