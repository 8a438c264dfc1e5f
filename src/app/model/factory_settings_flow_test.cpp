/*
 * Checks the flow table and the translation of button ids without any dialog. Walk plays a list of
 * answers through the two step functions, and each case compares the whole path of steps, not just
 * the last one. The ids are tested apart from the flow, so the cases there use answers directly.
 */
#include "app/model/factory_settings_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

using Step = FactorySettingsStep;
using Answer = FactorySettingsAnswer;

// Walks the flow with the answers in order and gives every step it reached.
std::vector<Step> Walk(bool modified, const std::vector<Answer>& answers)
{
    // The start step goes in first, so steps.back() is valid even when there are no answers.
    std::vector<Step> steps{StartFactorySettings(modified)};
    for (Answer answer : answers) {
        // A finished flow takes no more answers; those left over are ignored and add no step.
        if (steps.back() == Step::kReset || steps.back() == Step::kStop)
            break;
        steps.push_back(NextFactorySettingsStep(steps.back(), answer));
    }
    return steps;
}

TEST(FactorySettingsFlow, QuestionsBeforeTheReset)
{
    using enum Step;
    struct Case {
        const char* name;
        bool modified;
        std::vector<Answer> answers;
        std::vector<Step> steps;
    };
    // In each row the steps are one longer than the answers, because the start step is listed too.
    // For "save that fails", two answers give three steps: kSaveQuestion, kSave, kStop.
    const Case cases[] = {
        {"abort at once", true, {Answer::kAbort}, {kSaveQuestion, kStop}},
        {"save that fails", true, {Answer::kSave, Answer::kSaveFailed}, {kSaveQuestion, kSave, kStop}},
        {"save, then confirm",
         true,
         {Answer::kSave, Answer::kSaved, Answer::kReset},
         {kSaveQuestion, kSave, kConfirmQuestion, kReset}},
        {"save, then abort",
         true,
         {Answer::kSave, Answer::kSaved, Answer::kAbort},
         {kSaveQuestion, kSave, kConfirmQuestion, kStop}},
        {"reset in the first box", true, {Answer::kReset}, {kSaveQuestion, kReset}},
        {"first box dismissed", true, {Answer::kDismissed, Answer::kReset}, {kSaveQuestion, kConfirmQuestion, kReset}},
        {"unmodified, confirmed", false, {Answer::kReset}, {kConfirmQuestion, kReset}},
        {"unmodified, aborted", false, {Answer::kAbort}, {kConfirmQuestion, kStop}},
        {"unmodified, closed", false, {Answer::kDismissed}, {kConfirmQuestion, kStop}},
        {"save result without a save", true, {Answer::kSaved}, {kSaveQuestion, kStop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.modified, c.answers), c.steps);
    }
}

TEST(FactorySettingsFlow, DialogResultsAsAnswers)
{
    // The ids are written as numbers, so a changed toolkit constant shows up here.
    EXPECT_EQ(SaveQuestionAnswer(5003), Answer::kSave);
    EXPECT_EQ(SaveQuestionAnswer(5115), Answer::kAbort);
    EXPECT_EQ(SaveQuestionAnswer(-1), Answer::kDismissed);
    // The same id 5100 means reset in both boxes, but here it is reached through the default case,
    // while the confirmation compares it with kOk.
    EXPECT_EQ(SaveQuestionAnswer(5100), Answer::kReset);
    EXPECT_EQ(ConfirmQuestionAnswer(5100), Answer::kReset);
    // Closing the confirmation with its close box is no consent.
    EXPECT_EQ(ConfirmQuestionAnswer(-1), Answer::kAbort);
    EXPECT_EQ(ConfirmQuestionAnswer(5115), Answer::kAbort);
}

} // namespace
} // namespace app
