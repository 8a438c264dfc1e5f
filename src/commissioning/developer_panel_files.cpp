// The developer panel's binary files: each asks for its path, does its work
// through the headless developer files and logs a failure with its path.

#include "commissioning/developer_panel.h"

#include "commissioning/model/developer_files.h"
#include "commissioning/model/developer_texts.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"

#include <wx/log.h>

namespace {

using commissioning::DeveloperFileResult;
using commissioning::ParameterFileKind;

// Both spellings are listed because a file dialog on a case-sensitive system would otherwise hide
// files named .BIN.
constexpr const char* kBinWildcard = "bin files (*.bin;*.BIN)|*.bin;*.BIN";

// Asks through the installed frame dialogs, so a test can answer in place of the user. An empty
// result means the question was cancelled, and callers must check for it before using the path.
wxString ChooseBinFile(wxWindow* parent, bool save, const wxString& title, const wxString& fileName = {})
{
    return CurrentFrameDialogs().ChooseFile(parent, FileChoice{save, title, wxString(), fileName, kBinWildcard});
}

// Silent on kDone, so callers can pass each result on unchecked. The text goes in through "%s"
// because a path may contain a percent sign, which would be read as a format if it were the first
// argument.
void LogFailure(DeveloperFileResult result, const wxString& path)
{
    if (result != DeveloperFileResult::kDone)
        wxLogError("%s", commissioning::DescribeFileResult(result, path.ToStdWstring()));
}

void SaveParameters(wxWindow* parent, const zkx::InverterDocumentCore& core, ParameterFileKind kind)
{
    const wxString path =
        ChooseBinFile(parent, true, commissioning::texts::WriteLutBin.GetText(),
                      commissioning::DefaultParameterFileName(*core.GetParameters(), kind));
    if (!path.empty())
        LogFailure(commissioning::SaveParameterFile(path.ToStdWstring(), core, kind), path);
}

} // namespace

void DeveloperPanel::OnWriteLutBinFileButton(wxCommandEvent&)
{
    const zkx::ParameterObjectVector& vector = *document_->Core().GetParameters();
    const wxString path = ChooseBinFile(this, true, commissioning::texts::WriteLutBin.GetText(),
                                        commissioning::DefaultLutFileName(vector));
    if (!path.empty())
        LogFailure(commissioning::SaveLutFile(path.ToStdWstring(), vector), path);
}

void DeveloperPanel::OnReadLutBinFileButton(wxCommandEvent&)
{
    const wxString path = ChooseBinFile(this, false, commissioning::texts::ReadLutBin.GetText());
    if (path.empty())
        return;
    // The read changes the document, not the controls, so the panel is filled again afterwards,
    // but only on kDone. After a failure the controls stay as they are.
    const DeveloperFileResult result = commissioning::ReadLutFile(path.ToStdWstring(), document_->Core());
    LogFailure(result, path);
    if (result == DeveloperFileResult::kDone)
        RefreshAll();
}

void DeveloperPanel::OnWriteParameterBinFileButton(wxCommandEvent&)
{
    SaveParameters(this, document_->Core(), ParameterFileKind::kAll);
}

void DeveloperPanel::OnWriteMotorParameterBinFileButton(wxCommandEvent&)
{
    SaveParameters(this, document_->Core(), ParameterFileKind::kMotor);
}

// Asks for table, parameters and target in that order, since the suggested target name is built
// from the first two paths. Cancelling one of the questions ends the merge before a file is
// touched.
void DeveloperPanel::OnMergeBinFileButton(wxCommandEvent&)
{
    namespace t = commissioning::texts;
    const wxString lut = ChooseBinFile(this, false, t::ChooseLut.GetText());
    if (lut.empty())
        return;
    const wxString parameters = ChooseBinFile(this, false, t::ChooseParameter.GetText());
    if (parameters.empty())
        return;
    const wxString target = ChooseBinFile(
        this, true, t::ChooseMerge.GetText(),
        commissioning::DefaultMergeName(lut.ToStdWstring(), parameters.ToStdWstring()));
    if (target.empty())
        return;
    // Three paths are in play, so the merge reports through this string which one the error
    // message has to name.
    std::wstring failed;
    LogFailure(commissioning::MergeDeveloperFiles(lut.ToStdWstring(), parameters.ToStdWstring(),
                                                  target.ToStdWstring(), failed),
               failed);
}
