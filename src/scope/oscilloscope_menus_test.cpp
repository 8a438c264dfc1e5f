/*
 * Drives both scope file menus through a real wxFrame: menu and update events go to the frame, and
 * the menu object bound to it answers them for the document it was given. A test usually opens a
 * document with its menu, fills the recording, chooses an item by its id and then compares files,
 * settings and the questions asked. Dialogs are answered from fields of a test double while it is
 * installed, settings live in a temporary folder, and messages land in recording services. Exports
 * and saved files are also checked by separate programs.
 */
#include "scope/oscilloscope_menus.h"

#include "shell/dravik_file_documents.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/description_sources.h"
#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/container/encoded_file_header.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using scope::ScopeKind;

// Below the smaller capacity that MakeRecording asks for, 2000, so no sample is overwritten and an
// export has one row for each.
constexpr int kSamples = 300;
constexpr std::int64_t kStart = 132'854'688'000'000'000;

// Two used channels of four: one with a unit, one without. Times and
// values with more than six decimals, so an export not written as "%f"
// shows.
void Record(zkx::ScopeData& data)
{
    // The ID that marks a channel as unused. Channels 0 and 1 get 100 and 101 below, channels 2
    // and 3 get 33 and so stay out of the export.
    data.SetInvalidID(33);
    for (std::uint32_t c = 0; c < 4; ++c)
        data.SetChannelID(c, c < 2 ? static_cast<std::int32_t>(100 + c) : 33);
    // The unit decides the column heading: this channel becomes "Voltage [V]", while the next one,
    // with an empty unit, becomes plain "Count" without brackets.
    data.SetChannelInfo(0, {L"Voltage", L"V", 2, L"", {}, 1.0, 0.0});
    data.SetChannelInfo(1, {L"Count", L"", 0, L"", {}, 1.0, 0.0});
    data.GetRawData().AccessSampleRing([](zk::SampleRingBuffer& ring) {
        for (int n = 0; n < kSamples; ++n) {
            // The first channel starts at 0.333... and is rounded by "%f". The second runs from
            // about -9.1e-14 to -2.7e-10, which "%f" shows as zero, so only a saved file can prove
            // that it is kept exactly.
            const double values[] = {(n + 1) / 3.0, -std::ldexp(n + 0.1, -40)};
            // The n % 7 term makes the steps uneven but still rising: 12346 as a rule, and 12339
            // from n = 6 (74076) to n = 7 (86415). Times worked out from a fixed interval would
            // not match.
            ring.AddAt(values, kStart + n * 12'345 + n % 7);
        }
        return 0;
    });
    // Save and export are enabled only in the paused state, so a recording left in another one
    // would not stand for what a user can export.
    data.SetState(zkx::ScopeData::eScopePaused);
    data.UpdatePlotPoints();
}

// The recording at the capacities every oscilloscope window asks with.
zkx::ScopeData& MakeRecording(InverterDocument& document, ScopeKind kind)
{
    // The Get functions make the recording if the document has none yet. Where its absence
    // matters, the tests use the Find functions instead, which return null.
    return kind == ScopeKind::kDevice ? document.Core().Scopes().GetDeviceScope(393216, 4)
                                      : document.Core().Scopes().GetInternalScope(2000, 4);
}

std::unique_ptr<InverterDocument> MakeDocument(bool withPort)
{
    auto document = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<dravik::DravikDocumentCore>(shell, nullptr); });
    // The port decides whether CreateMenu offers the save item, 6021; a document without one gets
    // only the other three.
    if (withPort)
        document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    return document;
}

// The lines of an export made of ASCII text, without their line ends.
std::vector<std::string> ExportLines(const fs::path& path)
{
    const std::string bytes = zktest::ReadBytes(path);
    // The export is UTF-16, low byte first, behind a byte order mark. The text therefore starts at
    // byte 2, and the second byte of each ASCII character is zero.
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
    std::vector<std::string> lines(1);
    // Testing i + 1 keeps the high byte in range, and skips the loop for a file no longer than the
    // mark.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        EXPECT_EQ(bytes[i + 1], 0) << "not ASCII at " << i;
        if (bytes[i] == '\n')
            lines.emplace_back();
        else if (bytes[i] != '\r')
            lines.back().push_back(bytes[i]);
    }
    // A closing line end opens one more, empty line, which is dropped: "a\nb\n" gives two lines,
    // and a file without text gives none.
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

