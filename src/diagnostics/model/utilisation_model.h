#pragma once

// What the utilisation statistics decide without a window: whether the
// extended table exists (the feature flag, read once), which records are
// asked for and listened to, the texts and row labels of the three tables,
// the six slice lists of the pie chart (four load references, two
// temperatures), what a record's report refreshes, and the data of the six
// bar charts.

#include "charts/core/pie_chart.h"
#include "diagnostics/model/utilisation_ids.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace diagnostics {

// The references in the order of the choice: the pie shows the slice list
// of the one chosen.
enum class UtilisationReference : size_t {
    kMotorCurrent,
    kInverterCurrent,
    kMotorPower,
    kMotorFrequency,
    kInternalTemperature,
    kIgbtTemperature,
};
inline constexpr size_t kUtilisationReferences = 6;

// What a record's report asks the window to show anew.
enum class UtilisationUpdate {
    kNothing,
    // The temperature table; the temperature slices were rebuilt.
    kTemperature,
    // The load table; the load slices were rebuilt.
    kLoad,
    kExtended,
};

// One bar chart: the class labels, one dataset of that name.
struct UtilisationBarChart {
    std::wstring datasetName;
    std::vector<std::wstring> labels;
    std::vector<double> values;
};

// Class n (1-based) in the pie and the bar charts; the temperatures use 1-4.
zk::Colour UtilisationClassColour(size_t classNumber);

class UtilisationModel {
public:
    using Slices = std::vector<charts::ChartSliceData>;
    using LoadRow = std::array<std::wstring, 4>;

    // Reads the feature flag and builds every slice list.
    explicit UtilisationModel(const zkx::InverterDocumentCore& document);

    bool HasExtendedTable() const { return extendedTable_; }

    // The records, in the order asked for; the extended one only with the flag.
    std::vector<NativeID> GetRequestIds() const;
    // Asks the document for them; a document that is not ready refuses,
    // which changes nothing here.
    void RequestRecords(zkx::InverterDocumentCore& document) const;
    // The records whose report refreshes the window: the first load record's
    // values come with the second's report.
    static std::vector<NativeID> GetListenedIds();

    static std::vector<std::wstring> TemperatureRowLabels(const zkx::InverterDocumentCore& document);
    static std::vector<std::wstring> LoadRowLabels(const zkx::InverterDocumentCore& document);
    static std::vector<std::wstring> ExtendedRowLabels(const zkx::InverterDocumentCore& document);
    // "h:mm:ss", one per row; 0:00:00 for a missing value.
    static std::vector<std::wstring> TemperatureCells(const zkx::InverterDocumentCore& document);
    static std::vector<std::wstring> ExtendedCells(const zkx::InverterDocumentCore& document);
    // Columns "Inverter current", "Motor current", "Nominal power",
    // "Nominal frequency": the same sets the chart side names inverter rated
    // current, rated motor current, rated motor power and frequency.
    static std::vector<LoadRow> LoadCells(const zkx::InverterDocumentCore& document);
    static LoadRow LoadColumnHeadings();

    void BuildTemperatureSlices(const zkx::InverterDocumentCore& document);
    void BuildLoadSlices(const zkx::InverterDocumentCore& document);
    const Slices& GetSlices(UtilisationReference reference) const;

    // What the report of id refreshes; rebuilds the slices it concerns.
    // The extended record counts only when the table exists.
    UtilisationUpdate OnRecord(const zkx::InverterDocumentCore& document, NativeID id);

    // The slice list for the choice's selection; none outside the six.
    static std::optional<UtilisationReference> ReferenceOfSelection(int selection);

    // The six bar charts in the order of the references; nothing updates them later.
    static std::vector<UtilisationBarChart> BarCharts(const zkx::InverterDocumentCore& document);

private:
    bool extendedTable_ = false;
    std::array<Slices, kUtilisationReferences> slices_;
};

} // namespace diagnostics
