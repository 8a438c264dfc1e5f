#pragma once

// What the document commands share: a document of no family that writes
// nothing, and reading a parameter list into it.

#include "model/inverter_document_core.h"
#include "model/test_family_test_support.h"
#include "support/silent_document_shell.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zkprobe {

// "mp", "mpm", "mpp" or "mc1"; any other text is no device type.
inline zkx::DeviceType DeviceTypeNamed(const std::wstring& type)
{
    if (type == L"mp")
        return zkx::DeviceType::kMP;
    if (type == L"mpm")
        return zkx::DeviceType::kMPM;
    if (type == L"mpp")
        return zkx::DeviceType::kMPP;
    return type == L"mc1" ? zkx::DeviceType::kMC1 : zkx::DeviceType::kNone;
}

class ProbeDocument : public zkx::InverterDocumentCore, public zkx::DriveOperations, public zkx::FamilyFeatures {
public:
    explicit ProbeDocument(zktest::SilentDocumentShell& shell, std::wstring type = {})
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
          family_({}, {DeviceTypeNamed(type)})
    {
        UseDriveOperations(*this);
        UseFamilyFeatures(*this);
        Files().SetProgramFolder(std::filesystem::current_path());
    }
    // Only the device type: the factory settings' name follows it.
    const zkx::DriveFamily& Family() const override { return family_; }

private:
    zktest::TestFamily family_;
};

// Prints why when the file is no parameter list.
bool ReadParameterListFile(const std::wstring& path, zkx::InverterDocumentCore& document);

} // namespace zkprobe
