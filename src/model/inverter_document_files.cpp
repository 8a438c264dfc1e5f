// The files of the program folder a document uses (factory settings,
// custom-parameter overlays, schematics), its name in titles and lists, and
// the save question of a close.

#include "model/document_files.h"

#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_list_xml.h"
#include "model/unsaved_copy_path.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"
#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/message_texts.h"
#include "zk/xml/xml_file.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace zkx {
namespace {

// The overload with an error code does not throw, so a path that cannot be looked up counts as
// missing, and so does a folder.
bool FileExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A property the user changed and neither the drive nor a file has taken yet.
struct PendingEdit {
    NativeID id;
    std::wstring key;
    zk::VariantValue value;
};

// Copies keys and values instead of pointing into the vector, because ReadCustomParameters
// overwrites that vector before it puts the edits back.
std::vector<PendingEdit> CollectPendingEdits(const ParameterObjectVector& vector)
{
    std::vector<PendingEdit> edits;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const ParameterObject& object = *vector.GetAt(i);
        const zk::PropertyMap& properties = object.GetProperties();
        for (int entry = 0; entry < properties.GetCount(); ++entry) {
            const zk::PropertyMapEntry* property = properties.GetAt(entry);
            if (property->state == zk::PropertyState::kModified)
                edits.push_back({object.GetId(), std::wstring(property->key), property->value});
        }
    }
    return edits;
}

} // namespace

// The program folder is taken once, from the place of the running program; the relative names used
// below are joined to it.
DocumentFiles::DocumentFiles(InverterDocumentCore& document)
    : document_(document), programFolder_(zk::platform::ProgramFile().parent_path())
{
}

// Builds the path from the firmware version and a suffix for the drive type. The file itself is
// not looked for, so the option can be true while no such file exists.
void DocumentFiles::FindFactorySettings()
{
    const uint32_t firmwareVersion = document_.Device().GetFirmwareVersion();
    // 0 and 0xFFFFFFFF are the two values that name no version. Path and option are reset
    // together, so neither outlives a version found earlier.
    if (firmwareVersion == 0 || firmwareVersion == std::numeric_limits<uint32_t>::max()) {
        factorySettingsPath_.clear();
        document_.Values().SetOption(L"FactorySettings", false);
        return;
    }
    wchar_t version[32];
    // The upper 16 bits come before the point and the lower 16 behind it: 0x00020005 gives
    // "02.05", and an MPM drive then gets files/02.05.defaultmpm. Two is a minimum width, and even
    // two halves of five digits fit the buffer.
    std::swprintf(version, std::size(version), L"%02u.%02u", firmwareVersion >> 16, firmwareVersion & 0xFFFF);
    std::wstring name = std::wstring(version) + L".default";
    if (document_.Family().IsTypeMP(document_))
        name += L"mp";
    else if (document_.Family().IsTypeMPM(document_))
        name += L"mpm";
    else if (document_.Family().IsTypeMPP(document_))
        name += L"mpp";
    else if (document_.Family().IsTypeMC1(document_))
        name += L"mc1";
    factorySettingsPath_ = (programFolder_ / L"files" / name).wstring();
    document_.Values().SetOption(L"FactorySettings", true);
}

