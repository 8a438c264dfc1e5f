#pragma once

// A test document of a pump group: states read "state N" and device errors
// "error N", so every text a cell shows can be told apart; the values are
// set by id. Its drive is of the Dravik family unless the test names another.

#include "diagnostics/model/multipump_ids.h"
#include "drives/named_family_test_support.h"
#include "model/description_tables_test_support.h"
#include "model/fake_family_document_test_support.h"
#include "model/parameter_object.h"

#include <memory>
#include <string>

namespace zktest {

class NumberedStateTemplates : public TestTemplates {
public:
    std::wstring GetStateText(uint32_t state) override { return L"state " + std::to_wstring(state); }
    std::wstring GetErrorText(uint32_t number) override { return L"error " + std::to_wstring(number); }
};

class PumpDriveDocument : public FakeFamilyDocument {
public:
    using FakeFamilyDocument::FakeFamilyDocument;
    const zkx::DriveFamily& Family() const override { return FamilyNamed(family); }
    NamedDriveFamily family = NamedDriveFamily::kDravik;
};

struct PumpGroupDocument {
    PumpGroupDocument() { document.Templates().SetTemplates(std::make_unique<NumberedStateTemplates>()); }

    void Set(zkx::NativeID id, uint32_t value) { document.Put(id, zkx::kValueKey, int64_t{value}); }
    void SetDouble(zkx::NativeID id, double value) { document.Put(id, zkx::kValueKey, value); }
    void SetUnit(zkx::NativeID id, const std::wstring& unit) { document.Put(id, zkx::kUnitKey, unit); }
    // Operating mode, function and second-master setting.
    void SetMode(uint32_t mode, uint32_t function, uint32_t secondMaster)
    {
        Set(diagnostics::kOperatingModeId, mode);
        Set(diagnostics::kPumpFunctionId, function);
        Set(diagnostics::kSecondMasterSettingId, secondMaster);
    }
    void SetPump(uint32_t pump, uint32_t state, double speed, uint32_t seconds)
    {
        Set(diagnostics::kFirstPumpStateId + pump, state);
        SetDouble(diagnostics::kFirstPumpSpeedId + pump, speed);
        Set(diagnostics::kFirstOperatingTimeId + pump, seconds);
    }
    void SetErrors(uint32_t pump, uint32_t flag, uint32_t first, uint32_t second)
    {
        Set(diagnostics::kFirstErrorFlagId + pump, flag);
        Set(diagnostics::kFirstErrorWordId + pump, first);
        Set(diagnostics::kFirstSecondErrorWordId + pump, second);
    }

    RecordingDocumentShell shell;
    PumpDriveDocument document{shell};
};

} // namespace zktest
