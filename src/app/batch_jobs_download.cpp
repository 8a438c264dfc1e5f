// The jobs that write files' contents into a drive: a parameter file and
// the panel's language texts.

#include "app/batch_jobs.h"

#include "app/main_frame.h"

#include "app/model/download_file_rules.h"
#include "shell/inverter_document.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/native_id_list.h"
#include "shell/transfer/transfer_runners.h"
#include "zk/app/app_services.h"

namespace {

zkx::InverterDocumentCore* CoreOf(InverterDocument* document)
{
    // A window without an inverter document yields a null core here instead of a dereferenced null
    // pointer.
    return document ? &document->Core() : nullptr;
}

// Parameters and panel data with a label, in vector order.
std::vector<zkx::NativeID> LabelledIds(const zkx::ParameterObjectVector& vector)
{
    std::vector<zkx::NativeID> ids;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const zkx::NativeID id = vector.GetIdAt(i);
        // The group is taken from the ID itself, and an ID outside the two groups is skipped
        // before its label is looked up. A missing label reads as the empty default and leaves the
        // ID out too.
        const uint16_t group = zkx::NativeIdGroup(id);
        if ((group == zkx::kParameterGroup || group == zkx::kMmiGroup) && !vector.GetString(id, zkx::kLabelKey, {}).empty())
            zkx::AddUniqueId(ids, id);
    }
    return ids;
}

} // namespace

int BatchJobs::DownloadFile(const wxString& path, wxString portString)
{
    const app::LoadedDownloadFile loaded = app::LoadDownloadFile(path.ToStdWstring(), zk::CurrentAppServices().GetAccessLevel());
    // A file that did not load is reported with the loader's own text, and no write dialog opens.
    if (loaded.result_ != app::DownloadFileLoad::kLoaded) {
        zk::ReportError(&frame_, loaded.errorText_);
        return wxID_CANCEL;
    }
    // A warning does not stop the download: it is logged and the write goes on.
    if (!loaded.warningText_.empty())
        zk::CurrentAppServices().LogError(loaded.warningText_);
    WriteJob job;
    // Only a raw pointer is passed on. The vector belongs to loaded, which must stay alive until
    // the dialog below has returned.
    job.vector = loaded.vector_.get();
    job.ids = loaded.plan_.ids_;
    job.accessLevel = static_cast<std::uint8_t>(loaded.plan_.accessLevel_);
    job.writeMode = loaded.plan_.writeMode_;
    job.portFamilyFilter = static_cast<std::int32_t>(loaded.plan_.family_);
    job.portString = portString.ToStdWstring();
    return RunWriteParametersDialog(CoreOf(GetActiveDocument()), &frame_, job);
}

int BatchJobs::DownloadLanguage(const wxString& code, const wxString& name, wxString portString)
{
    // Declared before the vector, which is given a pointer to it: locals are destroyed in reverse
    // order, so the templates outlive the vector.
    dravik::DravikParameterTemplates templates(&frame_);
    dravik::DravikParameterObjectVector vector;
    vector.Texts().SetTemplates(&templates);
    if (!templates.LoadDeviceTexts(&frame_, vector, code.ToStdWstring()))
        return wxID_CANCEL;
    // The language check needs an active document with a device port. Without one the texts go to
    // the write dialog unchecked, and the name, used only in that check, has no effect.
    zkx::InverterDocumentCore* active = CoreOf(GetActiveDocument());
    if (active && active->Connection().HasDevicePort() && active->Templates().CheckLanguageTexts(vector, name.ToStdWstring()) != wxID_OK)
        return wxID_CANCEL;
    return RunWriteLanguageTextDialog(active, &frame_, vector, LabelledIds(vector),
                                      static_cast<std::uint8_t>(zk::CurrentAppServices().GetAccessLevel()), 0,
                                      portString.ToStdWstring());
}