// Lays a list from the program folder over the document's parameters. The file must exist, parse
// and read completely before the document's vector is touched, so a result other than kApplied
// leaves the parameters as they were.
DocumentFiles::OverlayResult DocumentFiles::ReadCustomParameters(zk::WindowHandle parent, const std::wstring& relativeName)
{
    DocumentShell& shell = document_.GetShell();
    if (!parent && shell.HasView())
        parent = shell.GetDocumentWindow();
    InverterParameterObjectVector* parameters = document_.GetParameters();
    const std::filesystem::path path = programFolder_ / relativeName;
    // No message here: an absent overlay is an ordinary case, unlike a file that is there and
    // cannot be read.
    if (!FileExists(path) || !parameters)
        return OverlayResult::kMissing;
    zk::XmlParseResult parse;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path.wstring(), L"CustomParameterVector", parse);
    if (parse.code != zk::XmlError::kNone) {
        zk::ShowMessageBox(parent,
                           texts::application::E1001.Format4(path.wstring(), std::to_wstring(parse.line),
                                                             std::to_wstring(parse.column),
                                                             zk::XmlErrorText(parse)),
                           nullptr, zk::message_style::kError);
        return OverlayResult::kXmlError;
    }
    // Read once aside, so a list that fails half-way changes nothing.
    ParameterObjectVector check;
    ParameterListReadStatus status;
    if (!ReadParameterList(root, check, &status)) {
        const std::vector<std::wstring> details{path.wstring(), status.idText};
        zk::ShowMessageBox(parent, texts::application::E1301.GetText(), &details, zk::message_style::kError);
        return OverlayResult::kBadList;
    }
    // The edits have to be copied before the list goes in, since the list can overwrite their
    // values and MarkAll then resets their states. An edited 1.0 with 9 in the file ends as 1.0
    // and still modified, while a label from the same file entry is taken over unmarked.
    const std::vector<PendingEdit> edits = CollectPendingEdits(*parameters);
    parameters->Lists().ReadParameterList(root);
    parameters->MarkAll(nullptr);
    for (const PendingEdit& edit : edits) {
        parameters->SetProperty(edit.id, edit.key, edit.value, zk::PropertySetMode::kCreateOrStore, nullptr);
        // Puts back the mark that MarkAll removed. CloseUnattended writes its copy only while
        // modified parameters remain, so an unmarked edit would be lost there.
        parameters->SetModified(edit.id, edit.key);
    }
    document_.Editing().JoinCharacterText();
    return OverlayResult::kApplied;
}

// A name without a file is ignored and the earlier choice stays.
void DocumentFiles::SetSchematicFile(const std::wstring& relativeName)
{
    if (FileExists(programFolder_ / relativeName))
        schematicFile_ = relativeName;
}

// With a device port the family picks the name; without one the name chosen before is kept. Either
// way a name without a file falls back to the standard schematic and, if that is absent too, to an
// empty name.
void DocumentFiles::SelectSchematicFile()
{
    if (document_.Connection().HasDevicePort()) {
        // These are separate tests, not a chain, so if more than one holds the last one wins.
        if (document_.Family().IsDravikFamily())
            schematicFile_ = L"schematics/cockpit.xml";
        if (document_.Family().IsSolvaneVariant2())
            schematicFile_ = L"schematics/cockpit2.xml";
        if (document_.Family().IsSolvaneVariant3())
            schematicFile_ = L"schematics/cockpit3.xml";
    }
    if (schematicFile_.empty() || !FileExists(programFolder_ / schematicFile_))
        schematicFile_ = L"schematics/standard.xml";
    if (!FileExists(programFolder_ / schematicFile_))
        schematicFile_.clear();
}

// Empty while the document has no path; the callers take that as having no file yet.
std::wstring DocumentFiles::GetFileNamePart() const
{
    return std::filesystem::path(document_.GetShell().GetFilePath()).filename().wstring();
}

// Gives "port|file" when both names are known, the one that is known otherwise, and the text for a
// new file when neither is.
std::wstring DocumentFiles::GetUserReadableName() const
{
    const std::wstring fileName = GetFileNamePart();
    const DevicePort& port = document_.Connection().GetDevicePort();
    const std::wstring portName = !document_.Connection().HasDevicePort() ? std::wstring()
                                  : port.IsTcp()             ? port.GetExtra()
                                                             : port.GetDisplayName();
    // A port without a name (the simulator's) leaves the file to name the document.
    if (!portName.empty() && !fileName.empty())
        return portName + L"|" + fileName;
    if (!portName.empty())
        return portName;
    return fileName.empty() ? texts::application::NewFile.GetText() : fileName;
}

