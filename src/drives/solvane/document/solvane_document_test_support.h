#pragma once

// A Solvane document for tests on a recording shell, with a thread that is
// never started: it records the commands and value requests it is handed,
// or refuses them all.

#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_link_test_support.h"
#include "support/recording_document_shell.h"

#include <memory>
#include <string>
#include <vector>

namespace zktest {

class RecordingSolvaneThread : public Solvane::SolvaneComThread {
public:
    std::vector<std::string> commands;
    std::vector<int32_t> requested;
    bool refuse = false;

    bool RequestValue(int32_t id, zkx::RequestList list, uint32_t) override
    {
        if (refuse)
            return false;
        requested.push_back(list == zkx::RequestList::Urgent ? -id : id);
        return true;
    }
    bool RequestValues(const std::vector<int32_t>& ids, zkx::RequestList, uint32_t) override
    {
        if (refuse)
            return false;
        requested.insert(requested.end(), ids.begin(), ids.end());
        return true;
    }
    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor> command, uint32_t) override
    {
        if (refuse)
            return zkx::QueueResult{std::move(command)};
        commands.push_back(Solvane::DescribeSolvaneCommand(*command));
        return {};
    }
};

// Fixed actual values and state texts "state N", without description tables.
class FixedSolvaneTemplates : public zkx::InverterParameterTemplates {
public:
    std::vector<zkx::NativeID> actualValues;

    std::wstring GetFilterGroupName(int32_t) const override { return {}; }
    void CheckTemplates(zk::WindowHandle, const std::wstring&, zkx::ParameterObjectVector&) override {}
    bool Rebuild(zk::WindowHandle) override { return true; }
    zkx::ParameterObjectVector& GetTemplateVector() override { return vector_; }
    std::wstring GetStateText(uint32_t index) override { return L"state " + std::to_wstring(index); }
    void AppendActualValueIds(std::vector<zkx::NativeID>& ids, uint32_t) override
    {
        ids.insert(ids.end(), actualValues.begin(), actualValues.end());
    }
    void AppendSimulationValueIds(std::vector<zkx::NativeID>&, uint32_t) override {}
    std::wstring GetErrorText(uint32_t) override { return {}; }

private:
    zkx::ParameterObjectVector vector_;
};

class SolvaneCoreUnderTest : public Solvane::SolvaneDocumentCore {
public:
    explicit SolvaneCoreUnderTest(RecordingDocumentShell& shell, ThreadMaker maker = DefaultThreadMaker())
        : SolvaneDocumentCore(shell, maker)
    {
        auto link = std::make_unique<TestSolvaneLink>(*this, std::move(maker));
        testLink_ = link.get();
        UseSolvaneLink(std::move(link));
    }

    std::shared_ptr<RecordingSolvaneThread> UseRecordingThread()
    {
        auto thread = std::make_shared<RecordingSolvaneThread>();
        testLink_->Hold(thread);
        return thread;
    }
    // The variant known, as after the first connect.
    FixedSolvaneTemplates& KnowVariant(bool eVariant)
    {
        Variant().SetEVariant(eVariant);
        auto templates = std::make_unique<FixedSolvaneTemplates>();
        FixedSolvaneTemplates& fixed = *templates;
        Templates().SetTemplates(std::move(templates));
        return fixed;
    }
    // Creates the object when missing and stores the property clean, as a
    // value read from the drive.
    void Put(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        GetParameters()->Mark(id, key);
    }

private:
    TestSolvaneLink* testLink_ = nullptr;
};

} // namespace zktest
