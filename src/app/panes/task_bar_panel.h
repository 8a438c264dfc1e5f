#pragma once

#include "app/model/parameter_group_entries.h"
#include "app/model/task_table.h"

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <cstdint>
#include <set>
#include <vector>

class InverterDocument;
namespace zkx {
class TaskBar;
class TaskBarItemGroup;
}

// The main window's task bar: one collapsible group per pane the document
// can show, chosen once when the bar is made. Opening a group asks the main
// window for its pane; the Parameter group lists the document's parameter
// groups. An oscilloscope pane docks its control panel below the groups.
class TaskBarPanel : public wxScrolledWindow {
public:
    TaskBarPanel() = default;
    TaskBarPanel(InverterDocument* document, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, const wxString& name = "TaskBar");
    ~TaskBarPanel() override;

    // Open or close the oscilloscope group on the program's behalf: opening
    // it so sends no pane command. False without that group.
    bool ExpandScopeGroup(bool expand);
    bool ExpandInternalScopeGroup(bool expand);
    // Opens the Parameter group unless its command went last.
    void ExpandParameterGroup();

    // False when a panel is docked already; the bar owns it afterwards.
    bool SetControlPanel(wxWindow* panel);
    // Destroys the docked panel; false without one.
    bool RemoveControlPanel(bool relayout);
    wxWindow* GetControlPanel() const { return controlPanel_; }

    // The settings key the main window stores the pane's place under.
    void SetLayoutKey(const wxString& key) { layoutKey_ = key; }
    const wxString& GetLayoutKey() const { return layoutKey_; }

    // Leaves the document's listeners and drops the control panel; the main
    // window calls it right before it destroys the bar.
    void ReleaseDocument();
    void Relayout();
    void UpdatePaneSize();

    // Brings the Parameter group's entries in line with the document's
    // filter groups.
    void UpdateParameterEntries();
    // A picture of the resources folder. A missing file is reported only
    // when asked, an unreadable one always; each fault once per file.
    wxBitmap LoadTaskImage(const wxString& fileName, bool reportErrors) const;

    InverterDocument* GetDocument() const { return document_; }
    zkx::TaskBar* GetTaskBar() const { return taskBar_; }
    // 0 for a group the document is not offered.
    std::int32_t GetGroupHandle(int groupId) const { return groups_.GetHandle(groupId); }
    std::int32_t GetLastGroup() const { return groups_.GetLastGroup(); }
    const std::vector<std::int32_t>& GetParameterGroupKeys() const { return parameterEntries_.GetKeys(); }

protected:
    wxSize DoGetBestSize() const override;

private:
    class EntrySink;

    void CreateControls();
    zkx::TaskBarItemGroup* FindParameterGroup() const;
    bool ExpandGroup(int groupId, bool expand);
    void ReportTooHigh(std::int32_t key);
    void PostCommand(const wxString& text);
    void OnTaskGroup(wxCommandEvent& event);
    void OnParameterGroupEntry(wxCommandEvent& event);
    void OnDocumentEvent(wxCommandEvent& event);

    InverterDocument* document_ = nullptr;
    zkx::TaskBar* taskBar_ = nullptr;
    app::TaskGroupSwitch groups_;
    wxWindow* controlPanel_ = nullptr;
    wxString layoutKey_;
    app::ParameterGroupEntries parameterEntries_;
    // Keys already reported too high: every notification refills the entries.
    std::set<std::int32_t> reportedTooHigh_;

    wxDECLARE_DYNAMIC_CLASS(TaskBarPanel);
    wxDECLARE_EVENT_TABLE();
};