std::vector<std::string> Fields(const std::string& line, char separator)
{
    // Starting with one field keeps empty ones: "a,,b" gives three and "a," gives two, the last
    // empty. Quotes have no meaning here, so a line whose fields contain the separator cannot be
    // split this way.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

std::string Quoted(const fs::path& path)
{
    // Single quotes keep the shell from splitting a path at spaces or expanding it. The path must
    // not contain a single quote itself.
    return "'" + path.string() + "'";
}

// What an export must hold, for the reading script: line 1 and the headings
// as they are, then the time and values of every row to 17 digits.
void WriteExpectedExport(const fs::path& path, const zkx::ScopeData& data, const std::string& comment)
{
    // Tabs separate the fields here whatever the export uses; the script is told the separator of
    // the export on its command line.
    std::string text = data.GetStartTime().Format("%x %X").ToStdString() + "\t" + comment +
                       "\nTimestamp\tVoltage [V]\tCount\n";
    char row[128];
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // Rows count from zero, but the recording is addressed by its own index, which starts at
        // GetFirstSampleIndex.
        const std::uint32_t index = data.GetFirstSampleIndex() + i;
        // Seventeen significant digits bring back the same double when read. Such a number takes
        // at most 24 characters, so three with separators and the terminator need 76 of the 128
        // bytes.
        std::snprintf(row, sizeof row, "%.17g\t%.17g\t%.17g\n", data.GetSampleTime(index),
                      data.GetSampleValue(0, index), data.GetSampleValue(1, index));
        text += row;
    }
    zktest::WriteBytes(path, text);
}

// Answers the questions as the test sets them and notes what was asked.
class ScopeDialogAnswers : public FrameDialogs {
public:
    // The answer to both file questions; left empty, it stands for a cancelled dialog.
    wxString path;
    int filter = 0;
    // The text to type into the comment dialog; left empty, RunModal cancels instead.
    wxString comment;
    // The answer to the question about replacing a file; by default it is declined.
    bool replace = false;
    std::vector<FileChoice> asked;
    std::vector<int> offeredFilters;
    std::vector<wxString> questions;

    wxString ChooseFile(wxWindow*, const FileChoice& choice) override
    {
        asked.push_back(choice);
        return path;
    }
    wxString ChooseFileAndFilter(wxWindow*, const FileChoice& choice, int& filterIndex) override
    {
        asked.push_back(choice);
        // The index carries the offered filter in and the chosen one out, so it must be noted
        // before the next line overwrites it.
        offeredFilters.push_back(filterIndex);
        filterIndex = filter;
        return path;
    }
    int RunModal(wxDialog& dialog) override
    {
        // Any dialog other than a text entry is cancelled too, and a cancelled dialog leaves no
        // entry in questions.
        auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
        if (!entry || comment.empty())
            return wxID_CANCEL;
        wxString message;
        // The message is put together from the static texts among the dialog's direct children,
        // joined without line ends.
        for (const wxWindow* child : entry->GetChildren())
            if (const auto* text = dynamic_cast<const wxStaticText*>(child))
                message += text->GetLabel();
        // Message, title and proposed text in one string, such as "Enter comment|Add
        // Comment|before". It is built before SetValue, which replaces the proposed text.
        questions.push_back(message + "|" + entry->GetTitle() + "|" + entry->GetValue());
        entry->SetValue(comment);
        return wxID_OK;
    }
    bool ConfirmIrreversible(wxWindow*, const wxString& warning, const wxString&) override
    {
        questions.push_back(warning);
        return replace;
    }
};

// Owns what a menu needs around it: services, a settings file, a frame to bind to and a document.
// Tests call Open first, since Choose and Enabled reach a menu only once one is bound to the
// frame.
class ScopeMenuTest : public testing::Test {
protected:
    ScopeMenuTest()
    {
        settingsPath_ = folder_.Path() / "settings.ini";
        // Set returns the configuration that was active, which the caller has to delete. With a
        // local file in the temporary folder, the tests neither read nor change the user's own
        // settings.
        delete wxConfigBase::Set(new wxFileConfig("scope", "", settingsPath_.string(), "", wxCONFIG_USE_LOCAL_FILE));
        frame_ = new wxFrame(nullptr, wxID_ANY, "scope", wxDefaultPosition, wxSize(400, 300));
        frame_->Show();
    }
    ~ScopeMenuTest() override
    {
        // The menu is bound to the frame and unbinds itself when it goes, so it has to go while
        // the frame still exists.
        menu_.reset();
        frame_->Destroy();
        // Destroy only marks a top-level window for deletion; the event loop has to run before the
        // frame is really gone.
        zktest::Pump(50ms);
        // Deleting a wxFileConfig writes out its pending changes. The temporary folder is still
        // there, as members are destroyed only after this body.
        delete wxConfigBase::Set(nullptr);
    }

