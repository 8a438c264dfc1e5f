#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The document's class by the class tests the menus make: motor, download
// and oscilloscope files are Dravik documents, but not Dravik device
// documents.
enum class DocumentClass {
    kNone,
    kDravikDevice,
    kDravikMotor,
    kDravikDownload,
    kDravikOscilloscope,
    kSolvaneDevice,
    kOther,
};

// Everything the menus and the tool bar ask of the main window's document,
// asked once, so their rules are pure functions of it. The window fills it
// from its active document; tests fill it by hand. The answers are the
// document's own: which of them count only for a ready document is the
// rules' business.
struct DocumentFacts {
    static constexpr std::int32_t kReadyState = 10;

    bool hasDocument_ = false;
    std::int32_t state_ = 0;
    DocumentClass class_ = DocumentClass::kNone;
    bool hasDevicePort_ = false;
    bool tcpPort_ = false;
    bool hasActualValues_ = false;
    bool hasParameters_ = false;
    bool hasDeviceInfo_ = false;     // values of group 5
    bool hasErrorHistory_ = false;
    bool hasDeviceScope_ = false;
    bool hasInternalScope_ = false;
    bool hasControlValues_ = false;  // values of group 13
    bool hasLutData_ = false;
    bool hasIotData_ = false;
    bool hasBluetoothName_ = false;  // the drive's user name, its Bluetooth name
    bool ethercatFileOption_ = false;  // option "FeatureEthercatFile"
    bool profinetNameOption_ = false;  // option "FeatureProfiNetName"
    std::vector<std::uint8_t> featureFlags_;  // byte 0 first
    bool connected_ = false;
    // A copy of a protocol library is free for one more connection; asked
    // of the program, not of the document.
    bool libraryFree_ = false;

    bool IsReady() const { return hasDocument_ && state_ == kReadyState; }
    bool IsDravikDocument() const;
    bool IsDownloadableFile() const;  // a motor or download file
    bool IsOscilloscopeFile() const { return class_ == DocumentClass::kDravikOscilloscope; }
    // False for a byte the flags do not reach.
    bool HasFeatureFlag(std::size_t byte, std::uint8_t mask) const;
};

// What the menus and the tool bar ask of the window itself.
struct WindowFacts {
    int accessLevel_ = 2;
    std::wstring vendor_;       // the brand text Vendor
    std::wstring displayName_;  // for "&About $1"
    std::vector<std::wstring> toolNames_;  // the tool list's names, in order
    std::vector<std::wstring> manuals_;    // full paths of the manuals, in order
    bool sideBarShown_ = false;
    bool paneUsesRefreshTimer_ = false;
    // The tool bar holds tool 6002 and it is pressed (offline through the
    // disconnect command).
    bool disconnectPressed_ = false;
};

} // namespace app
