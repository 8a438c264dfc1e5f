/*
 * Swaps the window's dialog and transfer services for recording ones during a test. Each recorder
 * holds an installation member built from itself, so it is in force from construction; a test sets
 * the answers, runs a command and then reads what was recorded. ModalAnswerer works differently:
 * it lets real modal dialogs open and ends them from a timer.
 */
#pragma once

// What the main window's command tests put in place of the person: file
// dialogs, port chooser and language choice answered from lists, modal
// dialogs and opened files recorded instead of shown, and transfers that
// answer as told.

#include "app/frame_transfers.h"
#include "shell/frame_dialogs.h"
#include "support/gui_driver.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

namespace frame_test {

class RecordingDialogs : public FrameDialogs {
public:
    struct PortRequest {
        wxString startPort;
        int familyFilter;
    };
    struct ModalDialog {
        std::string typeName;
        wxString title;
    };

    wxString ChooseFile(wxWindow*, const FileChoice& choice) override
    {
        fileChoices.push_back(choice);
        // The request is already recorded, so a cancelled choice counts too. An exhausted queue
        // also cancels, which is what a test sees when it queues too few answers.
        if (fileAnswers.empty())
            return wxString();
        const wxString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    int ChoosePort(wxWindow*, wxString& portString, int familyFilter) override
    {
        // Keeps the port the caller started with, before the answer overwrites it. On cancel
        // portString stays as it was.
        portRequests.push_back({portString, familyFilter});
        if (portAnswer.empty())
            return wxID_CANCEL;
        portString = portAnswer;
        return wxID_OK;
    }
    bool ChooseLanguage(wxWindow*) override
    {
        ++languageQuestions;
        return languageChosen;
    }
    int RunModal(wxDialog& dialog) override
    {
        // typeid on the reference gives the dialog's actual class. The text of name() depends on
        // the compiler, so compare it with typeid of the expected class, not with a literal.
        modalDialogs.push_back({typeid(dialog).name(), dialog.GetTitle()});
        // The dialog is never shown; this hook is the test's chance to inspect or operate it while
        // it exists.
        if (onModal)
            onModal(dialog);
        return wxID_CLOSE;
    }
    void OpenInDefaultApplication(const wxString& pathOrUrl) override { opened.push_back(pathOrUrl); }

    std::deque<wxString> fileAnswers;  // "" cancels
    std::vector<FileChoice> fileChoices;
    wxString portAnswer;  // "" cancels
    std::vector<PortRequest> portRequests;
    bool languageChosen = false;
    int languageQuestions = 0;
    std::vector<ModalDialog> modalDialogs;
    std::function<void(wxDialog&)> onModal;
    std::vector<wxString> opened;

private:
    // Declared last, so the answers and records exist before the installation is made and outlive
    // it.
    FrameDialogsInstallation installation_{*this};
};

class RecordingTransfers : public FrameTransfers {
public:
    using WhatToWrite = zkx::ParameterEditing::WhatToWrite;
    struct Write {
        WhatToWrite what;
        std::wstring port;
    };

    int WriteParameters(wxWindow*, zkx::InverterDocumentCore& document, WhatToWrite what) override
    {
        writes.push_back({what, document.Connection().GetDevicePort().ToString()});
        return answer;
    }
    int WriteParametersListing(wxWindow*, zkx::InverterDocumentCore& document, WhatToWrite what,
                               std::vector<zkx::NativeID>& writtenIds) override
    {
        writes.push_back({what, document.Connection().GetDevicePort().ToString()});
        // The list is filled only on success; after any other answer the caller's vector is left
        // untouched.
        if (answer == zk::message_id::kOk)
            writtenIds = written;
        return answer;
    }

    int answer = zk::message_id::kOk;
    std::vector<zkx::NativeID> written;
    std::vector<Write> writes;

private:
    FrameTransfersInstallation installation_{*this};
};

// Ends every modal dialog that shows with the answer and keeps its title.
class ModalAnswerer {
public:
    explicit ModalAnswerer(int answer) : answer_(answer)
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AnswerShown(); });
        // Create the answerer before the dialog opens: ShowModal blocks its caller, and only the
        // timer events handled in the modal loop can end it.
        timer_.Start(50);
    }
    std::vector<wxString> titles;

private:
    void AnswerShown()
    {
        // Ends at most one dialog per tick, so a dialog that opens after another is answered on a
        // later tick.
        if (wxDialog* dialog = zktest::ShownModalDialog()) {
            titles.push_back(dialog->GetTitle());
            dialog->EndModal(answer_);
        }
    }
    int answer_;
    wxTimer timer_;
};

} // namespace frame_test
