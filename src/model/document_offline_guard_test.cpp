/*
 * Checks the guard against a fake family document that records each call on its link as a hook
 * string. The expected hook lists thus prove both the order of the calls and that none came twice.
 * Most tests open an inner block for the guard, so that its destructor has run before the last
 * checks. The port tests need no running thread and use a chooser that records what it was offered
 * and asked to store.
 */
#include "model/document_offline_guard.h"

#include "model/fake_family_document_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zkx::DocumentOfflineGuard;
using zktest::FakeFamilyDocument;
using Hooks = std::vector<std::string>;

// A device document of the fake family, connected (its thread runs).
class DocumentOfflineGuardTest : public testing::Test {
protected:
    // Both the port and the running thread are needed: without either one the guard would leave
    // the document alone and the tests would check nothing.
    DocumentOfflineGuardTest()
    {
        document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        EXPECT_TRUE(document.StartThread());
    }

    // Declared before the document, which is built on it and must be destroyed first.
    zktest::RecordingDocumentShell shell;
    FakeFamilyDocument document{shell};
};

TEST_F(DocumentOfflineGuardTest, ABorrowedThreadGoesBackTheSameAndServesTheDocumentAgain)
{
    // Both ways back must leave the same trace. In the first pass the destructor runs after
    // Restore and must add no second "return".
    for (const bool explicitRestore : {true, false}) {
        SCOPED_TRACE(explicitRestore ? "Restore" : "destructor");
        // The test's own reference lets it look at the thread while the document has none.
        const std::shared_ptr<InverterComThread> before = document.SharedComThread();
        {
            DocumentOfflineGuard guard(nullptr);
            guard.Attach(&document);
            EXPECT_EQ(guard.GetComThread(), before.get());
            EXPECT_EQ(document.SharedComThread(), nullptr);
            EXPECT_TRUE(before->IsRunning());
            // While lent, the thread has no default reply target, so its replies do not reach the
            // document; the return sets the document's token again.
            EXPECT_EQ(before->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
            if (explicitRestore) {
                EXPECT_TRUE(guard.Restore());
                EXPECT_EQ(guard.GetComThread(), nullptr);
            }
        }
        EXPECT_EQ(document.SharedComThread(), before);
        EXPECT_TRUE(before->IsRunning());
        EXPECT_EQ(before->GetDefaultReplyTarget(), document.GetReplyToken());
        EXPECT_EQ(document.hooks, (Hooks{"take", "return"}));
        // The same document serves the next pass, which expects a list of its own.
        document.hooks.clear();
    }
}

TEST_F(DocumentOfflineGuardTest, OfflineShutsTheThreadDownAndTheDestructorReconnects)
{
    const std::shared_ptr<InverterComThread> before = document.SharedComThread();
    {
        DocumentOfflineGuard guard(&document);
        // The scope is stopped before the thread is destroyed.
        EXPECT_EQ(document.hooks, (Hooks{"stop scope", "destroy 100x50"}));
        EXPECT_EQ(document.SharedComThread(), nullptr);
        EXPECT_FALSE(before->IsRunning());
        EXPECT_EQ(guard.GetComThread(), nullptr);
    }
    EXPECT_EQ(document.hooks, (Hooks{"stop scope", "destroy 100x50", "reconnect"}));
    ASSERT_NE(document.SharedComThread(), nullptr);
    // The old thread is still held by before, so a new one cannot have the same address and the
    // comparison is sound.
    EXPECT_NE(document.SharedComThread(), before);
    EXPECT_EQ(document.SharedComThread()->GetDefaultReplyTarget(), document.GetReplyToken());
}

// The first Restore uses up the one attempt. The third call would succeed if it reached the
// document, so its false, with a single "reconnect" in the hooks, shows that it did not.
TEST_F(DocumentOfflineGuardTest, RestoreHappensOnceAndPassesAFailedReconnectOn)
{
    DocumentOfflineGuard guard(&document);
    document.reconnectSucceeds = false;
    EXPECT_FALSE(guard.Restore());
    EXPECT_FALSE(guard.Restore());
    document.reconnectSucceeds = true;
    EXPECT_FALSE(guard.Restore());
    EXPECT_EQ(document.hooks, (Hooks{"stop scope", "destroy 100x50", "reconnect"}));

    // The failed reconnect left the document with a port but no thread, so a borrower finds
    // nothing to take.
    DocumentOfflineGuard borrower(nullptr);
    borrower.Attach(&document);
    EXPECT_EQ(document.hooks.size(), 3u) << "no thread, nothing taken";
    EXPECT_FALSE(borrower.Restore());
}

TEST_F(DocumentOfflineGuardTest, ADocumentWithoutThreadOrPortIsLeftAlone)
{
    // The three combinations in which the port, the thread or both are missing; the fixture covers
    // the fourth.
    struct Case {
        const char* name;
        bool devicePort;
        bool thread;
    } const cases[] = {
        {"device document offline", true, false},
        {"file document", false, true},
        {"file document offline", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zktest::RecordingDocumentShell otherShell;
        FakeFamilyDocument other(otherShell);
        if (c.devicePort)
            other.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM4"));
        if (c.thread) {
            ASSERT_TRUE(other.StartThread());
        }
        const std::shared_ptr<InverterComThread> before = other.SharedComThread();
        {
            // Both ways of guarding are tried on the same document. That is possible only because
            // neither takes anything.
            DocumentOfflineGuard offline(&other);
            DocumentOfflineGuard borrower(nullptr);
            borrower.Attach(&other);
            EXPECT_EQ(borrower.GetComThread(), nullptr);
            EXPECT_FALSE(offline.Restore());
            EXPECT_FALSE(borrower.Restore());
        }
        // Checked after both destructors, so they too must have left the document untouched.
        EXPECT_TRUE(other.hooks.empty());
        EXPECT_EQ(other.SharedComThread(), before);
    }
}

TEST_F(DocumentOfflineGuardTest, GuardingAnotherDocumentFirstRestoresTheFirst)
{
    zktest::RecordingDocumentShell otherShell;
    FakeFamilyDocument other(otherShell);
    other.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM4"));
    ASSERT_TRUE(other.StartThread());
    const std::shared_ptr<InverterComThread> mine = document.SharedComThread();
    const std::shared_ptr<InverterComThread> theirs = other.SharedComThread();
    {
        DocumentOfflineGuard guard(nullptr);
        guard.Attach(&document);
        // The second Attach has to return the first thread before it takes the other. Otherwise
        // the first document would stay without a thread, or get its neighbour's.
        guard.Attach(&other);
        EXPECT_EQ(document.SharedComThread(), mine);
        EXPECT_EQ(guard.GetComThread(), theirs.get());
    }
    EXPECT_EQ(document.SharedComThread(), mine);
    EXPECT_EQ(other.SharedComThread(), theirs);
}

TEST_F(DocumentOfflineGuardTest, AReleasedThreadStopsAndTheDocumentReconnectsWithANewOne)
{
    const std::shared_ptr<InverterComThread> before = document.SharedComThread();
    {
        DocumentOfflineGuard guard(nullptr);
        guard.Attach(&document);
        // The release drops the thread but not the debt to the document: the destructor finds no
        // thread to return and reconnects instead, hence "take" and "reconnect" without "return".
        guard.ReleaseComThread();
        EXPECT_EQ(guard.GetComThread(), nullptr);
        EXPECT_FALSE(before->IsRunning());
        EXPECT_EQ(before->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
    }
    EXPECT_EQ(document.hooks, (Hooks{"take", "reconnect"}));
    EXPECT_NE(document.SharedComThread(), before);
}

// The chooser's side as a test sets it: the answer, the choice, and what the
// guard read and stored.
class RecordingChooser : public zkx::PortChooser {
public:
    // Notes the string it was offered before overwriting it. The choice is written even when the
    // answer is Cancel, so the guard must go by the answer and not by the string.
    bool ChoosePort(zk::WindowHandle parent, const std::wstring& title, const std::wstring& prompt,
                    std::wstring& portString, int32_t familyFilter, bool tcpExcluded) override
    {
        shownWith.push_back(portString);
        EXPECT_EQ(parent, expectedParent);
        EXPECT_EQ(title, L"Connect to Device");
        EXPECT_EQ(prompt, L"Select com port for device:");
        EXPECT_EQ(familyFilter, 1);
        EXPECT_TRUE(tcpExcluded);
        portString = choice;
        return answerOk;
    }
    // Reading an unknown parent adds an empty entry to the map, which the count of stored entries
    // at the end of the port test would reveal.
    std::wstring ReadLastPort(zk::WindowHandle parent) override
    {
        EXPECT_NE(parent, nullptr);
        return stored[parent];
    }
    void StoreLastPort(zk::WindowHandle parent, const std::wstring& portString) override
    {
        EXPECT_NE(parent, nullptr);
        stored[parent] = portString;
    }

    zk::WindowHandle expectedParent = nullptr;
    bool answerOk = true;
    std::wstring choice = L"serial.ziv:COM7";
    std::vector<std::wstring> shownWith;
    std::map<zk::WindowHandle, std::wstring> stored;
};

// The document's port wins without a question, so shownWith stays empty in the first case.
// Otherwise the chooser is asked once, offered the last choice if there is a parent and an empty
// string if not.
TEST(DocumentOfflineGuardPortTest, ADeviceDocumentGivesItsPortElseTheUserChooses)
{
    // Any non-null address will do as a window handle here, since it is only compared and used as
    // a key.
    int window = 0;
    zk::WindowHandle parent = &window;
    struct Case {
        const char* name;
        const wchar_t* documentPort;  // null: no document
        zk::WindowHandle parent;
        bool answerOk;
        const wchar_t* expected;
        std::vector<std::wstring> shownWith;
        const wchar_t* storedAfter;   // null: nothing stored
    } const cases[] = {
        {"device document", L"serial.ziv:COM3?192.168.0.10", nullptr, true, L"serial.ziv:COM3?192.168.0.10", {},
         nullptr},
        {"file document without parent", L"", nullptr, true, L"serial.ziv:COM7", {L""}, nullptr},
        {"no document without parent", nullptr, nullptr, true, L"serial.ziv:COM7", {L""}, nullptr},
        {"file document with parent", L"", parent, true, L"serial.ziv:COM7", {L"tcp.ziv:?10.0.0.1"},
         L"serial.ziv:COM7"},
        {"cancelled with parent", L"", parent, false, L"", {L"tcp.ziv:?10.0.0.1"}, nullptr},
        {"cancelled without parent", L"", nullptr, false, L"", {L""}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zktest::RecordingDocumentShell shell;
        FakeFamilyDocument document(shell);
        // An empty port string means a document without a device port, null means no document at
        // all.
        if (c.documentPort && *c.documentPort)
            document.Connection().SetDevicePort(zkx::DevicePort(c.documentPort));
        RecordingChooser chooser;
        chooser.expectedParent = c.parent;
        chooser.answerOk = c.answerOk;
        // Stored in every case, also in those without a parent, so that an unwanted read or write
        // of the last choice shows.
        chooser.stored[parent] = L"tcp.ziv:?10.0.0.1";
        // No thread was started, so the guard takes nothing offline. It still keeps the document,
        // which is all GetPortString needs to find the port.
        DocumentOfflineGuard guard(c.documentPort ? &document : nullptr);
        EXPECT_EQ(guard.GetPortString(chooser, c.parent, L"Connect to Device", L"Select com port for device:", 1, true),
                  c.expected);
        EXPECT_EQ(chooser.shownWith, c.shownWith);
        // Only OK with a parent replaces the stored choice; after Cancel the earlier one must
        // still be there.
        EXPECT_EQ(chooser.stored[parent], c.storedAfter ? c.storedAfter : L"tcp.ziv:?10.0.0.1");
        EXPECT_EQ(chooser.stored.size(), 1u);
    }
}

} // namespace
