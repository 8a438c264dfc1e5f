#pragma once

// What the multi-pump windows decide without a window: whether the drive
// shows the pump grid or a line saying why not, the texts and colours of
// the grid's 8 x 6 cells in the master's or the second master's view,
// whether the slaves' errors can be acknowledged, and what the one-second
// refresh asks for. Column c is the pump with address c + 1.

#include "model/native_id.h"
#include "zk/property/geometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace diagnostics {

using zkx::NativeID;

struct MultiPumpCell {
    std::wstring text;
    zk::Colour background{255, 255, 255};

    bool operator==(const MultiPumpCell&) const = default;
};

// The grid, or the line shown instead.
struct MultiPumpMode {
    bool grid = false;
    std::wstring message;
};

enum class MultiPumpView {
    kNone,
    // This drive is pump 0.
    kMaster,
    // This drive is pump 1.
    kSecondMaster,
};

struct PressureTexts {
    std::wstring target;
    std::wstring actual;
};

class MultiPumpModel {
public:
    enum Row : int {
        kFunctionRow,
        kAddressRow,
        kStatusRow,
        kTargetSpeedRow,
        kActualSpeedRow,
        kOperatingHoursRow,
        kTargetPressureRow,
        kActualPressureRow,
    };
    static constexpr int kRows = 8;
    static constexpr int kColumns = 6;
    using Table = std::array<std::array<MultiPumpCell, kColumns>, kRows>;

    // The fixed cells: functions, addresses, "-" for the slaves' pressures.
    MultiPumpModel();

    static MultiPumpMode DecideMode(const zkx::InverterDocumentCore& document);
    static MultiPumpView DecideView(const zkx::InverterDocumentCore& document);
    // Fills the view the drive is in; in neither view the table stays as
    // it is and the answer is false.
    bool Fill(const zkx::InverterDocumentCore& document);
    const Table& GetTable() const { return table_; }
    const MultiPumpCell& GetCell(int row, int column) const { return table_[row][column]; }

    static std::vector<std::wstring> RowLabels();
    // Some pump of the group has an error word set.
    static bool CanAcknowledge(const zkx::InverterDocumentCore& document);
    // The one-second requests, in order.
    static std::span<const NativeID> RequestIds();
    static void RequestValues(zkx::InverterDocumentCore& document);
    // What the panel listens to, in order; a change of the mode ids may
    // switch between grid and line.
    static std::span<const NativeID> ListenedIds();
    static bool IsModeId(NativeID id);

    // The error part of pump k's status: empty without its error flag.
    static std::wstring PumpErrorText(const zkx::InverterDocumentCore& document, uint32_t pump);
    static PressureTexts MakePressureTexts(const zkx::InverterDocumentCore& document);

private:
    void FillStatus(const zkx::InverterDocumentCore& document, int column, uint32_t state, double speed);
    void FillOwnColumn(const zkx::InverterDocumentCore& document, int column, const PressureTexts& pressures);
    void FillPumpColumn(const zkx::InverterDocumentCore& document, int column);
    void MarkInactive(int column);
    void SetFunctionColours(bool ownColumnLeads, int ownColumn);

    Table table_;
};

} // namespace diagnostics
