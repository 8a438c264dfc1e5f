#pragma once

// The questions before the drive is reset to its factory settings: a
// modified document is first offered a save, and every reset is confirmed
// unless the person chose the reset in the save question itself.

namespace app {

enum class FactorySettingsStep {
    kSaveQuestion,     // Save, Reset Factory Settings or Abort
    kSave,             // save the document, then report whether it worked
    kConfirmQuestion,  // Reset Factory Settings or Abort
    kReset,
    kStop,
};

enum class FactorySettingsAnswer {
    kSave,
    kReset,
    kAbort,
    kDismissed,  // the save question closed without a button
    kSaved,
    kSaveFailed,
};

FactorySettingsStep StartFactorySettings(bool documentModified);

// The step after the answer to the step asked; an answer that does not
// belong to that step stops.
FactorySettingsStep NextFactorySettingsStep(FactorySettingsStep asked, FactorySettingsAnswer answer);

// The dialogs' result ids as answers.
FactorySettingsAnswer SaveQuestionAnswer(int resultId);
FactorySettingsAnswer ConfirmQuestionAnswer(int resultId);

} // namespace app