    // A document with a port and the menu of the kind over it.
    zkx::ScopeData& Open(ScopeKind kind, bool withPort = true)
    {
        // The old menu still points to the old document and is bound to the frame, so it goes
        // before the document is replaced and before a second menu is bound.
        menu_.reset();
        document_ = MakeDocument(withPort);
        if (kind == ScopeKind::kDevice)
            menu_ = std::make_unique<OscilloscopeMenu>(frame_, document_.get());
        else
            menu_ = std::make_unique<InternalOscilloscopeMenu>(frame_, document_.get());
        // The recording exists from here on but has no samples; tests that need some pass it to
        // Record.
        return MakeRecording(*document_, kind);
    }
    void Choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // The handler runs inside this call, so its effects can be checked right after it. The
        // event goes out whether or not the item is enabled.
        frame_->ProcessWindowEvent(event);
    }
    // -1: the event was left alone.
    int Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        frame_->ProcessWindowEvent(update);
        // GetSetEnabled tells whether a handler called Enable at all, which keeps "disabled" (0)
        // apart from "nobody answered" (-1).
        return update.GetSetEnabled() ? update.GetEnabled() : -1;
    }
    wxString WindowString(const char* key)
    {
        wxString value;
        zkx::ReadWindowString(frame_, key, value);
        return value;
    }
    int WindowInt(const char* key)
    {
        // Stays -1 when nothing is stored under the key, which tests use to show that a setting
        // was never written.
        int value = -1;
        zkx::ReadWindowInt(frame_, key, value);
        return value;
    }
    // Every row as the recording holds it: the time to the tenth of a
    // microsecond, every value exact.
    void ExpectRows(const std::vector<std::string>& lines, const zkx::ScopeData& data, char separator)
    {
        // Two heading lines come before the samples, so 302 lines. A fatal failure here leaves
        // only this function, and the calling test goes on.
        ASSERT_EQ(lines.size(), 2u + kSamples);
        for (std::uint32_t i = 0; i < kSamples; ++i) {
            const std::vector<std::string> fields = Fields(lines[2 + i], separator);
            ASSERT_EQ(fields.size(), 3u) << lines[2 + i];
            const std::uint32_t index = data.GetFirstSampleIndex() + i;
            // "%f": six decimals, rounded.
            const double exact[] = {data.GetSampleTime(index), data.GetSampleValue(0, index),
                                    data.GetSampleValue(1, index)};
            for (std::size_t f = 0; f < 3; ++f) {
                // Counted from the point to the end: "0.333333" has 8 characters with the point at
                // 1, which gives 7, the point and six decimals.
                EXPECT_EQ(fields[f].size() - fields[f].find('.'), 7u) << fields[f];
                // Rounding to six decimals is off by at most half a unit of the last one, 0.5e-6;
                // the 1e-12 allows for floating-point error in the comparison.
                EXPECT_NEAR(std::strtod(fields[f].c_str(), nullptr), exact[f], 0.5e-6 + 1e-12) << fields[f];
            }
        }
    }

    // Declared first and so destroyed last: installation_ refers to it, and the document and menu
    // go while the services are still installed.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::TempFolder folder_{"scope-menu"};
    fs::path settingsPath_;
    ScopeDialogAnswers answers_;
    // Not held by a smart pointer, because wxWidgets deletes the frame itself after Destroy.
    wxFrame* frame_;
    // Declared before menu_, which keeps a pointer to it and is therefore destroyed first.
    std::unique_ptr<InverterDocument> document_;
    std::unique_ptr<ScopeFileMenu> menu_;
};

