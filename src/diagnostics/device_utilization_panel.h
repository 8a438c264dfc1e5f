#pragma once

// The utilisation statistics of the drive behind a document: on one page
// the temperature, load and (for drives that keep it) extended tables, on
// the other a pie chart of the reference chosen in a list. Six bar charts
// of the same data are built beside the pie but stay hidden, since the
// chart-type switch stays hidden at the pie. The panel asks for the records
// once, when it is made, and refreshes when the document reports them.

#include "diagnostics/model/utilisation_model.h"

#include <wx/panel.h>

#include <array>
#include <memory>

class InverterDocument;
class wxBookCtrlEvent;
class wxChoice;
class wxGrid;
class wxNotebook;
class wxRadioBox;
namespace charts {
class BarChartCtrl;
class PieChartCtrl;
class PieChartData;
} // namespace charts

class DeviceUtilizationPanel : public wxPanel {
public:
    static constexpr int kNotebookId = 6001;
    static constexpr int kRecordEvent = 6002;
    static constexpr int kTemperatureTableId = 6003;
    static constexpr int kLoadTableId = 6004;
    static constexpr int kExtendedTableId = 6005;
    static constexpr int kReferenceChoiceId = 6006;
    static constexpr int kChartTypeId = 6007;

    // The document is required: the tables, labels and slices are read
    // through it at once.
    DeviceUtilizationPanel(InverterDocument* document, wxWindow* parent, const wxString& name);
    ~DeviceUtilizationPanel() override;

    // Leaves the current document's listeners and keeps the new one;
    // registers nothing, asks for nothing and fills nothing.
    virtual void SetDocument(InverterDocument* document);
    InverterDocument* GetDocument() const { return document_; }

    // The pie at "Pie Chart", else the bar chart of the chosen reference;
    // the layout stays as it is.
    void UpdateChartVisibility();

    wxNotebook* GetNotebook() const { return notebook_; }
    wxGrid* GetTemperatureTable() const { return temperatureTable_; }
    wxGrid* GetLoadTable() const { return loadTable_; }
    // None when the drive keeps no extended record.
    wxGrid* GetExtendedTable() const { return extendedTable_; }
    wxChoice* GetReferenceChoice() const { return referenceChoice_; }
    wxRadioBox* GetChartTypeBox() const { return chartType_; }
    charts::PieChartCtrl* GetPieChart() const { return pie_; }
    const std::array<charts::BarChartCtrl*, diagnostics::kUtilisationReferences>& GetBarCharts() const
    {
        return bars_;
    }
    const std::shared_ptr<charts::PieChartData>& GetPieData() const { return pieData_; }

private:
    void CreateControls();
    wxWindow* CreateTablePage(wxNotebook* notebook);
    wxWindow* CreateChartPage(wxNotebook* notebook);
    void FillTemperatureTable();
    void FillLoadTable();
    void FillExtendedTable();
    // The pie is set again from the choice once the caller has finished.
    void PostReferenceChoice();
    void OnRecord(wxCommandEvent& event);
    void OnReferenceChoice(wxCommandEvent& event);
    void OnChartType(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    InverterDocument* document_ = nullptr;
    std::unique_ptr<diagnostics::UtilisationModel> model_;
    wxNotebook* notebook_ = nullptr;
    wxGrid* temperatureTable_ = nullptr;
    wxGrid* loadTable_ = nullptr;
    wxGrid* extendedTable_ = nullptr;
    wxChoice* referenceChoice_ = nullptr;
    wxRadioBox* chartType_ = nullptr;
    charts::PieChartCtrl* pie_ = nullptr;
    std::array<charts::BarChartCtrl*, diagnostics::kUtilisationReferences> bars_{};
    std::shared_ptr<charts::PieChartData> pieData_;

    wxDECLARE_ABSTRACT_CLASS(DeviceUtilizationPanel);
};
