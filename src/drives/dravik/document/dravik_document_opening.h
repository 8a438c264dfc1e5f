#pragma once

#include "drives/dravik/simulator/dravik_simulator_user.h"

#include <optional>
#include <string>
#include <vector>

namespace dravik {

class DravikDocumentCore;

// How a Dravik document opens and saves: a port string connects, a
// parameter file is read for editing, the simulator's file starts the
// built-in simulator; each kind gets its overlays. Owned by the document;
// GUI thread only.
class DravikDocumentOpening {
public:
    explicit DravikDocumentOpening(DravikDocumentCore& document) : document_(document) {}

    enum class OpenedAs { kNothing, kPort, kFile, kSimulator };
    // A "serial.auto" or ZIV port string connects; any other path is read as
    // a Dravik parameter file, and one whose name without folder and
    // extension is "@SIMULATOR@" in any case starts the simulator with its
    // parameters. True when the document is usable; a failure was reported.
    bool OpenDevicePath(const std::wstring& path);
    OpenedAs GetOpenedAs() const { return openedAs_; }
    // The overlays the opening of a file applied, in order, relative to the
    // program folder; a drive's come with the end of its initial read.
    const std::vector<std::wstring>& GetAppliedOverlays() const { return appliedOverlays_; }
    // Writes a Dravik parameter file; false, changing nothing, when it could
    // not. A drive's properties stay modified, since they still differ from
    // what the drive holds; a file's are all marked saved.
    bool SaveParameterFile(const std::wstring& path);

private:
    // Title and file name follow the port, state 4, then 5 once the connect
    // is queued; false, the state staying 4, when no thread could run (no
    // library copy free).
    bool ConnectToPort(const std::wstring& portString);
    bool OpenParameterFile(const std::wstring& path);
    void BecomeSimulator();
    void ApplyOverlays(const wchar_t* kindOverlay);

    DravikDocumentCore& document_;
    OpenedAs openedAs_ = OpenedAs::kNothing;
    std::vector<std::wstring> appliedOverlays_;
    // Destroyed after the document's destructor stopped the thread that
    // reads the simulator.
    std::optional<DravikSimulatorUser> simulatorUser_;
};

} // namespace dravik
