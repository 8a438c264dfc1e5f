#pragma once

// Documents for the main window's menu and tool tests.

#include "shell/inverter_document.h"
#include "drives/named_family_test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace frame_test {

// A drive of no family whose connection the test switches; it writes down
// when the window takes its link away and gives it back.
class FakeCore : public zkx::InverterDocumentCore, public zkx::DriveLink, public zkx::FamilyFeatures {
public:
    explicit FakeCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
          DriveLink(static_cast<zkx::InverterDocumentCore&>(*this))
    {
        UseDriveLink(*this);
        UseFamilyFeatures(*this);
    }
    bool IsConnected() const override { return connected; }
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(dravik, false); }
    FeatureBlock GetFeatureBlock() const override { return features; }
    void DestroyComThread(int, int) override
    {
        if (connected)
            hooks.push_back("shut down");
        connected = false;
    }
    bool Reconnect() override
    {
        hooks.push_back("reconnect");
        connected = true;
        return true;
    }

    bool connected = false;
    bool dravik = false;
    FeatureBlock features{};
    std::vector<std::string> hooks;
};

// A document of that drive, on the port when one is given.
inline std::unique_ptr<InverterDocument> MakeFake(const std::wstring& port)
{
    auto document = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<FakeCore>(shell); });
    if (!port.empty())
        document->Core().Connection().SetDevicePort(zkx::DevicePort(port));
    return document;
}

inline FakeCore& Fake(InverterDocument& document)
{
    return static_cast<FakeCore&>(document.Core());
}

} // namespace frame_test
