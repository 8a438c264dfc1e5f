#pragma once

#include "app/model/document_template_rules.h"

#include <wx/docview.h>

#include <functional>

// A template of the program: which paths it accepts is the template rule of
// its kind, so the document manager and the rule tables agree (port strings,
// and extensions in any case: "d.INV" opens like "d.inv").
class ProgramDocTemplate : public wxDocTemplate {
public:
    ProgramDocTemplate(app::TemplateKind kind, wxDocManager* manager, const app::TemplateDescription& description,
                       wxClassInfo* documentClass, wxClassInfo* viewClass);
    ~ProgramDocTemplate() override;

    app::TemplateKind GetKind() const { return kind_; }
    bool FileMatchesTemplate(const wxString& path) override;

    // Told when the template is deleted: a document manager deletes every
    // template it lists when it is cleared (a main window's close does), not
    // only when it goes.
    void SetDeletionObserver(std::function<void()> observer) { deletionObserver_ = std::move(observer); }

private:
    app::TemplateKind kind_;
    std::function<void()> deletionObserver_;
};

// Dravik drives and files, serial and TCP port strings included.
class DravikDocTemplate : public ProgramDocTemplate {
public:
    using ProgramDocTemplate::ProgramDocTemplate;

private:
    wxDECLARE_CLASS(DravikDocTemplate);
};

// Solvane drives and files, "serial.drivesupport" port strings included.
class SolvaneDocTemplate : public ProgramDocTemplate {
public:
    using ProgramDocTemplate::ProgramDocTemplate;

private:
    wxDECLARE_CLASS(SolvaneDocTemplate);
};

// Offers the combined filter of every document kind in the open dialog and
// nothing else: it accepts no path and creates no document.
class DravikpcTemplate : public ProgramDocTemplate {
public:
    using ProgramDocTemplate::ProgramDocTemplate;
    wxDocument* CreateDocument(const wxString& path, long flags) override;

private:
    wxDECLARE_CLASS(DravikpcTemplate);
};