TEST_F(ScopeMenuTest, MenusHoldSaveOnlyForADocumentWithADevicePort)
{
    using Create = std::function<wxMenu*(InverterDocument*, wxMenu*)>;
    const Create creators[] = {
        [](InverterDocument* d, wxMenu* m) { return OscilloscopeMenu::CreateMenu(d, m); },
        [](InverterDocument* d, wxMenu* m) { return InternalOscilloscopeMenu::CreateMenu(d, m); },
    };
    const auto port = MakeDocument(true);
    const auto file = MakeDocument(false);
    for (const Create& create : creators) {
        struct Case {
            InverterDocument* document;
            std::vector<int> ids;
        };
        // A null document is allowed and gets the same items as one without a port.
        for (const Case& c : {Case{port.get(), {6021, 6022, 6023, 6024}}, Case{file.get(), {6022, 6023, 6024}},
                              Case{nullptr, {6022, 6023, 6024}}}) {
            // Without a menu to fill, CreateMenu makes a new one that belongs to the caller.
            std::unique_ptr<wxMenu> menu(create(c.document, nullptr));
            std::vector<int> ids;
            for (const wxMenuItem* item : menu->GetMenuItems())
                ids.push_back(item->GetId());
            EXPECT_EQ(ids, c.ids);
        }
        // A given menu is filled after what it holds.
        wxMenu given;
        given.Append(5032, "Copy");
        // The given menu itself comes back, holding its own item and the four appended ones, 1 + 4
        // = 5.
        EXPECT_EQ(create(port.get(), &given), &given);
        EXPECT_EQ(given.GetMenuItemCount(), 5u);
        EXPECT_EQ(given.FindItem(6023)->GetItemLabel(), "Export &data file");
        EXPECT_EQ(given.FindItem(6021)->GetHelp(), "Save oscilloscope data.");
    }
    EXPECT_EQ(wxString(wxCLASSINFO(InternalOscilloscopeMenu)->GetBaseClassName1()), "wxEvtHandler");
}

TEST_F(ScopeMenuTest, SaveAndExportWaitForAPausedRecording)
{
    for (const ScopeKind kind : {ScopeKind::kDevice, ScopeKind::kInternal}) {
        zkx::ScopeData& data = Open(kind);
        using S = zkx::ScopeData::ScopeState;
        for (const S state : {S::eScopeWaitForMotor, S::eScopeWaitForTrigger, S::eScopeRunning, S::eScopePaused,
                              S::eScopeDataAvailable}) {
            data.SetState(state);
            // Only a paused recording can be saved or exported; the other four states must give 0,
            // an explicit "disabled", and not -1.
            const int expected = state == S::eScopePaused ? 1 : 0;
            EXPECT_EQ(Enabled(6021), expected) << state;
            EXPECT_EQ(Enabled(6023), expected) << state;
        }
        // A document without this recording: disabled, and none is made.
        const auto other = MakeDocument(true);
        menu_->SetDocument(other.get());
        EXPECT_EQ(Enabled(6021), 0);
        EXPECT_EQ(Enabled(6023), 0);
        // Update events arrive again and again, so answering them must look the recording up and
        // never create it.
        EXPECT_EQ(scope::FindRecording(other->Core(), kind), nullptr);
        menu_->SetDocument(nullptr);
        // With no document the menu does not answer, which is different from disabling the item.
        EXPECT_EQ(Enabled(6021), -1);
        // Gone, the menu leaves nothing bound behind.
        menu_.reset();
        EXPECT_EQ(Enabled(6023), -1);
    }
}

