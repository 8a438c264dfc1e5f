/*
 * Opens and saves the Dravik document files that work without a drive. The base class runs the
 * common open sequence and calls ReadKindFile for the part that differs; each save passes its
 * result to FinishSave, which settles the modified flag. The write level held in the core links
 * the two halves, as it decides whether saving is enabled.
 */
#include "shell/dravik_file_documents.h"

#include "drives/dravik/document/dravik_file_kinds.h"

#include "model/document_ids.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"

wxIMPLEMENT_DYNAMIC_CLASS(dravikDownloadDocument, DravikDocument);
wxIMPLEMENT_DYNAMIC_CLASS(DravikMotorDocument, DravikDocument);
wxIMPLEMENT_DYNAMIC_CLASS(DravikOscilloscopeDocument, DravikDocument);

namespace {

namespace names = zkx::ParameterAttributeNames;

using FileKind = zkx::InverterDocumentCore::FileKind;

// Where a download file records the level it was written at.
constexpr int32_t kParameterFileWriteLevel = 3;

} // namespace

bool DravikFileDocument::OnOpenDocument(const wxString& path)
{
    SetFilename(path, true);
    Core().SetState(zkx::DocumentState::kOpening);
    // Cleared before reading, so a file that fails to open leaves nothing to ask about on closing.
    Modify(false);
    if (!ReadKindFile(path))
        return false;
    // Must follow the read, because a download file brings its own required level. A file written
    // at 5 and opened at 3 gets both saves turned off.
    EnableSavesByAccessLevel();
    UpdateAllViews();
    return true;
}

void DravikFileDocument::EnableSavesByAccessLevel()
{
    if (zk::CurrentAppServices().GetAccessLevel() >= Core().Features().GetRequiredWriteLevel())
        return;
    SetSaveEnabled(false);
    SetSaveAsEnabled(false);
}

bool DravikFileDocument::FinishSave(bool written, bool markSaved)
{
    if (!written) {
        Modify(true);
        return false;
    }
    if (markSaved)
        Core().Files().MarkAllSaved();
    Modify(false);
    return true;
}

dravikDownloadDocument::dravikDownloadDocument()
{
    DravikCore().DravikFeatures().SetRequiredWriteLevel(kParameterFileWriteLevel);
}

bool dravikDownloadDocument::ReadKindFile(const wxString& path)
{
    zkx::InverterDocumentCore& core = Core();
    if (!core.Files().ReadFile(path.ToStdWstring(), dravik::MakeDravikKindHeader(FileKind::kParameterUpdate)))
        return false;
    // A file without the stamp falls back to level 3, the same level the constructor sets.
    DravikCore().DravikFeatures().SetRequiredWriteLevel(
        core.Values().GetLong(zkx::kUserAccessStampId, names::kPwlUser, kParameterFileWriteLevel));
    return true;
}

bool dravikDownloadDocument::OnSaveDocument(const wxString& path)
{
    return FinishSave(Core().Files().WriteDownloadFile(path.ToStdWstring()), true);
}

DravikMotorDocument::DravikMotorDocument()
{
    DravikCore().DravikFeatures().SetRequiredWriteLevel(kParameterFileWriteLevel);
}

bool DravikMotorDocument::ReadKindFile(const wxString& path)
{
    return Core().Files().ReadFile(path.ToStdWstring(),
                           dravik::MakeDravikKindHeader(FileKind::kMotorParameters));
}

bool DravikMotorDocument::OnSaveDocument(const wxString& path)
{
    return FinishSave(Core().Files().WriteMotorParameterFile(path.ToStdWstring()), true);
}

bool DravikOscilloscopeDocument::ReadKindFile(const wxString& path)
{
    return Core().Files().ReadScopeFile(path.ToStdWstring(), dravik::MakeDravikKindHeader(FileKind::kScope));
}

bool DravikOscilloscopeDocument::OnSaveDocument(const wxString& path)
{
    // Passes false, so saving recordings leaves the core's parameter marks as they are.
    return FinishSave(Core().Files().WriteScopeFile(path.ToStdWstring()), false);
}
