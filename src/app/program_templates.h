#pragma once

#include "app/model/access_level_rules.h"
#include "app/model/document_template_rules.h"

#include <array>

class ProgramDocTemplate;
class wxDocManager;
class wxDocTemplate;

// The program's document templates, made once at start-up in list order:
// all files, Dravik, Motor, Oscilloscope, Download, and Product2 and
// Product3 when the brand names them. The document manager owns every
// template in its list; the Download template is listed only above level 2
// and held here meanwhile.
class ProgramTemplates {
public:
    // The Download template leaves the manager's list at once.
    ProgramTemplates(wxDocManager& manager, int accessLevel);
    ProgramTemplates(const ProgramTemplates&) = delete;
    ProgramTemplates& operator=(const ProgramTemplates&) = delete;
    ~ProgramTemplates();

    // Descriptions, filters and extensions from the brand texts as they are
    // now (they follow the language).
    void BuildFileFilters(int accessLevel);
    // The Download template listed or not, and the all-files filter.
    void ApplyAccessLevel(const app::AccessLevelChange& change);
    // Lists the Download template again, so deleting the manager deletes it
    // exactly once with the others.
    void HandDownloadToManager();

    // Null for a template the brand does not define, or one the manager
    // has deleted.
    wxDocTemplate* Get(app::TemplateKind kind) const;

private:
    wxDocManager& manager_;
    std::array<ProgramDocTemplate*, 7> templates_{};
};