TEST_F(ScopeMenuTest, EachFilterExportsTheRecordingExactlyUnderItsExtension)
{
    struct Case {
        int filter;
        const char* file;
        char separator;
    };
    // The first two filters share the extension and differ only in the separator, so the stored
    // filter has to be the index. The second case also covers the internal recording.
    for (const Case& c : {Case{0, "data.csv", '\t'}, Case{1, "data.csv", ','}, Case{2, "data.txt", ','}}) {
        zkx::ScopeData& data = Open(c.filter == 1 ? ScopeKind::kInternal : ScopeKind::kDevice);
        Record(data);
        const fs::path sub = folder_.Path() / ("f" + std::to_string(c.filter));
        fs::create_directory(sub);
        // The name has no extension; the menu has to add the one of the chosen filter, and nothing
        // may appear under the bare name.
        answers_.path = (sub / "data").string();
        answers_.filter = c.filter;
        const FrameDialogsInstallation installed(answers_);
        Choose(6023);
        ASSERT_TRUE(fs::exists(sub / c.file)) << c.file;
        EXPECT_FALSE(fs::exists(sub / "data"));
        EXPECT_EQ(answers_.asked.back().title, "Select data file");
        EXPECT_EQ(answers_.asked.back().wildcard, "Excel CSV (Tab separated) files (*.csv)|*.csv|"
                                                  "CSV text files (*.csv)|*.csv|Text files (*.txt)|*.txt");
        const std::vector<std::string> lines = ExportLines(sub / c.file);
        ASSERT_GE(lines.size(), 2u);
        const std::string start = data.GetStartTime().Format("%x %X").ToStdString();
        // A recording without a comment still gets the separator after its start time, hence the
        // empty second field.
        EXPECT_EQ(Fields(lines[0], c.separator), (std::vector<std::string>{start, ""}));
        EXPECT_EQ(Fields(lines[1], c.separator), (std::vector<std::string>{"Timestamp", "Voltage [V]", "Count"}));
        ExpectRows(lines, data, c.separator);
        const fs::path expected = sub / "expected.txt";
        WriteExpectedExport(expected, data, "");
        EXPECT_EQ(zktest::CommandOutput("python3 " + Quoted(SCOPE_FILE_CHECK) + " export " + Quoted(sub / c.file) +
                         (c.separator == '\t' ? " tab " : " comma ") + Quoted(expected)),
                  "ok\n");
        EXPECT_EQ(WindowString("PathDataFiles"), sub.string());
        EXPECT_EQ(WindowInt("LogFilter"), c.filter);
    }
    // The last filter is offered again; one the dialog cannot have counts as the first.
    EXPECT_EQ(answers_.offeredFilters, (std::vector<int>{0, 0, 1}));
    zkx::WriteWindowInt(frame_, "LogFilter", 7);
    answers_.path.clear();
    const FrameDialogsInstallation installed(answers_);
    Choose(6023);
    EXPECT_EQ(answers_.offeredFilters.back(), 0);
    EXPECT_EQ(WindowInt("LogFilter"), 7) << "a cancelled dialog changes no setting";
}

TEST_F(ScopeMenuTest, ACompletedNameReplacesAFileOnlyWhenAllowed)
{
    Record(Open(ScopeKind::kDevice));
    const fs::path old = folder_.Path() / "data.csv";
    zktest::WriteBytes(old, "old\n");
    // A file dialog can only ask about the name it was given, "data". As the extension is added
    // afterwards, the menu has to ask about data.csv itself.
    answers_.path = (folder_.Path() / "data").string();
    answers_.filter = 1;
    const FrameDialogsInstallation installed(answers_);
    Choose(6023);
    ASSERT_EQ(answers_.questions.size(), 1u);
    EXPECT_NE(answers_.questions[0].Find(old.string()), wxNOT_FOUND);
    EXPECT_EQ(zktest::ReadBytes(old), "old\n");
    EXPECT_EQ(WindowInt("LogFilter"), -1) << "declined like a cancel";
    answers_.replace = true;
    Choose(6023);
    EXPECT_NE(zktest::ReadBytes(old), "old\n");
    EXPECT_EQ(WindowInt("LogFilter"), 1);
}

TEST_F(ScopeMenuTest, NoSamplesNoDialog)
{
    Open(ScopeKind::kInternal);
    const FrameDialogsInstallation installed(answers_);
    Choose(6023);
    EXPECT_TRUE(answers_.asked.empty());
    // Called directly, without any dialog, the export refuses an empty recording as well and
    // creates no file.
    EXPECT_FALSE(menu_->ExportDataTo((folder_.Path() / "x.csv").string(), 0));
    EXPECT_FALSE(fs::exists(folder_.Path() / "x.csv"));
}

