#pragma once

#include "zk/restext/res_text.h"

// The texts of the question before a modified document closes, and the
// document's own messages. Each object is named after its key.
namespace zkx::texts {

namespace save_dlg {
extern ResText Close;
extern ResText Exit;
extern ResText Title;
extern ResText QuestionChanged;
extern ResText QuestionNew;
// A drive's document that was read but neither edited nor saved.
extern ResText QuestionDriveData;
extern ResText WriteQuestion;
extern ResTextButton SaveAnd;
extern ResTextButton DiscardAnd;
extern ResTextButton WriteAnd;
} // namespace save_dlg

namespace document {
extern ResText ComThreadStartFailed;
extern ResText UnsavedCopySaved;
extern ResText UnsavedCopyFailed;
extern ResText ClosedWithoutCopy;
extern ResText DataSetsNotConfirmed;
extern ResText AllParameters;
extern ResText DataSetsDifferent;
extern ResText CompareValuesDifferent;
extern ResText Group;
extern ResText MmiAllGroups;
extern ResText MmiGroup;
extern ResText TextMissingInLanguage;
extern ResText Incomplete;
extern ResText IncompleteTitle;
extern ResText ParametersMissing;
// A file's values that did not read as their kind: $1 the file, $2 the ids.
extern ResText ValuesUnread;
extern ResText SaveIncomplete;
extern ResText WriteAllIncomplete;
} // namespace document

} // namespace zkx::texts
