#pragma once

// Answers the program's message dialogs as they come, in order: a button id
// is clicked, kCloseBox closes the dialog with its close box, kEscape
// presses Escape. The title of each dialog answered is kept.

#include "support/gui_driver.h"
#include "zkx/message/message_dialog.h"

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

    explicit MessageDialogAnswerer(std::deque<int> answers) : answers_(std::move(answers))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AnswerShownDialog(); });
        timer_.Start(100);
    }

    std::vector<wxString> texts;
    bool AllAnswered() const { return answers_.empty(); }

private:
    void AnswerShownDialog()
    {
        if (busy_ || answers_.empty())
            return;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<zkx::MessageDialog*>(window);
            if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen() || dialog == answered_)
                continue;
            busy_ = true;
            answered_ = dialog;
            texts.push_back(dialog->GetTitle());
            const int answer = answers_.front();
            answers_.pop_front();
            Pump(std::chrono::milliseconds(200));
            if (answer == kCloseBox) {
                dialog->Close();
            } else if (answer == kEscape) {
                wxKeyEvent escape(wxEVT_CHAR_HOOK);
                escape.m_keyCode = WXK_ESCAPE;
                escape.SetEventObject(dialog);
                dialog->GetEventHandler()->ProcessEvent(escape);
            } else if (wxWindow* button = dialog->FindWindow(answer)) {
                Click(button);
            }
            busy_ = false;
            return;
        }
    }

    std::deque<int> answers_;
    wxTimer timer_;
    bool busy_ = false;
    wxWindow* answered_ = nullptr;
};

} // namespace zktest