// Resets the states first and notifies afterwards, so a listener that looks at a state during the
// call finds it already cleared. Without parameters there is nothing to do.
void DocumentFiles::MarkAllSaved()
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return;
    parameters->MarkAll(nullptr);
    std::vector<NativeID> ids;
    // Collects at developer level and not at the user's, so the ids told to the listeners do not
    // depend on who is logged in.
    parameters->Groups().CollectWritableIds(ids, zk::kAccessDeveloper, ParameterGroups::kAllGroups, 0);
    document_.Listeners().NotifyValueListenersForIds(ids);
}

// True lets the close go on, false keeps the document open with its edits. Batch and quiet runs
// branch off first, because the question would wait for an answer nobody gives.
bool DocumentFiles::OnSaveModified()
{
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode() || services.IsQuiet())
        return CloseUnattended();
    DocumentShell& shell = document_.GetShell();
    // Any state: a document that lost its link while reconnecting still holds its edits.
    if (!shell.IsModified()) {
        // The close goes on in each state, but the marks are cleared only in the ready one.
        if (document_.GetState() == DocumentState::kReady)
            MarkAllSaved();
        return true;
    }
    const std::wstring action = texts::save_dlg::Close.GetText();
    const std::wstring fileName = GetFileNamePart();
    SaveQuestion question;
    question.parent = shell.GetParentWindow();
    question.caption = texts::save_dlg::Title.Format2(action, services.GetDisplayName());
    // A read marks a drive's document modified: without edits what is unsaved
    // is the drive's data, not a change of the user's.
    if (!fileName.empty())
        question.question = texts::save_dlg::QuestionChanged.Format1(fileName);
    else if (document_.Connection().HasDevicePort() && !document_.Values().HasModifiedParameters())
        question.question = texts::save_dlg::QuestionDriveData.Format1(GetUserReadableName());
    else
        question.question = texts::save_dlg::QuestionNew.GetText();
    question.buttons = {{{zk::message_id::kSave, texts::save_dlg::SaveAnd.Format1(action)},
                         {zk::message_id::kClose, texts::save_dlg::DiscardAnd.Format1(action)},
                         {zk::message_id::kAbort, texts::application::Abort.GetText()}}};
    // The 3 refers to the last of the three buttons, Abort, so it has to change with the order of
    // the buttons above.
    question.style = zk::message_style::kIconQuestion | zk::message_style::EscapeButton(3);
    switch (shell.AskSaveQuestion(question)) {
    case zk::message_id::kSave:
        // A save that fails keeps the document open and skips MarkAllSaved, so the edits stay
        // marked.
        if (!shell.Save())
            return false;
        break;
    case zk::message_id::kClose:
        break;
    default:
        // Abort, Escape, the close box and anything unforeseen keep the edits.
        return false;
    }
    // Reached after a save and after a discard alike, so discarded edits lose their marks too.
    MarkAllSaved();
    return true;
}

// Nobody may be asked, and a refused close would hold the run open; edits
// neither written nor saved go to a copy beside the run log instead.
bool DocumentFiles::CloseUnattended()
{
    const std::wstring name = GetUserReadableName();
    DocumentShell& shell = document_.GetShell();
    // Goes by the parameters and not by the shell's modified flag, which a mere read from the
    // drive sets as well.
    if (document_.Values().HasModifiedParameters()) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        const std::wstring path =
            MakeUnsavedCopyPath(folder, name, std::time(nullptr), shell.GetDefaultExtension()).wstring();
        // If the current folder could not be found, the error stops the test before SaveCopyTo
        // runs, and the failure is logged with the path that was built.
        if (!error && shell.SaveCopyTo(path))
            zk::LogMessage(texts::document::UnsavedCopySaved.Format2(name, path));
        else
            zk::CurrentAppServices().LogError(texts::document::UnsavedCopyFailed.Format2(name, path));
    } else if (shell.IsModified() || (document_.Connection().HasDevicePort() && shell.GetFilePath().empty())) {
        // Only read, or changed where the drive has it already.
        zk::LogMessage(texts::document::ClosedWithoutCopy.Format1(name));
    }
    // Runs whether or not the copy succeeded; a failed copy shows in the error log and does not
    // stop the close.
    MarkAllSaved();
    return true;
}

} // namespace zkx
