/*
 * Tests the window maker table: what an unset key answers, how Set replaces or refuses a maker,
 * and how installations nest. The fixture installs recording services, so the internal errors the
 * table reports can be read back as message boxes and counted by their code. The helpers walk the
 * keys by number, which needs the enumerators to run from 0 without gaps.
 */
#include "shell/window_makers.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

WindowKey KeyAt(std::size_t index)
{
    return static_cast<WindowKey>(index);
}

std::vector<WindowKey> AllKeys()
{
    std::vector<WindowKey> keys;
    for (std::size_t i = 0; i < kWindowKeyCount; ++i)
        keys.push_back(KeyAt(i));
    return keys;
}

// Makes the key's window through the table of its kind; true when anything
// was made (a dialog: answered other than Cancel).
bool MakeAny(WindowMakers& makers, WindowKey key)
{
    const WindowRequest request;
    switch (KindOf(key)) {
    case WindowKind::kToolFrame: return makers.MakeFrame(key, request) != nullptr;
    case WindowKind::kPane: return makers.MakePane(key, request) != nullptr;
    case WindowKind::kTaskBarPanel: return makers.MakeTaskBarPanel(key, request) != nullptr;
    case WindowKind::kMenu: return makers.MakeMenu(key, request) != nullptr;
    case WindowKind::kDialog: return makers.RunDialog(key, request) != wxID_CANCEL;
    }
    // Reached only by a kind the switch lacks; true then fails the test that expects nothing to be
    // made.
    return true;
}

class WindowMakersTest : public testing::Test {
protected:
    std::vector<std::wstring> Reports(const wchar_t* code) const
    {
        std::vector<std::wstring> found;
        for (const auto& box : services.messageBoxes)
            if (box.message.starts_with(code))
                found.push_back(box.message);
        return found;
    }

    // Declared before the installation, which refers to it, and so destroyed after it.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
};

TEST_F(WindowMakersTest, AnEmptyTableMakesNothingAndReportsEachKeyOnce)
{
    // The second round makes the same calls again and must add no report, so the count below stays
    // at one per key.
    WindowMakers empty;
    for (int round = 0; round < 2; ++round)
        for (WindowKey key : AllKeys()) {
            EXPECT_FALSE(empty.Has(key)) << static_cast<int>(key);
            EXPECT_FALSE(MakeAny(empty, key)) << static_cast<int>(key);
        }
    const std::vector<std::wstring> reports = Reports(L"E99998");
    ASSERT_EQ(reports.size(), kWindowKeyCount);
    for (WindowKey key : AllKeys()) {
        // The trailing space keeps value=1 from also matching value=10.
        const std::wstring value = L"value=" + std::to_wstring(static_cast<int>(key)) + L" ";
        EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                                [&](const std::wstring& report) { return report.find(value) != std::wstring::npos; }),
                  1)
            << static_cast<int>(key);
    }
}

// The makers that return int are dialog makers by their result type alone. The request's group 7
// comes back as "second 7", which shows that the second maker got the request and the first was
// never called.
TEST_F(WindowMakersTest, SetReplacesTheKeysMakerAndAMakerOfAnotherKindIsRefused)
{
    WindowMakers makers;
    std::vector<std::string> calls;
    makers.Set(WindowKey::ParameterDialog, [&](const WindowRequest& request) {
        calls.push_back("first " + std::to_string(request.group));
        return 1;
    });
    makers.Set(WindowKey::ParameterDialog, [&](const WindowRequest& request) {
        calls.push_back("second " + std::to_string(request.group));
        return 2;
    });
    WindowRequest request;
    request.group = 7;
    EXPECT_EQ(makers.RunDialog(WindowKey::ParameterDialog, request), 2);
    EXPECT_EQ(calls, std::vector<std::string>{"second 7"});

    // A dialog maker for a pane's key, a pane maker for a dialog's key.
    makers.Set(WindowKey::ControlMainPanel, [](const WindowRequest&) { return 1; });
    // The explicit return type matters: a bare nullptr would give std::nullptr_t, which converts
    // to the menu handler's unique_ptr and would make this a menu maker.
    makers.Set(WindowKey::SchematicDialog, [](const WindowRequest&) -> MainPanel* { return nullptr; });
    EXPECT_FALSE(makers.Has(WindowKey::ControlMainPanel));
    EXPECT_FALSE(makers.Has(WindowKey::SchematicDialog));
    EXPECT_EQ(Reports(L"E99999").size(), 2u);
    // The refused maker was not stored in the dialog table either, so the answer is Cancel and not
    // its 1.
    EXPECT_EQ(makers.RunDialog(WindowKey::ControlMainPanel, request), wxID_CANCEL);
}

TEST_F(WindowMakersTest, WithoutAnInstallationNoWindowIsMade)
{
    // Every window comes from a library above the documents, installed by the program.
    WindowMakers& standing = CurrentWindowMakers();
    for (WindowKey key : AllKeys())
        EXPECT_FALSE(standing.Has(key)) << static_cast<int>(key);

    WindowMakers outer;
    {
        WindowMakersInstallation installOuter{outer};
        EXPECT_EQ(&CurrentWindowMakers(), &outer);
        {
            // Declared before its installation, so the table is still alive when the outer one is
            // put back.
            WindowMakers inner;
            WindowMakersInstallation installInner{inner};
            EXPECT_EQ(&CurrentWindowMakers(), &inner);
        }
        EXPECT_EQ(&CurrentWindowMakers(), &outer);
    }
    EXPECT_EQ(&CurrentWindowMakers(), &standing);
}

} // namespace
