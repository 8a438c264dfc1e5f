#pragma once

// What the document commands share: a document of no family that writes
// nothing, and reading a parameter list into it.

#include "model/inverter_document_core.h"
#include "support/silent_document_shell.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace zkprobe {

class ProbeDocument : public zkx::InverterDocumentCore {
public:
    explicit ProbeDocument(zktest::SilentDocumentShell& shell, std::wstring type = {})
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
          type_(std::move(type))
    {
        SetProgramFolder(std::filesystem::current_path());
    }
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    void UpdateDependentParameters(zkx::NativeID) override {}
    bool IsTypeMP() const override { return type_ == L"mp"; }
    bool IsTypeMPM() const override { return type_ == L"mpm"; }
    bool IsTypeMPP() const override { return type_ == L"mpp"; }
    bool IsTypeMC1() const override { return type_ == L"mc1"; }

private:
    std::wstring type_;
};

// Prints why when the file is no parameter list.
bool ReadParameterListFile(const std::wstring& path, zkx::InverterDocumentCore& document);

} // namespace zkprobe
