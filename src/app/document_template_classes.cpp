/*
 * Ties the program's document templates to the wxWidgets document manager. The shared base passes
 * a description's texts to wxDocTemplate and answers path matching through the rule for its kind.
 */
#include "app/document_template_classes.h"

wxIMPLEMENT_CLASS(DravikDocTemplate, wxDocTemplate);
wxIMPLEMENT_CLASS(SolvaneDocTemplate, wxDocTemplate);
wxIMPLEMENT_CLASS(DravikpcTemplate, wxDocTemplate);

ProgramDocTemplate::ProgramDocTemplate(app::TemplateKind kind, wxDocManager* manager,
                                       const app::TemplateDescription& description, wxClassInfo* documentClass,
                                       wxClassInfo* viewClass)
    : wxDocTemplate(manager, description.description_, description.filter_, wxString(),
                    description.defaultExtension_, description.documentName_, description.viewName_, documentClass,
                    viewClass, wxTEMPLATE_VISIBLE),
      kind_(kind)
{
}

ProgramDocTemplate::~ProgramDocTemplate()
{
    // The observer is optional; an empty function must not be called.
    if (deletionObserver_)
        deletionObserver_();
}

bool ProgramDocTemplate::FileMatchesTemplate(const wxString& path)
{
    // Rebuilt from the template's current filter and extension, so the rule judges by what the
    // manager itself sees.
    app::TemplateDescription description;
    description.kind_ = kind_;
    description.filter_ = GetFileFilter().ToStdWstring();
    description.defaultExtension_ = GetDefaultExtension().ToStdWstring();
    return app::TemplateAcceptsPath(description, path.ToStdWstring());
}

wxDocument* DravikpcTemplate::CreateDocument(const wxString&, long)
{
    // A null document tells the manager that nothing was created.
    return nullptr;
}
