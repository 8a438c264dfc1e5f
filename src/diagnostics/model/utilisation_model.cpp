/*
 * Turns the durations a drive keeps per class into table cells, pie slices and bar chart data. The
 * constructor builds the slices from what the document already holds; RequestRecords then asks for
 * fresh records, and OnRecord rebuilds the slices concerned and tells the caller which part to
 * refresh. Only the slices are stored: cells, labels and bar charts are read from the document at
 * each call.
 */
#include "diagnostics/model/utilisation_model.h"

#include "diagnostics/model/utilisation_texts.h"
#include "model/drive_numbers.h"
#include "model/inverter_document_core.h"
#include "model/parameter_object.h"

#include <utility>

namespace diagnostics {

namespace {

constexpr std::array<zk::Colour, kLoadClasses> kClassColours = {{
    {247, 70, 74, 255},
    {70, 191, 189, 255},
    {245, 242, 66, 255},
    {148, 159, 177, 255},
    {77, 83, 96, 255},
    {66, 84, 245, 255},
    {245, 144, 66, 255},
}};

// The load table's columns by the set they show: the first two swap the
// chart side's order, so each heading names its set's rating.
constexpr std::array<size_t, 4> kLoadColumnSets = {1, 0, 2, 3};

// Pairs each temperature reference with its first id. The order here is also the order of the two
// temperature bar charts.
constexpr std::array<std::pair<UtilisationReference, NativeID>, 2> kTemperatureSets = {{
    {UtilisationReference::kInternalTemperature, kFirstInternalTemperatureId},
    {UtilisationReference::kIgbtTemperature, kFirstIgbtTemperatureId},
}};

// The bar charts' dataset names are the drives' own, untranslated.
constexpr std::array<const wchar_t*, kUtilisationReferences> kBarDatasetNames = {
    L"Motornennstrom",    L"Umrichternennstrom", L"Motornennleistung",
    L"Motornennfrequenz", L"Innentemperatur",    L"IGBT Temperatur",
};

// Ids of one set are consecutive, so a class is reached by adding its index: 0x1E000B plus 4 is
// 0x1E000F, the first IGBT class.
NativeID Offset(NativeID first, size_t i)
{
    return first + static_cast<NativeID>(i);
}

std::vector<std::wstring> LabelsFrom(const zkx::InverterDocumentCore& document, NativeID first, size_t count)
{
    std::vector<std::wstring> labels;
    for (size_t i = 0; i < count; ++i)
        labels.push_back(document.Values().GetLabel(Offset(first, i)));
    return labels;
}

// Passes 0 as the fallback for the value, so a class not yet read is formatted as a duration of
// zero.
std::wstring DurationOf(const zkx::InverterDocumentCore& document, NativeID id)
{
    return zkx::FormatSecondsHMS(document.Values().GetULong(id, zkx::kValueKey, 0));
}

std::vector<std::wstring> DurationsFrom(const zkx::InverterDocumentCore& document, NativeID first, size_t count)
{
    std::vector<std::wstring> cells;
    for (size_t i = 0; i < count; ++i)
        cells.push_back(DurationOf(document, Offset(first, i)));
    return cells;
}

// Values from one set, labels from another: the load sets share the first
// set's class names. A class without a name goes by its number, so that
// unnamed classes stay apart in the pie, which joins equal labels.
UtilisationModel::Slices SlicesFrom(const zkx::InverterDocumentCore& document, NativeID firstValue,
                                    NativeID firstLabel, size_t count)
{
    UtilisationModel::Slices slices;
    for (size_t i = 0; i < count; ++i) {
        std::wstring label = document.Values().GetLabel(Offset(firstLabel, i));
        if (label.empty())
            label = std::to_wstring(i + 1);
        const double value = document.Values().GetULong(Offset(firstValue, i), zkx::kValueKey, 0);
        // Class numbers start at 1, hence i + 1 for both the colour and the substitute label.
        // Equal numbers get equal colours in every pie.
        slices.emplace_back(value, UtilisationClassColour(i + 1), std::move(label));
    }
    return slices;
}

std::vector<double> DoublesFrom(const zkx::InverterDocumentCore& document, NativeID first, size_t count)
{
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(document.Values().GetDouble(Offset(first, i), zkx::kValueKey, 0.0));
    return values;
}

} // namespace

zk::Colour UtilisationClassColour(size_t classNumber)
{
    // Zero has to be caught before the subtraction below, where the unsigned number would wrap
    // round. A class beyond the seventh gets a default colour too.
    if (classNumber == 0 || classNumber > kClassColours.size())
        return {};
    return kClassColours[classNumber - 1];
}

// Needs a feature block of at least seven bytes, as byte 6 is read. The extended record's presence
// is decided once here and holds for the model's lifetime.
UtilisationModel::UtilisationModel(const zkx::InverterDocumentCore& document)
    : extendedTable_((document.Features().GetFeatureBlock()[kExtensionFeatureByte] & kExtensionFeatureBit) != 0)
{
    BuildTemperatureSlices(document);
    BuildLoadSlices(document);
}

std::vector<NativeID> UtilisationModel::GetRequestIds() const
{
    // The second load record comes after the first because its arrival is what makes OnRecord
    // rebuild all load slices.
    std::vector<NativeID> ids = {kUtilisationTemperatureRecordId, kUtilisationFirstLoadRecordId, kUtilisationSecondLoadRecordId};
    if (extendedTable_)
        ids.push_back(kUtilisationExtendedRecordId);
    return ids;
}

void UtilisationModel::RequestRecords(zkx::InverterDocumentCore& document) const
{
    for (NativeID id : GetRequestIds())
        document.Drive().RequestValue(id);
}

// The first load record is left out, since the load sets are rebuilt together on the second. The
// extended record is listed for every drive; OnRecord ignores it where the drive lacks it.
std::vector<NativeID> UtilisationModel::GetListenedIds()
{
    return {kUtilisationTemperatureRecordId, kUtilisationSecondLoadRecordId, kUtilisationExtendedRecordId};
}

std::vector<std::wstring> UtilisationModel::TemperatureRowLabels(const zkx::InverterDocumentCore& document)
{
    // The internal and IGBT classes have adjoining ids, so one run of eight covers both.
    return LabelsFrom(document, kFirstInternalTemperatureId, kTemperatureRows);
}

std::vector<std::wstring> UtilisationModel::LoadRowLabels(const zkx::InverterDocumentCore& document)
{
    return LabelsFrom(document, kFirstLoadClassIds[0], kLoadClasses);
}

std::vector<std::wstring> UtilisationModel::ExtendedRowLabels(const zkx::InverterDocumentCore& document)
{
    return LabelsFrom(document, kFirstExtendedId, kExtendedRows);
}

std::vector<std::wstring> UtilisationModel::TemperatureCells(const zkx::InverterDocumentCore& document)
{
    return DurationsFrom(document, kFirstInternalTemperatureId, kTemperatureRows);
}

std::vector<std::wstring> UtilisationModel::ExtendedCells(const zkx::InverterDocumentCore& document)
{
    return DurationsFrom(document, kFirstExtendedId, kExtendedRows);
}

// Rows are classes and columns are ratings, reordered by kLoadColumnSets. Row 2 of column 0 thus
// reads set 1, id 0x1E0029 + 2 = 0x1E002B.
std::vector<UtilisationModel::LoadRow> UtilisationModel::LoadCells(const zkx::InverterDocumentCore& document)
{
    std::vector<LoadRow> rows(kLoadClasses);
    for (size_t i = 0; i < kLoadClasses; ++i)
        for (size_t column = 0; column < kLoadColumnSets.size(); ++column)
            rows[i][column] = DurationOf(document, Offset(kFirstLoadClassIds[kLoadColumnSets[column]], i));
    return rows;
}

UtilisationModel::LoadRow UtilisationModel::LoadColumnHeadings()
{
    // Must stay in the order of kLoadColumnSets, or the headings name the wrong columns.
    return {texts::InverterCurrentColumn.GetText(), texts::MotorCurrentColumn.GetText(),
            texts::NominalPowerColumn.GetText(), texts::NominalFrequencyColumn.GetText()};
}

void UtilisationModel::BuildTemperatureSlices(const zkx::InverterDocumentCore& document)
{
    for (const auto& [reference, first] : kTemperatureSets)
        slices_[static_cast<size_t>(reference)] = SlicesFrom(document, first, first, kTemperatureClasses);
}

void UtilisationModel::BuildLoadSlices(const zkx::InverterDocumentCore& document)
{
    // The set index doubles as the slot, so the load references must have the values 0 to 3 in the
    // order of kFirstLoadClassIds.
    for (size_t set = 0; set < kFirstLoadClassIds.size(); ++set)
        slices_[set] = SlicesFrom(document, kFirstLoadClassIds[set], kFirstLoadClassIds[0], kLoadClasses);
}

// Refers to the stored slices, whose elements are replaced when OnRecord rebuilds them; fetch them
// again after an update.
const UtilisationModel::Slices& UtilisationModel::GetSlices(UtilisationReference reference) const
{
    return slices_[static_cast<size_t>(reference)];
}

UtilisationUpdate UtilisationModel::OnRecord(const zkx::InverterDocumentCore& document, NativeID id)
{
    switch (id) {
    case kUtilisationTemperatureRecordId:
        BuildTemperatureSlices(document);
        return UtilisationUpdate::kTemperature;
    case kUtilisationSecondLoadRecordId:
        BuildLoadSlices(document);
        return UtilisationUpdate::kLoad;
    case kUtilisationExtendedRecordId:
        // Nothing is rebuilt here, because ExtendedCells reads the document itself.
        return extendedTable_ ? UtilisationUpdate::kExtended : UtilisationUpdate::kNothing;
    default:
        return UtilisationUpdate::kNothing;
    }
}

std::optional<UtilisationReference> UtilisationModel::ReferenceOfSelection(int selection)
{
    // The sign is tested first, as a selection of -1 would become a huge number in the cast.
    if (selection < 0 || static_cast<size_t>(selection) >= kUtilisationReferences)
        return std::nullopt;
    return static_cast<UtilisationReference>(selection);
}

// Returns the four load charts first, then the two temperature charts. Values are the plain
// numbers of seconds, not formatted durations, and the load charts share the first set's labels.
std::vector<UtilisationBarChart> UtilisationModel::BarCharts(const zkx::InverterDocumentCore& document)
{
    std::vector<UtilisationBarChart> charts;
    const std::vector<std::wstring> loadLabels = LoadRowLabels(document);
    for (size_t set = 0; set < kFirstLoadClassIds.size(); ++set)
        charts.push_back({kBarDatasetNames[set], loadLabels, DoublesFrom(document, kFirstLoadClassIds[set], kLoadClasses)});
    for (const auto& [reference, first] : kTemperatureSets)
        charts.push_back({kBarDatasetNames[static_cast<size_t>(reference)],
                          LabelsFrom(document, first, kTemperatureClasses),
                          DoublesFrom(document, first, kTemperatureClasses)});
    return charts;
}

} // namespace diagnostics
