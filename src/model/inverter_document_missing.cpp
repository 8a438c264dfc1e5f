#include "model/missing_parameters.h"

#include "model/document_shell.h"
#include "model/document_texts.h"
#include "model/native_id_list.h"
#include "model/parameter_id_text.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"

#include <algorithm>

namespace zkx {

void MissingParameters::MarkMissing(const std::vector<NativeID>& ids)
{
    // Only parameters: a save or a write of all data carries them, while
    // actual values are asked for again and again anyway.
    for (NativeID id : ids) {
        if (NativeIdGroup(id) == kParameterGroup && std::find(missingIds_.begin(), missingIds_.end(), id) == missingIds_.end())
            missingIds_.push_back(id);
    }
    if (missingIds_.empty())
        return;
    zk::CurrentAppServices().LogError(texts::document::ParametersMissing.Format1(MissingIdsText()));
    shell_.UpdateAllViews();
}

void MissingParameters::ForgetMissing(NativeID id)
{
    if (std::erase(missingIds_, id) != 0)
        shell_.UpdateAllViews();
}

std::wstring MissingParameters::GetIncompleteText() const
{
    if (missingIds_.empty())
        return {};
    return texts::document::Incomplete.Format1(std::to_wstring(missingIds_.size()));
}

bool MissingParameters::ConfirmIncomplete(zk::WindowHandle parent, const ResText& question)
{
    if (missingIds_.empty())
        return true;
    // Asked and logged as every other question: a quiet run goes on, so an
    // unattended close still keeps its unsaved copy.
    const std::wstring text = question.Format2(std::to_wstring(missingIds_.size()), MissingIdsText());
    return shell_.AskYesNo(parent, texts::document::IncompleteTitle.GetText(), text) == zk::message_id::kYes;
}

std::wstring MissingParameters::MissingIdsText() const
{
    return JoinParameterIdTexts(missingIds_);
}

void MissingParameters::MarkUnreadValues(const std::wstring& path, const std::vector<NativeID>& ids)
{
    if (ids.empty())
        return;
    // Every group: no drive brings them again.
    AddUniqueIds(missingIds_, ids);
    zk::CurrentAppServices().LogError(texts::document::ValuesUnread.Format2(path, JoinParameterIdTexts(ids)));
    shell_.UpdateAllViews();
}

} // namespace zkx
