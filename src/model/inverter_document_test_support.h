#pragma once

// A document core of no family for tests: its write hook and dependent
// update record what they were asked, on a recording shell.

#include "model/inverter_document_core.h"
#include "model/test_family_test_support.h"
#include "support/recording_document_shell.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zktest {

// The listener the document tests register: an address the document only
// keeps, compares and hands back.
inline int handlerTarget;
inline zkx::ListenerHandle const kHandler = &handlerTarget;

class TestDocument : public zkx::InverterDocumentCore, public zkx::DriveOperations, public zkx::DriveLink, public zkx::FamilyFeatures {
public:
    explicit TestDocument(zkx::DocumentShell& shell)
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
        zkx::ListenerHandle handler;
        int32_t eventId;
    };
    std::vector<Write> writes;
    std::vector<zkx::NativeID> dependentUpdates;
    zkx::ParameterError writeAnswer = 0;
    // Which family the document says it is of, with no other answer of it.
    bool dravik = false;
    bool solvane = false;
    bool variant2 = false;
    bool variant3 = false;

    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId) override
    {
        writes.push_back({id, std::wstring(key), handler, eventId});
        if (handler && writeAnswer == 0)
            Listeners().AddPendingWrite(handler, eventId, id, Listeners().NextWriteToken());
        return writeAnswer;
    }
    void UpdateDependentParameters(zkx::NativeID id) override { dependentUpdates.push_back(id); }
    zkx::DeviceTypeRules deviceType;
    const zkx::DriveFamily& Family() const override
    {
        family_ = TestFamily(NamedFamily(dravik, solvane, variant2 ? 2 : variant3 ? 3 : 0), deviceType);
        return family_;
    }

    // Creates the object when missing and stores the property clean.
    void Put(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        GetParameters()->Mark(id, key);
    }

private:
    mutable TestFamily family_;
};

// Every object's entries with kind, value and state, in vector and map
// order: two documents edited alike give equal snapshots.
inline std::vector<std::wstring> PropertySnapshot(const zkx::InverterDocumentCore& document)
{
    std::vector<std::wstring> lines;
    const zkx::ParameterObjectVector& parameters = *document.GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const zk::PropertyMap& properties = parameters.GetAt(i)->GetProperties();
        for (int k = 0; k < properties.GetCount(); ++k) {
            const zk::PropertyMapEntry& entry = *properties.GetAt(k);
            lines.push_back(std::to_wstring(parameters.GetIdAt(i)) + L" " + std::wstring(entry.key.View()) + L" " +
                            zk::VariantValue::GetKindName(entry.value.GetKind()) + L" " + entry.value.ToString(L"") +
                            L" " + std::to_wstring(static_cast<int>(entry.state)));
        }
    }
    return lines;
}

} // namespace zktest