TEST_F(ScopeMenuTest, TheSavedFileHoldsTheRecordingsOfItsMenu)
{
    // The oscilloscope document reads the drive's description tables too.
    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zkx::SetDescriptionSources({fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(),
                                L"en_US"});
    struct Case {
        ScopeKind kind;
        bool device;
        bool internal;
    };
    // The device case fills both recordings and expects both in the file. In the internal case the
    // document has only the internal one, so no device scope may turn up on reading.
    for (const Case& c : {Case{ScopeKind::kDevice, true, true}, Case{ScopeKind::kInternal, false, true}}) {
        zkx::ScopeData& data = Open(c.kind);
        Record(data);
        if (c.kind == ScopeKind::kDevice)
            Record(MakeRecording(*document_, ScopeKind::kInternal));
        const fs::path sub = folder_.Path() / (c.device ? "both" : "internal");
        fs::create_directory(sub);
        answers_.path = (sub / "rec").string();
        // Some other current path, so that a save which moved it to store its folder without
        // moving it back would be noticed below.
        wxConfigBase::Get()->SetPath("/LastRun/Wnd/elsewhere");
        {
            const FrameDialogsInstallation installed(answers_);
            Choose(6021);
        }
        EXPECT_EQ(answers_.asked.back().title, "Select scope data file");
        EXPECT_EQ(answers_.asked.back().wildcard, "oscilloscope files (*.invscope)|*.invscope");
        EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/LastRun/Wnd/elsewhere");
        EXPECT_EQ(wxConfigBase::Get()->Read("/Paths/PathScopeData", ""), sub.string());
        const fs::path saved = sub / "rec.invscope";
        ASSERT_TRUE(fs::exists(saved));

        // Read back as the oscilloscope document reads it, and saved again alike.
        zkx::EncodedFileHeader header;
        auto reread = MakeDocument(false);
        // Detecting the kind fills the header that ReadScopeFile then needs, so the order matters.
        ASSERT_TRUE(dravik::DetectFileKind(saved.string(), header));
        ASSERT_TRUE(reread->Core().Files().ReadScopeFile(saved.wstring(), header));
        EXPECT_EQ(reread->Core().Scopes().FindDeviceScope() != nullptr, c.device);
        // Fatal, because the pointer is dereferenced next; both cases expect the internal
        // recording.
        ASSERT_EQ(reread->Core().Scopes().FindInternalScope() != nullptr, c.internal);
        const zkx::ScopeData& back = *reread->Core().Scopes().FindInternalScope();
        const zkx::ScopeData& recorded = *document_->Core().Scopes().FindInternalScope();
        ASSERT_EQ(back.GetSampleCount(), static_cast<std::uint32_t>(kSamples));
        // The tiny values of channel 1 must come back bit for bit. Each side counts from its own
        // first index, as the two recordings need not start at the same one.
        for (std::uint32_t i = 0; i < kSamples; ++i)
            EXPECT_EQ(back.GetSampleValue(1, back.GetFirstSampleIndex() + i),
                      recorded.GetSampleValue(1, recorded.GetFirstSampleIndex() + i));
        EXPECT_EQ(zktest::CommandOutput(std::string(ZKPROBE) + " dravik-file-read " + Quoted(saved) +
                                        " | grep -o 'scope=.*'"),
                  std::string(c.device ? "scope=1" : "scope=0") + " internal=1\n");
        // The oscilloscope document saves what it opened alike.
        const std::unique_ptr<wxObject> opened(wxCreateDynamicObject("DravikOscilloscopeDocument"));
        auto* scopeDocument = dynamic_cast<DravikOscilloscopeDocument*>(opened.get());
        ASSERT_NE(scopeDocument, nullptr);
        ASSERT_TRUE(scopeDocument->OnOpenDocument(saved.string()));
        const fs::path resaved = sub / "again.invscope";
        ASSERT_TRUE(scopeDocument->OnSaveDocument(resaved.string()));
        EXPECT_EQ(zktest::CommandOutput("python3 " + Quoted(SCOPE_FILE_CHECK) + " resaved " + Quoted(UNSCRAMBLE) + " " +
                         Quoted(saved) + " " + Quoted(resaved)),
                  "ok\n");

        // The first folder is offered on the next save.
        answers_.path.clear();
        {
            const FrameDialogsInstallation installed(answers_);
            Choose(6021);
        }
        EXPECT_EQ(answers_.asked.back().folder, sub.string());
    }
    // Covers the whole test: any message box shown while saving or reading back counts as a
    // failure.
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << box.message;
    zkx::SetDescriptionSources(previousSources);
}

