#pragma once

#include <string>

namespace Solvane {

class SolvaneDocumentCore;

// How a Solvane document opens and saves. Owned by the document; GUI
// thread only.
class SolvaneDocumentOpening {
public:
    explicit SolvaneDocumentOpening(SolvaneDocumentCore& document) : document_(document) {}

    // A "serial.drivesupport" port string connects; any other path is read
    // as a Solvane parameter file whose extension picks the variant. True
    // when the document is usable; a failure was reported.
    bool OpenDevicePath(const std::wstring& path);
    // Title after the port, state 4, then 5 once the connect is queued;
    // false, the state staying 4, when no thread could run.
    bool OpenPort(const std::wstring& portString);
    // A drive's properties stay modified, since they still differ from what
    // the drive holds; a file's are all marked saved.
    bool SaveParameterFile(const std::wstring& path);

private:
    bool OpenParameterFile(const std::wstring& path);

    SolvaneDocumentCore& document_;
};

} // namespace Solvane
