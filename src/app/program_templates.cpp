/*
 * Makes a document template for each description and keeps the pointers in an array indexed by
 * kind, through which later calls change filters and listing. The array does not own the
 * templates: each one reports its deletion to an observer that clears its slot, so users of a slot
 * check it for null. The download template is taken off the manager's list once made, and goes
 * back on it by access level or through HandDownloadToManager.
 */
#include "app/program_templates.h"

#include "app/document_template_classes.h"
#include "shell/dravik_device_document.h"
#include "shell/dravik_file_documents.h"
#include "shell/inverter_view_main.h"
#include "shell/solvane_documents.h"

namespace {

using app::TemplateKind;

// The enumerator's value is the array index, so a new kind also needs room in the array.
std::size_t Slot(TemplateKind kind)
{
    return static_cast<std::size_t>(kind);
}

// Null means that the kind has no document class of its own, as for all files. The return after
// the switch covers values outside the enumerators.
wxClassInfo* DocumentClassOf(TemplateKind kind)
{
    switch (kind) {
    case TemplateKind::kAllFiles:
        return nullptr;
    case TemplateKind::kDravik:
        return wxCLASSINFO(DravikDeviceDocument);
    case TemplateKind::kMotor:
        return wxCLASSINFO(DravikMotorDocument);
    case TemplateKind::kOscilloscope:
        return wxCLASSINFO(DravikOscilloscopeDocument);
    case TemplateKind::kDownload:
        return wxCLASSINFO(dravikDownloadDocument);
    case TemplateKind::kProduct2:
    case TemplateKind::kProduct3:
        return wxCLASSINFO(SolvaneDeviceDocument);
    }
    return nullptr;
}

wxClassInfo* MainViewClass()
{
    return wxCLASSINFO(InverterViewMain);
}

ProgramDocTemplate* MakeTemplate(wxDocManager& manager, const app::TemplateDescription& description)
{
    const TemplateKind kind = description.kind_;
    wxClassInfo* documentClass = DocumentClassOf(kind);
    switch (kind) {
    case TemplateKind::kAllFiles:
        return new DravikpcTemplate(kind, &manager, description, nullptr, nullptr);
    case TemplateKind::kDravik:
        return new DravikDocTemplate(kind, &manager, description, documentClass, MainViewClass());
    case TemplateKind::kProduct2:
    case TemplateKind::kProduct3:
        return new SolvaneDocTemplate(kind, &manager, description, documentClass, MainViewClass());
    case TemplateKind::kMotor:
    case TemplateKind::kOscilloscope:
    case TemplateKind::kDownload:
        // These kinds need no template class of their own and get the general one below.
        break;
    }
    return new ProgramDocTemplate(kind, &manager, description, documentClass, MainViewClass());
}

} // namespace

ProgramTemplates::ProgramTemplates(wxDocManager& manager, int accessLevel) : manager_(manager)
{
    for (const app::TemplateDescription& description :
         app::DescribeTemplates(app::BrandFileTexts::FromCurrentTexts(), accessLevel)) {
        const std::size_t slot = Slot(description.kind_);
        templates_[slot] = MakeTemplate(manager, description);
        // The observer captures this object, which is why the destructor has to remove it from
        // templates that live longer.
        templates_[slot]->SetDeletionObserver([this, slot] { templates_[slot] = nullptr; });
    }
    // A wxDocTemplate adds itself to its manager's list on construction, so this one has to be
    // taken off again.
    manager_.DisassociateTemplate(Get(TemplateKind::kDownload));
}

ProgramTemplates::~ProgramTemplates()
{
    for (ProgramDocTemplate* docTemplate : templates_)
        if (docTemplate)
            docTemplate->SetDeletionObserver({});
}

// Updates the existing templates in place from the current texts, so pointers to them stay valid.
// A kind whose template is already deleted is skipped.
void ProgramTemplates::BuildFileFilters(int accessLevel)
{
    for (const app::TemplateDescription& description :
         app::DescribeTemplates(app::BrandFileTexts::FromCurrentTexts(), accessLevel)) {
        wxDocTemplate* docTemplate = Get(description.kind_);
        if (!docTemplate)
            continue;
        docTemplate->SetDescription(description.description_);
        docTemplate->SetFileFilter(description.filter_);
        if (description.kind_ != TemplateKind::kAllFiles)
            docTemplate->SetDefaultExtension(description.defaultExtension_);
    }
}

void ProgramTemplates::ApplyAccessLevel(const app::AccessLevelChange& change)
{
    // Adding a template that is already listed, or removing one that is not, changes nothing in
    // wxDocManager, so the same change can be applied twice.
    if (wxDocTemplate* download = Get(TemplateKind::kDownload)) {
        if (change.downloadTemplateListed_)
            manager_.AssociateTemplate(download);
        else
            manager_.DisassociateTemplate(download);
    }
    if (wxDocTemplate* allFiles = Get(TemplateKind::kAllFiles))
        allFiles->SetFileFilter(change.allFilesFilter_);
}

// The manager deletes the templates on its list when it is destroyed. One taken off the list would
// be left over, so this has to run before the manager goes.
void ProgramTemplates::HandDownloadToManager()
{
    if (wxDocTemplate* download = Get(TemplateKind::kDownload))
        manager_.AssociateTemplate(download);
}

wxDocTemplate* ProgramTemplates::Get(TemplateKind kind) const
{
    return templates_[Slot(kind)];
}