TEST_F(ScopeMenuTest, TheEnteredCommentIsCountedAndHeadsTheNextExport)
{
    zkx::ScopeData& data = Open(ScopeKind::kDevice);
    Record(data);
    data.SetComment(L"before");
    // Taken after the first comment is set, so the different value expected below can only come
    // from the comment entered in the dialog.
    const std::int32_t seen = data.UpdatePlotPoints();
    answers_.comment = "bench run, 50 Hz";
    {
        const FrameDialogsInstallation installed(answers_);
        Choose(6024);
    }
    ASSERT_EQ(answers_.questions.size(), 1u);
    EXPECT_EQ(answers_.questions[0], "Enter comment|Add Comment|before");
    EXPECT_EQ(data.GetComment(), L"bench run, 50 Hz");
    EXPECT_NE(data.UpdatePlotPoints(), seen);
    const fs::path path = folder_.Path() / "commented.csv";
    ASSERT_TRUE(menu_->ExportDataTo(path.string(), 1));
    const std::vector<std::string> lines = ExportLines(path);
    ASSERT_FALSE(lines.empty());
    // The comment contains the separator of this filter, so it must stand in quotes. That is why
    // the line is searched and not split with Fields.
    EXPECT_NE(lines[0].find(",\"bench run, 50 Hz\""), std::string::npos) << lines[0];

    // A cancelled dialog keeps the comment; a quiet run never shows one.
    answers_.comment.clear();
    {
        const FrameDialogsInstallation installed(answers_);
        Choose(6024);
    }
    services_.quiet = true;
    // The answers are no longer installed here, so only the quiet setting keeps the dialog from
    // appearing.
    Choose(6024);
    EXPECT_EQ(data.GetComment(), L"bench run, 50 Hz");
}

TEST_F(ScopeMenuTest, AFailedExportIsReportedAndHarmsNoFile)
{
    Record(Open(ScopeKind::kInternal));
    const fs::path locked = folder_.Path() / "locked.csv";
    zktest::WriteBytes(locked, "kept\n");
    fs::permissions(locked, fs::perms::owner_read);
    struct Case {
        fs::path path;
        std::wstring message;
    };
    // Two different failures: the first file cannot be created because its folder does not exist,
    // the second exists but cannot be written.
    const Case cases[] = {
        {folder_.Path() / "missing" / "data.csv", L"E10202 Unable to create file '"},
        {locked, L"E10205 Unable to write to file '"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the counts of one and the index 0 below refer to this
        // export alone.
        services_.loggedErrors.clear();
        services_.messageBoxes.clear();
        EXPECT_FALSE(menu_->ExportDataTo(c.path.string(), 0));
        ASSERT_EQ(services_.loggedErrors.size(), 1u);
        // The message, then its cause where one is known, then the system's error.
        EXPECT_TRUE(services_.loggedErrors[0].starts_with(c.message + c.path.wstring() + L"'!\n"))
            << services_.loggedErrors[0];
        EXPECT_NE(services_.loggedErrors[0].find(L"\nSystem error #"), std::wstring::npos)
            << services_.loggedErrors[0];
        ASSERT_EQ(services_.messageBoxes.size(), 1u);
        EXPECT_EQ(services_.messageBoxes[0].message, services_.loggedErrors[0]);
    }
    EXPECT_EQ(zktest::ReadBytes(locked), "kept\n");
    // Looks for partial or temporary files too; besides the locked file only the fixture's
    // settings file may be there.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
        EXPECT_TRUE(entry.path() == locked || entry.path() == settingsPath_) << "left behind: " << entry.path();
}

TEST_F(ScopeMenuTest, TheRealFileDialogExportsAndItsCancelChangesNoSetting)
{
    Record(Open(ScopeKind::kDevice));
    const fs::path path = folder_.Path() / "chosen.csv";
    {
        // No ScopeDialogAnswers is installed in this test, so the menu opens the real file dialog
        // and this object answers it.
        const zktest::FileDialogAnswer answer(wxString(path.string()));
        Choose(6023);
    }
    ASSERT_TRUE(fs::exists(path));
    // No filter is stored yet, so the dialog starts with the first one, which separates by tabs.
    EXPECT_EQ(Fields(ExportLines(path)[1], '\t')[0], "Timestamp");
    EXPECT_EQ(WindowString("PathDataFiles"), folder_.Path().string());
    // wxFileConfig keeps changes in memory until it is flushed, so the file is only worth reading
    // after this.
    wxConfigBase::Get()->Flush();
    const std::string settings = zktest::ReadBytes(settingsPath_);
    // Proves that settings do reach the file; otherwise the comparison at the end could hold
    // between two files without any.
    ASSERT_NE(settings.find("PathDataFiles"), std::string::npos);
    {
        const zktest::FileDialogAnswer cancel{wxString()};
        Choose(6023);
        Choose(6021);
    }
    // Without this second flush a setting changed by a cancelled dialog would still be in memory,
    // and the file would look unchanged.
    wxConfigBase::Get()->Flush();
    EXPECT_EQ(zktest::ReadBytes(settingsPath_), settings);
}

} // namespace
