#pragma once

// Answers the program's message dialogs as they come, in order: a button id
// is clicked, kCloseBox closes the dialog with its close box, kEscape
// presses Escape. The title of each dialog answered is kept.
//
// A click lands wherever the pointer is when it comes: a window mapped over
// the dialog, or a pointer moved by another client of the display, takes it.
// So a dialog still up a second after its answer is raised and answered
// again, and one that no answer ends within the time limit fails the test
// and ends with its answer, instead of holding the test until ctest kills it.

#include "support/gui_driver.h"
#include "zkx/message/message_dialog.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <deque>
#include <vector>

namespace zktest {

class MessageDialogAnswerer {
public:
    static constexpr int kCloseBox = -1;
    static constexpr int kEscape = -2;

    explicit MessageDialogAnswerer(std::deque<int> answers, std::chrono::milliseconds limit = std::chrono::seconds(20))
        : answers_(std::move(answers)), limit_(limit), ended_(*this)
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
        timer_.Start(100);
    }

    std::vector<wxString> texts;
    bool AllAnswered() const { return answers_.empty(); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kRetry = std::chrono::seconds(1);

    // Forgets the dialog being answered once its modal loop is over: a later
    // dialog may take the same address.
    class EndSeen : public wxModalDialogHook {
    public:
        explicit EndSeen(MessageDialogAnswerer& owner) : owner_(owner) { Register(); }
        ~EndSeen() override { Unregister(); }

    private:
        int Enter(wxDialog*) override { return wxID_NONE; }
        void Exit(wxDialog* dialog) override
        {
            if (dialog == owner_.answering_)
                owner_.answering_ = nullptr;
        }

        MessageDialogAnswerer& owner_;
    };

    void OnTimer()
    {
        if (busy_)
            return;
        busy_ = true;
        if (answering_)
            AnswerAgain();
        else
            AnswerNext();
        busy_ = false;
    }

    void AnswerNext()
    {
        if (answers_.empty())
            return;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<zkx::MessageDialog*>(window);
            if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen())
                continue;
            answering_ = dialog;
            answer_ = answers_.front();
            answers_.pop_front();
            texts.push_back(dialog->GetTitle());
            firstTry_ = lastTry_ = Clock::now();
            Pump(std::chrono::milliseconds(200));
            Give(*dialog);
            return;
        }
    }

    void AnswerAgain()
    {
        const Clock::time_point now = Clock::now();
        if (now - firstTry_ >= limit_) {
            ADD_FAILURE() << "the message dialog \"" << answering_->GetTitle().utf8_string() << "\" took no answer ("
                          << answer_ << ") within " << limit_.count() << " ms: what was sent to it went elsewhere";
            answering_->EndModal(answer_ >= 0 ? answer_ : wxID_CANCEL);
            return;
        }
        if (now - lastTry_ < kRetry)
            return;
        lastTry_ = now;
        answering_->Raise();
        Pump(std::chrono::milliseconds(100));
        if (answering_)
            Give(*answering_);
    }

    void Give(zkx::MessageDialog& dialog)
    {
        if (answer_ == kCloseBox) {
            dialog.Close();
        } else if (answer_ == kEscape) {
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(&dialog);
            dialog.GetEventHandler()->ProcessEvent(escape);
        } else if (wxWindow* button = dialog.FindWindow(answer_)) {
            Click(button);
        }
    }

    std::deque<int> answers_;
    std::chrono::milliseconds limit_;
    EndSeen ended_;
    wxTimer timer_;
    bool busy_ = false;
    zkx::MessageDialog* answering_ = nullptr;
    int answer_ = 0;
    Clock::time_point firstTry_;
    Clock::time_point lastTry_;
};

} // namespace zktest
