#pragma once

class wxDocTemplate;

// What the main window's language and download commands need of the
// application's document templates. The program's application implements
// it; without one (window tests) filters stay and a replaced document keeps
// the template of the one it replaces.
class TemplateHost {
public:
    // Every template's texts from the current language.
    virtual void BuildFileFilters() = 0;
    virtual wxDocTemplate* GetDravikTemplate() const = 0;

protected:
    ~TemplateHost() = default;
};
