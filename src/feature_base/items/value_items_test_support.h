#pragma once

// A document for the value items' window tests: parameters put in clean,
// every write sent to the "drive" recorded, the link switched by the test;
// and a message box that runs the events arriving while it is open.

#include "shell/inverter_document.h"
#include "support/recording_app_services.h"
#include "zk/property/property_map.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace panels_test {

class ValueItemCore : public zkx::InverterDocumentCore, public zkx::DriveOperations, public zkx::DriveLink, public zkx::FamilyFeatures {
public:
    explicit ValueItemCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
          DriveLink(static_cast<zkx::InverterDocumentCore&>(*this))
    {
        UseDriveOperations(*this);
        UseDriveLink(*this);
        UseFamilyFeatures(*this);
    }

    struct Write {
        zkx::NativeID id;
        std::wstring key;
        zk::VariantValue value;
        int32_t eventId;
    };
    std::vector<Write> writes;
    zkx::ParameterError writeAnswer = 0;
    bool connected = false;
    // Runs inside the write, as a modal question's own event loop would.
    std::function<void()> duringWrite;

    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId) override
    {
        writes.push_back({id, std::wstring(key), Values().GetValue(id, key, zk::VariantValue()), eventId});
        if (duringWrite)
            duringWrite();
        if (handler != nullptr && writeAnswer == 0)
            Listeners().AddPendingWrite(handler, eventId, id, Listeners().NextWriteToken());
        return writeAnswer;
    }
    bool IsConnected() const override { return connected; }

    void Put(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        GetParameters()->Mark(id, key);
    }
};

// A drive's document (with a port) unless the port is empty.
inline std::unique_ptr<InverterDocument> MakeValueItemDocument(const std::wstring& port = L"serial.ziv:COM3")
{
    auto document = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<ValueItemCore>(shell); });
    if (!port.empty())
        document->Core().Connection().SetDevicePort(zkx::DevicePort(port));
    return document;
}

// A message box that, like the real one, runs the events that arrive while
// it is open.
class ModalBoxServices : public zktest::RecordingAppServices {
public:
    int ShowMessageBox(zk::WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                       zk::MessageStyle style) override
    {
        const int answer = RecordingAppServices::ShowMessageBox(parent, message, details, style);
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        return answer;
    }
};

inline ValueItemCore& CoreOf(InverterDocument& document)
{
    return static_cast<ValueItemCore&>(document.Core());
}

} // namespace panels_test
