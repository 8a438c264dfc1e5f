/*
 * Turns the values held in the document into the multi-pump grid or the message shown in its
 * place. RequestValues asks the drive for new values; DecideMode and Fill work on what the
 * document holds, with 0 as the default for numbers. Fill picks the view, writes this drive's own
 * column from its own readings and the other columns from the pump table, then greys out the
 * columns beyond the pump count. The table lives on between calls, so each Fill has to rewrite
 * every cell an earlier one may have changed.
 */
#include "diagnostics/model/multipump_model.h"

#include "diagnostics/model/multipump_ids.h"
#include "diagnostics/model/multipump_texts.h"
#include "drives/common/drive_state_colours.h"
#include "model/drive_numbers.h"
#include "model/inverter_document_core.h"
#include "model/parameter_object.h"
#include "zk/format/wide_printf.h"

#include <algorithm>
#include <bit>

namespace diagnostics {

namespace {

constexpr zk::Colour kOrange{255, 128, 0};
constexpr zk::Colour kDarkGreen{0, 176, 80};
constexpr zk::Colour kWhite{255, 255, 255};
constexpr zk::Colour kGrey{192, 192, 192};

// The state FillPumpColumn shows in place of the reported one when a pump's error flag is set.
constexpr uint32_t kErrorState = 5;
// Bit 31 of an error word counts but names no error.
constexpr uint32_t kNamedErrorBits = 31;
// Continues the first word's numbering: its bits 0 to 30 are errors 1 to 31, and those of the
// second word are 32 to 62.
constexpr uint32_t kSecondWordFirstError = 32;
// The pressure range factor is the single-precision 0.01, widened.
constexpr double kPercentFactor = static_cast<double>(0.01f);
constexpr wchar_t kNoValue[] = L"-";

constexpr NativeID kRequestIds[] = {kFirstSensorId, kSecondSensorId, kTargetPressureId, kActualPressureId,
                                    kTargetSpeedId,  kPumpTableId};
constexpr NativeID kListenedIds[] = {kPumpTableId, kOperatingModeId, kPumpFunctionId, kSecondMasterSettingId,
                                     kPumpCountId};

uint32_t ULongValue(const zkx::InverterDocumentCore& document, NativeID id)
{
    return document.Values().GetULong(id, zkx::kValueKey, 0);
}

double DoubleValue(const zkx::InverterDocumentCore& document, NativeID id)
{
    return document.Values().GetDouble(id, zkx::kValueKey, 0.0);
}

std::wstring TwoDecimals(double value)
{
    return zk::FormatWide(L"%.2f", value);
}

std::wstring WithUnit(double value, const std::wstring& unit)
{
    return TwoDecimals(value) + L" " + unit;
}

bool HasSecondMaster(uint32_t setting)
{
    return setting == 1 || setting == 3;
}

bool HasEmergencyMode(uint32_t setting)
{
    return setting == 2 || setting == 3;
}

// The pump count within the entries a table holds.
uint32_t PumpCount(const zkx::InverterDocumentCore& document, uint32_t entries)
{
    // The limit keeps the indexes inside the caller's table: with 8 pumps the grid gets 6, while
    // the error words, with room for 10, get all 8.
    return std::min(ULongValue(document, kPumpCountId), entries);
}

void AppendErrorLines(const zkx::InverterDocumentCore& document, uint32_t word, uint32_t firstError,
                      std::wstring& text)
{
    for (uint32_t bit = 0; bit < kNamedErrorBits; ++bit) {
        // The shift binds tighter than the &, so this tests the single bit. A word of 0x5 with
        // firstError 1 gives lines for errors 1 and 3.
        if ((word >> bit & 1u) == 0)
            continue;
        const uint32_t number = firstError + bit;
        text += L"\n" + std::to_wstring(number) + L": " + document.Device().GetDeviceErrorText(number);
    }
}

} // namespace

// Columns 0 and 1 get no dash for their pressures, because either can be this drive's own column
// and Fill writes both. Of the function texts set here, only the one in column 1 changes later.
MultiPumpModel::MultiPumpModel()
{
    for (int column = 0; column < kColumns; ++column) {
        table_[kFunctionRow][column].text = column == 0 ? texts::PumpMaster.GetText() : texts::PumpSlave.GetText();
        table_[kAddressRow][column].text = std::to_wstring(column + 1);
        if (column >= 2) {
            table_[kTargetPressureRow][column].text = kNoValue;
            table_[kActualPressureRow][column].text = kNoValue;
        }
    }
}

// The order of the checks matters. A slave with setting 3 is a second master and gets the grid
// before the emergency check is reached; with setting 2 it gets the emergency message.
MultiPumpMode MultiPumpModel::DecideMode(const zkx::InverterDocumentCore& document)
{
    if (ULongValue(document, kOperatingModeId) != kMultiPumpMode)
        return {false, texts::NotInMultiPumpMode.GetText()};
    if (DecideView(document) != MultiPumpView::kNone)
        return {true, {}};
    if (HasEmergencyMode(ULongValue(document, kSecondMasterSettingId)))
        return {false, texts::ConfiguredAsEmergencySlave.GetText()};
    return {false, texts::ConfiguredAsSlave.GetText()};
}

// Looks at function and setting only, not at the operating mode, which DecideMode checks first. A
// Fill that returns true therefore does not mean that the grid is to be shown.
MultiPumpView MultiPumpModel::DecideView(const zkx::InverterDocumentCore& document)
{
    const uint32_t function = ULongValue(document, kPumpFunctionId);
    if (function == kMasterFunction)
        return MultiPumpView::kMaster;
    if (function == kSlaveFunction && HasSecondMaster(ULongValue(document, kSecondMasterSettingId)))
        return MultiPumpView::kSecondMaster;
    return MultiPumpView::kNone;
}

bool MultiPumpModel::Fill(const zkx::InverterDocumentCore& document)
{
    const MultiPumpView view = DecideView(document);
    if (view == MultiPumpView::kNone)
        return false;
    const int own = view == MultiPumpView::kMaster ? 0 : 1;
    const int count = static_cast<int>(PumpCount(document, kColumns));
    const PressureTexts pressures = MakePressureTexts(document);
    // Column 1 is the other pump in the master's view, but this drive's own in the second master's
    // view.
    MultiPumpCell& otherFunction = table_[kFunctionRow][1];
    if (view == MultiPumpView::kMaster) {
        FillOwnColumn(document, own, pressures);
        if (HasSecondMaster(ULongValue(document, kSecondMasterSettingId))) {
            otherFunction.text = texts::PumpSecondMaster.GetText();
            SetFunctionColours(ULongValue(document, kMasterLeadsId) == 1, own);
        } else {
            otherFunction.text = texts::PumpSlave.GetText();
            // Without a second master nobody competes for the lead, so green or orange left by an
            // earlier Fill is cleared.
            table_[kFunctionRow][0].background = kWhite;
            otherFunction.background = kWhite;
        }
    } else {
        otherFunction.text = texts::PumpSecondMaster.GetText();
        FillOwnColumn(document, own, pressures);
        SetFunctionColours(ULongValue(document, kSecondMasterLeadsId) == 1, own);
    }
    // The own column was filled above from this drive's readings; filling it again here would
    // replace its pressures with dashes.
    for (int column = 0; column < count; ++column)
        if (column != own)
            FillPumpColumn(document, column);
    // This drive's own column is never inactive: it is there to show it.
    for (int column = kColumns - 1; column >= count; --column)
        if (column != own)
            MarkInactive(column);
    return true;
}

// The speed only decides whether the pump counts as standing still; for the own column the caller
// passes the motor current instead.
void MultiPumpModel::FillStatus(const zkx::InverterDocumentCore& document, int column, uint32_t state, double speed)
{
    // The pumps' states look as the drive-state field shows them on a link.
    const zkx::DriveStateDisplay look = drives::ComputeDriveStateDisplay(
        state, true, speed == 0.0, [&](uint32_t shown) { return document.Device().GetDeviceStateText(shown); });
    MultiPumpCell& cell = table_[kStatusRow][column];
    // An unknown state resets the cell to empty and white, so no text or colour of an earlier
    // state remains, and the error text is left out too.
    if (look.unknownState) {
        cell = MultiPumpCell{};
        return;
    }
    cell.text = look.text + PumpErrorText(document, column);
    cell.background = look.background.value_or(kWhite);
}

void MultiPumpModel::FillOwnColumn(const zkx::InverterDocumentCore& document, int column,
                                   const PressureTexts& pressures)
{
    const auto k = static_cast<NativeID>(column);
    const double motorCurrent = DoubleValue(document, document.Family().Capabilities().motorCurrentId);
    // The state goes in as reported, without the swap for the error state that FillPumpColumn
    // makes. FillStatus still adds the error text if the flag is set.
    FillStatus(document, column, ULongValue(document, kFirstPumpStateId + k), motorCurrent);
    const std::wstring unit = document.Values().GetUnit(kTargetSpeedId);
    table_[kTargetSpeedRow][column].text = WithUnit(DoubleValue(document, kTargetSpeedId), unit);
    table_[kActualSpeedRow][column].text = WithUnit(DoubleValue(document, kFirstPumpSpeedId + k), unit);
    table_[kOperatingHoursRow][column].text = zkx::FormatSecondsHMS(ULongValue(document, kFirstOperatingTimeId + k));
    table_[kTargetPressureRow][column].text = pressures.target;
    table_[kActualPressureRow][column].text = pressures.actual;
}

void MultiPumpModel::FillPumpColumn(const zkx::InverterDocumentCore& document, int column)
{
    const auto k = static_cast<NativeID>(column);
    const double speed = DoubleValue(document, kFirstPumpSpeedId + k);
    uint32_t state = ULongValue(document, kFirstPumpStateId + k);
    // The flag outranks the state in the table, so a flagged pump is shown in error whatever state
    // it last reported.
    if (ULongValue(document, kFirstErrorFlagId + k) != 0)
        state = kErrorState;
    FillStatus(document, column, state, speed);
    const std::wstring unit = document.Values().GetUnit(kTargetSpeedId);
    table_[kTargetSpeedRow][column].text = WithUnit(DoubleValue(document, kTargetSpeedId), unit);
    table_[kActualSpeedRow][column].text = WithUnit(speed, unit);
    table_[kOperatingHoursRow][column].text = zkx::FormatSecondsHMS(ULongValue(document, kFirstOperatingTimeId + k));
    table_[kTargetPressureRow][column].text = kNoValue;
    table_[kActualPressureRow][column].text = kNoValue;
}

// Function and address stay, so the column can still be told apart. When the pump count grows
// again, FillPumpColumn overwrites every cell changed here.
void MultiPumpModel::MarkInactive(int column)
{
    table_[kStatusRow][column] = {texts::PumpInactive.GetText(), kGrey};
    for (int row = kTargetSpeedRow; row < kRows; ++row)
        table_[row][column].text = kNoValue;
}

// Works only for columns 0 and 1, where 1 - ownColumn is the other one. Green marks the leading
// pump and orange the one in reserve.
void MultiPumpModel::SetFunctionColours(bool ownColumnLeads, int ownColumn)
{
    table_[kFunctionRow][ownColumn].background = ownColumnLeads ? kDarkGreen : kOrange;
    table_[kFunctionRow][1 - ownColumn].background = ownColumnLeads ? kOrange : kDarkGreen;
}

// The order has to match the Row enum, since a label belongs to the row with the same index.
std::vector<std::wstring> MultiPumpModel::RowLabels()
{
    return {texts::PumpFunctionRow.GetText(),      texts::PumpAddressRow.GetText(),
            texts::PumpStatusRow.GetText(),        texts::PumpTargetSpeedRow.GetText(),
            texts::PumpActualSpeedRow.GetText(),   texts::PumpOperatingHoursRow.GetText(),
            texts::PumpTargetPressureRow.GetText(), texts::PumpActualPressureRow.GetText()};
}

// Tests the words and not the error flag, and covers up to ten pumps, so an error on pump 8, which
// the grid has no column for, counts as well.
bool MultiPumpModel::CanAcknowledge(const zkx::InverterDocumentCore& document)
{
    const uint32_t count = PumpCount(document, kErrorWordEntries);
    for (NativeID k = 0; k < count; ++k)
        if (ULongValue(document, kFirstErrorWordId + k) != 0 || ULongValue(document, kFirstSecondErrorWordId + k) != 0)
            return true;
    return false;
}

// The span points at a constant with static storage, so callers may keep it.
std::span<const NativeID> MultiPumpModel::RequestIds()
{
    return kRequestIds;
}

void MultiPumpModel::RequestValues(zkx::InverterDocumentCore& document)
{
    for (NativeID id : kRequestIds)
        document.Drive().RequestValue(id);
}

std::span<const NativeID> MultiPumpModel::ListenedIds()
{
    return kListenedIds;
}

// These are the three values DecideMode reads, directly or through DecideView. An id added there
// has to be added here too, or a change of it would not be taken for a change of mode.
bool MultiPumpModel::IsModeId(NativeID id)
{
    return id == kOperatingModeId || id == kPumpFunctionId || id == kSecondMasterSettingId;
}

std::wstring MultiPumpModel::PumpErrorText(const zkx::InverterDocumentCore& document, uint32_t pump)
{
    if (ULongValue(document, kFirstErrorFlagId + pump) == 0)
        return {};
    const uint32_t first = ULongValue(document, kFirstErrorWordId + pump);
    const uint32_t second = ULongValue(document, kFirstSecondErrorWordId + pump);
    // A flag without a single error bit is reported as a timeout and counted as one error.
    if (first == 0 && second == 0)
        return L" (1):\n" + texts::PumpTimeout.GetText();
    // The count covers all 32 bits of both words, so it can exceed the lines below it: 0x80000001
    // in the first word gives " (2):" but names only error 1.
    std::wstring text = zk::FormatWide(L" (%d):", std::popcount(first) + std::popcount(second));
    AppendErrorLines(document, first, 1, text);
    AppendErrorLines(document, second, kSecondWordFirstError, text);
    return text;
}

PressureTexts MultiPumpModel::MakePressureTexts(const zkx::InverterDocumentCore& document)
{
    const uint32_t source = ULongValue(document, kPressureSourceId);
    const double target = DoubleValue(document, kTargetPressureId);
    for (const PressureSensor& sensor : kPressureSensors) {
        if (sensor.source != source)
            continue;
        const double low = DoubleValue(document, sensor.rangeLow);
        const double high = DoubleValue(document, sensor.rangeHigh);
        const std::wstring unit = document.Values().GetUnit(sensor.value);
        // The target is a percentage of the sensor's range: with a range of 2 to 10 and a target
        // of 50 it is 8 * 50 * 0.01 + 2, shown as 6.00. The actual value is already in the
        // sensor's unit and is not scaled.
        return {WithUnit((high - low) * target * kPercentFactor + low, unit),
                WithUnit(DoubleValue(document, sensor.value), unit)};
    }
    // No sensor matches the source, so there is no range to convert with and both values stay in
    // percent.
    return {WithUnit(target, L"%"), WithUnit(DoubleValue(document, kActualPressureId), L"%")};
}

} // namespace diagnostics
