// A Solvane document whose thread is stuck in a library call when the
// document goes: the document returns after its bounded wait, and the
// thread ends later with its connection and oscilloscope store, which it
// frees itself (the sanitizers see any use after the document is gone).

#include "drives/solvane/document/solvane_document_test_support.h"
#include "drives/solvane/commands/solvane_thread_test_support.h"

#include "support/recording_app_services.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SolvaneDocumentThreadTest, ADocumentClosingOverAHeldLibraryCallLetsItsThreadEndLater)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::ScriptedSolvaneLibrary library;
    library->SetDriveId(2);
    std::weak_ptr<Solvane::SolvaneComThread> thread;
    std::weak_ptr<zk::ScopeRawData> store;
    {
        zktest::RecordingDocumentShell shell;
        const Solvane::SolvaneDocumentCore::ThreadMaker maker{
            [] { return true; }, [&] { return std::make_shared<Solvane::SolvaneComThread>(library.Services()); }};
        zktest::SolvaneCoreUnderTest document(shell, maker);
        document.Scopes().GetDeviceScope(1000, 4);
        ASSERT_TRUE(document.Connection().ConnectTo(zktest::kSolvaneTestPort));
        ASSERT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }));
        Solvane::SolvaneComThread* running = document.Link().GetComThread();
        thread = std::shared_ptr<Solvane::SolvaneComThread>(running->shared_from_this(), running);
        store = document.Link().GetComThread()->GetScopeLinks().deviceData;
        ASSERT_FALSE(store.expired());

        library->HoldNext("ResetDrive");
        ASSERT_TRUE(document.Drive().AcknowledgeError(zkx::kNoReplyTarget));
        ASSERT_TRUE(library->WaitUntilHeld(10000));
    }
    // The document is gone; the thread, held in the call, still has its store.
    ASSERT_FALSE(thread.expired());
    EXPECT_FALSE(store.expired());
    library->Release();
    // The thread's count drops before its destructor lets go of the store.
    EXPECT_TRUE(zktest::WaitUntil([&] { return thread.expired(); }));
    EXPECT_TRUE(zktest::WaitUntil([&] { return store.expired(); }));
}

} // namespace
