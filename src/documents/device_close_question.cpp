/*
 * Decides whether a device document may close by running checks in a fixed order, where the first
 * refusal ends the run. A simulator port passes at once, and a document that is not ready gets
 * only the save question. A ready one goes through the write question, the save question and then
 * the clearing of manual overrides, with AskWriteToDrive reducing each dialog answer to go on or
 * stay.
 */
#include "documents/device_close_question.h"

#include "model/inverter_document_core.h"
#include "model/document_texts.h"
#include "zk/app/app_services.h"
#include "zk/restext/library_texts.h"

namespace {

namespace texts = zkx::texts;
using zkx::DocumentState;

enum class WriteAnswer { kGoOn, kStay };

WriteAnswer AskWriteToDrive(zkx::InverterDocumentCore& core)
{
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode() || services.IsQuiet())
        return WriteAnswer::kGoOn;
    const std::wstring action = texts::save_dlg::Close.GetText();
    zkx::SaveQuestion question;
    question.parent = core.GetShell().GetDocumentWindow();
    question.caption = texts::save_dlg::Title.Format2(action, services.GetDisplayName());
    question.question = texts::save_dlg::WriteQuestion.GetText();
    question.buttons = {{{zk::message_id::kSave, texts::save_dlg::WriteAnd.Format1(action)},
                         {zk::message_id::kClose, texts::save_dlg::DiscardAnd.Format1(action)},
                         {zk::message_id::kAbort, texts::application::Abort.GetText()}}};
    // The button number counts from 1, so 3 means buttons[2], which is Abort.
    question.style = zk::message_style::kIconQuestion | zk::message_style::EscapeButton(3);
    switch (core.GetShell().AskSaveQuestion(question)) {
    case zk::message_id::kSave:
        // Any result but kOk, such as a cancelled write dialog, keeps the document open so that
        // unwritten edits are not lost.
        return core.Editing().WriteParameters(question.parent, zkx::ParameterEditing::WhatToWrite::kModifiedData, 0) ==
                       zk::message_id::kOk
                   ? WriteAnswer::kGoOn
                   : WriteAnswer::kStay;
    case zk::message_id::kClose:
        return WriteAnswer::kGoOn;
    default:
        // Abort, Escape and the close box keep the document open.
        return WriteAnswer::kStay;
    }
}

} // namespace

bool MayCloseDeviceDocument(zkx::InverterDocumentCore& core)
{
    if (core.Connection().IsSimulator())
        return true;
    // Without a drive there is nothing to write to, but edits made before a
    // reconnect failed still deserve the save question.
    if (core.GetState() != DocumentState::kReady)
        return core.Files().OnSaveModified();
    if (core.Connection().HasDevicePort() && core.Values().HasModifiedParameters() && AskWriteToDrive(core) == WriteAnswer::kStay)
        return false;
    if (!core.Files().OnSaveModified())
        return false;
    // Reached only after both steps above let the close through, so a refused close leaves the
    // overrides in force.
    core.Drive().ClearManualOverrides(nullptr, -1);
    return true;
}
