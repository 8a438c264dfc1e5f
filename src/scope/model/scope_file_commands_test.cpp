/*
 * Checks the oscilloscope's file commands from the menu to the written file: which menu items are
 * offered, which separator and extension an export filter stands for, when a recording may be
 * saved, what an export writes and how it reports failure, and where the data folder is
 * remembered. The export tests share a fixture that builds a small recording in memory and writes
 * into its own temporary folder. The folder test swaps the process-wide wxConfig object for one in
 * memory and removes it again at its end.
 */
#include "scope/model/scope_file_commands.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "scope/model/scope_texts.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/silent_document_shell.h"
#include "support/temp_folder.h"
#include "zk/restext/res_text.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using scope::ScopeKind;

// Turns an exported file's bytes back into plain text: skips the two-byte byte order mark, then
// keeps the low byte of each UTF-16 unit. This suits ASCII content only, since the high byte is
// dropped unseen; an odd last byte is ignored.
std::string AsciiOfUtf16Le(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    return text;
}

// The port flag alone decides whether the save item leads the list. The kind changes only the
// section the texts come from, so both kinds expect the same lines.
TEST(ScopeFileMenuItems, SaveOnlyWithADevicePortThenImageDataAndComment)
{
    struct Case {
        ScopeKind kind;
        bool port;
        std::vector<std::wstring> lines;
    };
    const std::wstring save = L"6021 Save &oscilloscope data | Save oscilloscope data.";
    const std::wstring rest[] = {L"6022 Export &image file | Export current diagram as image file",
                                 L"6023 Export &data file | Export current data", L"6024 &Add comment | Add comment"};
    const Case cases[] = {
        {ScopeKind::kDevice, true, {save, rest[0], rest[1], rest[2]}},
        {ScopeKind::kDevice, false, {rest[0], rest[1], rest[2]}},
        {ScopeKind::kInternal, true, {save, rest[0], rest[1], rest[2]}},
        {ScopeKind::kInternal, false, {rest[0], rest[1], rest[2]}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> lines;
        for (const scope::ScopeMenuItem& item : scope::FileMenuItems(c.kind, c.port))
            lines.push_back(std::to_wstring(item.id) + L" " + item.text->GetText() + L" | " + item.help->GetText());
        EXPECT_EQ(lines, c.lines) << (c.kind == ScopeKind::kDevice) << c.port;
    }
    // Each oscilloscope keeps its texts in its own section.
    EXPECT_EQ(scope::FileMenuItems(ScopeKind::kDevice, false)[0].text->GetDomain(), L"Oscilloscope");
    EXPECT_EQ(scope::FileMenuItems(ScopeKind::kInternal, false)[0].text->GetDomain(), L"InternalOscilloscope");
    EXPECT_EQ(scope::texts::device.titleScopeData.GetDomain(), L"OscilloscopeFrame");
    EXPECT_EQ(scope::texts::internal.titleScopeData.GetDomain(), L"InternalOscilloscopeFrame");
}

TEST(ScopeExportFilters, SeparatorExtensionAndStoredIndex)
{
    struct Case {
        int stored;
        int filter;
        const wchar_t* separator;
        const wchar_t* extension;
    };
    // Filters run from 0 to 2. A stored index outside that range, such as 3, -1 or 99, falls back
    // to 0, the tab-separated csv.
    const Case cases[] = {
        {0, 0, L"\t", L"csv"}, {1, 1, L",", L"csv"}, {2, 2, L",", L"txt"},
        {3, 0, L"\t", L"csv"}, {-1, 0, L"\t", L"csv"}, {99, 0, L"\t", L"csv"},
    };
    for (const Case& c : cases) {
        const int filter = scope::ExportFilterOrFirst(c.stored);
        EXPECT_EQ(filter, c.filter) << c.stored;
        EXPECT_EQ(scope::ExportSeparator(filter), c.separator) << c.stored;
        EXPECT_EQ(scope::ExportExtension(filter), c.extension) << c.stored;
    }
}

TEST(ScopeExportFilters, AnExtensionIsAppendedOnlyToANameWithout)
{
    // Only a dot inside the last path element starts an extension: the one in data.d does not
    // count, nor does the leading dot of .hidden. A lone dot at the end is completed instead of
    // doubled, a path without a file name stays as it is, and an existing txt is kept although csv
    // was asked for.
    const std::array<std::array<const wchar_t*, 2>, 8> cases{{
        {L"/data/run", L"/data/run.csv"},
        {L"/data/run.csv", L"/data/run.csv"},
        {L"/data/run.txt", L"/data/run.txt"},
        {L"/data.d/run", L"/data.d/run.csv"},
        {L"/data/.hidden", L"/data/.hidden.csv"},
        {L"/data/run.", L"/data/run.csv"},
        {L"run", L"run.csv"},
        {L"/data/", L"/data/"},
    }};
    for (const auto& [chosen, completed] : cases)
        EXPECT_EQ(scope::WithExtension(chosen, L"csv"), completed) << chosen;
}

TEST(ScopeRecording, EachOscilloscopeItsOwnAndSavedOnlyWhenPaused)
{
    zktest::SilentDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    EXPECT_EQ(scope::FindRecording(document, ScopeKind::kDevice), nullptr);
    // Fetching the data set through Scopes() is what creates it. FindRecording only looks, so it
    // gives null for an oscilloscope that nobody has fetched yet.
    zkx::ScopeData& internal = document.Scopes().GetInternalScope(2000, 4);
    EXPECT_EQ(scope::FindRecording(document, ScopeKind::kInternal), &internal);
    EXPECT_EQ(scope::FindRecording(document, ScopeKind::kDevice), nullptr) << "not made along";
    zkx::ScopeData& device = document.Scopes().GetDeviceScope(393216, 4);
    EXPECT_EQ(scope::FindRecording(document, ScopeKind::kDevice), &device);
    using S = zkx::ScopeData::ScopeState;
    // Only the paused state permits saving or exporting; even eScopeDataAvailable is refused,
    // despite its name.
    for (const S state : {S::eScopeOff, S::eScopeWaitForMotor, S::eScopeWaitForTrigger, S::eScopeRunning,
                          S::eScopePaused, S::eScopeDataAvailable}) {
        internal.SetState(state);
        EXPECT_EQ(scope::CanSaveOrExport(internal), state == S::eScopePaused) << state;
    }
}

// A recording of two channels and two samples, ready to be exported into a folder of its own. The
// channel IDs 1 and 2 differ from the invalid ID 33, so both channels appear in the export.
class ScopeExportTarget : public testing::Test {
protected:
    ScopeExportTarget()
    {
        data_.SetInvalidID(33);
        data_.SetChannelID(0, 1);
        data_.SetChannelID(1, 2);
        // Speed has a unit and Load has none, so the headings test sees both forms, "Speed [V]"
        // and plain "Load".
        data_.SetChannelInfo(0, {L"Speed", L"V", 0, L"", {}, 1.0, 0.0});
        data_.SetChannelInfo(1, {L"Load", L"", 0, L"", {}, 1.0, 0.0});
        std::array<double, 2> values{0.1, -2.5};
        // 2022-01-01 00:00 UTC, then 1 ms later.
        raw_.AddSampleAt(values, 132'854'688'000'000'000);
        // Time stamps count units of 100 ns, so 10'000 more is 1 ms.
        raw_.AddSampleAt(values, 132'854'688'000'010'000);
        data_.UpdatePlotPoints();
    }
    std::wstring PathOf(const char* name) const { return (folder_.Path() / name).wstring(); }

    zktest::TempFolder folder_{"scope-model-export"};
    // Must stay declared before data_, which is constructed on it: members are built in this order
    // and destroyed in reverse.
    zk::ScopeRawData raw_{16, 4, true};
    zkx::ScopeData data_{raw_};
};

TEST_F(ScopeExportTarget, HeadingsFollowTheFilterAndTheOscilloscope)
{
    data_.SetComment(L"");
    ASSERT_TRUE(scope::ExportRecording(PathOf("tab.csv"), data_, 0, ScopeKind::kDevice).Ok());
    ASSERT_TRUE(scope::ExportRecording(PathOf("comma.txt"), data_, 2, ScopeKind::kInternal).Ok());
    // The expected date is formatted from the data set at run time, so the test does not depend on
    // one locale's date form.
    const std::string start = data_.GetStartTime().Format("%x %X").ToStdString();
    const std::string tab = AsciiOfUtf16Le(zktest::ReadBytes(folder_.Path() / "tab.csv"));
    const std::string comma = AsciiOfUtf16Le(zktest::ReadBytes(folder_.Path() / "comma.txt"));
    // An empty comment is still a field of line 1.
    EXPECT_EQ(tab.substr(0, tab.find("\n") + 1), start + "\t\r\n");
    // The time column counts from the first sample, hence 0.000000 in the first row.
    EXPECT_NE(tab.find("\r\nTimestamp\tSpeed [V]\tLoad\r\n0.000000\t"), std::string::npos) << tab;
    EXPECT_NE(comma.find("\r\nTimestamp,Speed [V],Load\r\n0.000000,"), std::string::npos) << comma;
}

TEST_F(ScopeExportTarget, AFailedExportNamesItsCauseAndKeepsTheOldFile)
{
    // Nothing is created in a folder that is not there.
    const std::wstring missing = PathOf("missing") + L"/data.csv";
    const zkx::ScopeExportResult folder = scope::ExportRecording(missing, data_, 1, ScopeKind::kDevice);
    ASSERT_FALSE(folder.Ok());
    // The system error is printed as eight hex digits: 2 is ENOENT, and the 0000000D further down
    // is 13, EACCES.
    EXPECT_EQ(scope::ExportErrorText(missing, folder),
              L"E10202 Unable to create file '" + missing +
                  L"'!\nSystem error #00000002H - 'No such file or directory'.");

    const std::filesystem::path old = folder_.Path() / "old.csv";
    zktest::WriteBytes(old, "old export\n");
    namespace fs = std::filesystem;
    // Creating a file needs write permission on its folder, so taking that away makes the export
    // fail while old.csv still holds its old content.
    fs::permissions(folder_.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root passes permission checks, so the export runs in a child without privileges. Its outcome
    // comes back as a code: 0 for the expected failure and message, 1 for anything else.
    const int code = zktest::RunUnprivileged([&] {
        const zkx::ScopeExportResult result = scope::ExportRecording(old.wstring(), data_, 1, ScopeKind::kDevice);
        const std::wstring message = scope::ExportErrorText(old.wstring(), result);
        return !result.Ok() && message.starts_with(L"E10202 Unable to create file '" + old.wstring() + L"'!\n")
                   ? 0
                   : 1;
    });
    // Given back before the assertions, so a failing one cannot leave the folder unwritable; the
    // files created below need it too.
    fs::permissions(folder_.Path(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_NE(code, zktest::kCouldNotDropPrivileges);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(zktest::ReadBytes(old), "old export\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "no temporary file left";

    // A read-only file is not replaced, whoever asks.
    const std::filesystem::path locked = folder_.Path() / "locked.csv";
    zktest::WriteBytes(locked, "locked export\n");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    const zkx::ScopeExportResult refused = scope::ExportRecording(locked.wstring(), data_, 0, ScopeKind::kInternal);
    EXPECT_EQ(scope::ExportErrorText(locked.wstring(), refused),
              L"E10205 Unable to write to file '" + locked.wstring() + L"'!\nNo permission to write '" +
                  locked.wstring() + L"'.\nSystem error #0000000DH - 'Permission denied'.");
    EXPECT_EQ(zktest::ReadBytes(locked), "locked export\n");
    // The two entries are old.csv and locked.csv.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 2) << "no temporary file left";

    // A FIFO as the target is refused, never opened, and says what it is.
    const std::filesystem::path fifo = folder_.Path() / "fifo.csv";
    // Opening a FIFO for writing normally blocks until a reader comes, so an export that opened it
    // could hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const zkx::ScopeExportResult toFifo = scope::ExportRecording(fifo.wstring(), data_, 0, ScopeKind::kInternal);
    EXPECT_TRUE(scope::ExportErrorText(fifo.wstring(), toFifo)
                    .starts_with(L"E10205 Unable to write to file '" + fifo.wstring() + L"'!\n'" + fifo.wstring() +
                                 L"' is no regular file (a FIFO, device or socket) and is not replaced.\n"))
        << scope::ExportErrorText(fifo.wstring(), toFifo);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // With 0 as the second field there is no system error to report, and the text ends after its
    // first line.
    const zkx::ScopeExportResult write{zkx::ScopeExportCode::kCannotWrite, 0};
    EXPECT_EQ(scope::ExportErrorText(L"/x.csv", write), L"E10205 Unable to write to file '/x.csv'!");
}

TEST(ScopeDataFolder, KeptAtItsAbsoluteKeyWithoutMovingTheStore)
{
    // A wxFileConfig read from a stream lives in memory, so the test leaves the user's settings
    // alone. Set returns the former object, which the caller then owns, hence the delete.
    wxStringInputStream empty("");
    delete wxConfigBase::Set(new wxFileConfig(empty));
    EXPECT_EQ(scope::ReadScopeDataFolder(), L"");
    // Moves the current path away from the root, where a relative key would land below MainFrame.
    // The checks that follow show that reading and writing both use the absolute key and leave
    // this path as it was.
    wxConfigBase::Get()->SetPath("/LastRun/Wnd/MainFrame");
    EXPECT_TRUE(scope::WriteScopeDataFolder(L"/home/user/scopes"));
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/LastRun/Wnd/MainFrame");
    EXPECT_EQ(scope::ReadScopeDataFolder(), L"/home/user/scopes");
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/LastRun/Wnd/MainFrame");
    EXPECT_EQ(wxConfigBase::Get()->Read("/Paths/PathScopeData", ""), "/home/user/scopes");
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/LastRun/Wnd/MainFrame/Paths/PathScopeData"));
    // Takes the test's store out and frees it, so later tests do not find its entries.
    delete wxConfigBase::Set(nullptr);
}

} // namespace
