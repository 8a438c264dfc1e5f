/*
 * Runs the settings code against real files and global stores, from reading single values to
 * replacing the whole file. Tests of the global store install their own with wxConfigBase::Set and
 * remove it again, while those of SettingsFile steer OpenSettingsFile through XDG_CONFIG_HOME.
 * That variable stays set after a test, so each test that opens a settings file sets it first. The
 * group joining is checked twice, on plain lines and through a file that the store then reads.
 */
#include "zkx/settings/access_level_setting.h"
#include "zkx/settings/serial_port_settings.h"
#include "zkx/settings/settings_file.h"
#include "zkx/settings/settings_groups.h"

#include "support/child_process.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace zkx {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// What happened to one name in a folder while a watch was open.
class FolderWatch {
public:
    explicit FolderWatch(const fs::path& folder)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Only changes made after this call are seen. A file renamed into place shows up as
        // IN_MOVED_TO under its new name.
        inotify_add_watch(fd_, folder.c_str(), IN_DELETE | IN_MOVED_TO | IN_CREATE);
    }
    ~FolderWatch() { close(fd_); }

    // Reading takes the events out of the queue, so a second call returns only what happened since
    // the first.
    std::vector<uint32_t> EventsOf(const std::string& name) const
    {
        std::vector<uint32_t> events;
        // The events are read in place through a cast pointer, so the buffer needs their
        // alignment.
        alignas(inotify_event) char buffer[4096];
        ssize_t size = 0;
        while ((size = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name concerns the folder itself. The mask is cut to the three
                // watched kinds, so that other flag bits do not disturb a comparison.
                if (event->len > 0 && name == event->name)
                    events.push_back(event->mask & (IN_DELETE | IN_MOVED_TO | IN_CREATE));
                // Records differ in size: len counts the bytes of the name that follow the fixed
                // part, padding included.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int fd_;
};

TEST(SerialPortSettings, ThePortsGroupGivesTheEntriesNamedAsPorts)
{
    wxInitializer wx;
    const zktest::TempFolder folder;
    const fs::path file = folder.Path() / "ports.conf";
    std::ofstream(file) << "[Ports]\n"
                           "COM3=/dev/ttyUSB1\n"
                           "com9=/dev/ttyUSB0\n"
                           "COM05=/dev/ttyS5\n"
                           "Ports=/dev/ttyS1\n"
                           "[Other]\n"
                           "COM4=/dev/ttyS4\n";
    wxFileConfig settings("test", "", file.string(), "", wxCONFIG_USE_LOCAL_FILE);
    // Starts from a path other than the root, so that a path left changed or reset would be
    // noticed.
    settings.SetPath("/LastRun/Wnd");

    // "com9" counts despite its case, while "COM05" and "Ports" are not port names and COM4 stands
    // in another group.
    const zk::SerialPortEntries expected{{3, L"/dev/ttyUSB1"}, {9, L"/dev/ttyUSB0"}};
    EXPECT_EQ(ReadSerialPortEntries(settings), expected);
    EXPECT_EQ(settings.GetPath(), "/LastRun/Wnd") << "the store's path stays";

    wxFileConfig empty("test", "", (folder.Path() / "none.conf").string(), "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_TRUE(ReadSerialPortEntries(empty).empty());
}

TEST(SerialPortSettings, TheGlobalStoreMapsPortsBeforeTheDevices)
{
    wxInitializer wx;
    const zktest::TempFolder folder;
    const fs::path dev = folder.Path() / "dev";
    fs::create_directory(dev);
    std::ofstream(dev / "ttyUSB0");
    const fs::path file = folder.Path() / "global.conf";
    std::ofstream(file) << "[Ports]\nCOM1=/dev/ttyS7\n";
    // Set returns the store that was installed before, which the caller then owns; deleting a null
    // one does nothing.
    delete wxConfigBase::Set(new wxFileConfig("test", "", file.string(), "", wxCONFIG_USE_LOCAL_FILE));

    const zk::SerialPortMap ports = ReadSerialPortMap(dev.wstring());
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(ports.DevicePath(1), L"/dev/ttyS7");
    // The settings have taken number 1, so the device found in the folder gets 2.
    EXPECT_EQ(ports.DevicePath(2), (dev / "ttyUSB0").wstring());
}

TEST(AccessLevelSetting, StoredUnderTheApplicationsLastRun)
{
    wxInitializer wx;
    const zktest::TempFolder folder;
    const fs::path file = folder.Path() / "app.conf";
    delete wxConfigBase::Set(new wxFileConfig("test", "", file.string(), "", wxCONFIG_USE_LOCAL_FILE));
    EXPECT_EQ(ReadStoredAccessLevel(), std::nullopt);
    // Moves away from the root to show that the level is stored under its absolute key and that
    // the path is left alone.
    wxConfigBase::Get()->SetPath("/Ports");
    StoreAccessLevel(4);
    EXPECT_EQ(ReadStoredAccessLevel(), 4);
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/Ports");
    delete wxConfigBase::Set(nullptr);

    // A second store reads the file afresh, so the level must have reached the disk and not only
    // the memory of the first.
    wxFileConfig reread("test", "", file.string(), "", wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(reread.Read("/LastRun/App/AccessLevel", 0L), 4);
}

// The file is the user's to edit: a number the level cannot hold is no
// level, never one cut to 32 bits.
TEST(AccessLevelSetting, OnlyANumberAnIntHoldsIsALevel)
{
    wxInitializer wx;
    // The numbers lie around the limits of a 32-bit int: 2147483647 is the largest it holds,
    // 2147483648 and -2147483649 are one beyond either end, and 4294967299 is 2^32 + 3, which
    // would turn into 3 if it were cut.
    const struct {
        const char* stored;
        std::optional<int> level;
    } cases[] = {
        {"3", 3},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"4294967299", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"three", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A store made from a stream has no file behind it, so the cases leave nothing on disk.
        wxStringInputStream text(wxString("[LastRun/App]\nAccessLevel=") + c.stored + "\n");
        delete wxConfigBase::Set(new wxFileConfig(text));
        EXPECT_EQ(ReadStoredAccessLevel(), c.level);
        delete wxConfigBase::Set(nullptr);
    }
}

TEST(SettingsFile, LivesInTheUsersConfigFolder)
{
    wxInitializer wx;
    // HOME must be set, as the folders of this test are made below it.
    const fs::path home = std::getenv("HOME");
    const fs::path config = home / "xdg";
    fs::create_directories(config);
    fs::create_directories(home / ".config");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // The returned pointer is a temporary, so the store is destroyed at the end of the statement
    // and its destructor writes the file without a call to Flush.
    OpenSettingsFile("zk-settings-test")->Write("/Key", "xdg");
    EXPECT_TRUE(fs::exists(config / "zk-settings-test.conf"));

    unsetenv("XDG_CONFIG_HOME");
    OpenSettingsFile("zk-settings-test")->Write("/Key", "home");
    EXPECT_TRUE(fs::exists(home / ".config" / "zk-settings-test.conf"));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Still "xdg": the value "home" went to the other folder's file, so the two do not mix.
    EXPECT_EQ(OpenSettingsFile("zk-settings-test")->Read("/Key", ""), "xdg");
}

TEST(SettingsFile, BrandNameCharactersOutsideTheSafeSetBecomeUnderscores)
{
    wxInitializer wx;
    const fs::path config = fs::path(std::getenv("HOME")) / "names";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // The slashes and the blank become "_" while the dots stay, which leaves one plain file name
    // with no folder part.
    OpenSettingsFile("../My Brand/x")->Write("/Key", "v");
    EXPECT_TRUE(fs::exists(config / ".._My_Brand_x.conf")) << "created in the config folder itself, folder included";
    OpenSettingsFile("Drive-Tool_2.0")->Write("/Key", "v");
    EXPECT_TRUE(fs::exists(config / "Drive-Tool_2.0.conf"));
}

TEST(SettingsFile, AnUnwritableFileIsReportedOnceAndTheValuesStayInMemory)
{
    wxInitializer wx;
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    // A plain file where the folder should be: no user, root included, can write below it.
    const fs::path blocked = fs::path(std::getenv("HOME")) / "blocked";
    std::ofstream(blocked) << "not a folder";
    setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);

    const auto settings = OpenSettingsFile("Inverter");
    settings->Write("/LastRun/App/AccessLevel", 3);
    EXPECT_FALSE(settings->Flush());
    settings->Write("/LanguageId", "de_DE");
    // Fails like the first flush but adds no second message, because the store remembers that it
    // has reported.
    EXPECT_FALSE(settings->Flush());

    const std::wstring expected = L"E10202 Unable to create file '" + (blocked / "Inverter.conf").wstring() + L"'!";
    EXPECT_EQ(services.loggedErrors, std::vector<std::wstring>{expected});
    EXPECT_EQ(settings->Read("/LastRun/App/AccessLevel", 0L), 3);
    EXPECT_EQ(settings->Read("/LanguageId", ""), "de_DE");
}

TEST(SettingsFile, AFlushMakesAMissingConfigFolder)
{
    wxInitializer wx;
    // Two folder levels are missing here, and the flush has to make both before it can write.
    const fs::path config = fs::path(std::getenv("HOME")) / "fresh" / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    const auto settings = OpenSettingsFile("Inverter");
    settings->Write("/LanguageId", "de_DE");
    EXPECT_TRUE(settings->Flush());
    EXPECT_TRUE(fs::exists(config / "Inverter.conf"));
}

TEST(SettingsFile, TheFileIsNeverMissingWhileItIsReplacedAndAFailedFlushKeepsIt)
{
    wxInitializer wx;
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    const fs::path config = fs::path(std::getenv("HOME")) / "replaced";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path file = config / "Inverter.conf";

    const auto settings = OpenSettingsFile("Inverter");
    settings->Write("/LanguageId", "de_DE");
    // Creates the file first, so that the flush under watch replaces an existing one.
    ASSERT_TRUE(settings->Flush());
    const std::string saved = ReadText(file);

    {
        // Opened after the first flush, so its events are not counted. Events of a file with
        // another name are filtered out by EventsOf.
        const FolderWatch watch(config);
        settings->Write("/LanguageId", "en_GB");
        ASSERT_TRUE(settings->Flush());
        // A kill at any point leaves a file: the new one is moved over the old
        // one, which is never deleted first.
        EXPECT_EQ(watch.EventsOf(file.filename().string()), std::vector<uint32_t>{IN_MOVED_TO});
    }
    EXPECT_NE(ReadText(file).find("en_GB"), std::string::npos);

    const std::string kept = ReadText(file);
    // Changes the text, since a flush that finds the file already equal to it would succeed
    // without writing.
    settings->Write("/Recent/File1", wxString(4096, 'x'));
    // The lambda gives 1 for a flush that succeeds and 0 for one that fails, so the 0 expected
    // below is the failure.
    const int full = zktest::RunOnFullDisk([&] { return settings->Flush() ? 1 : 0; }, 1024);
    EXPECT_EQ(full, 0) << "a write that fails is reported";
    EXPECT_EQ(ReadText(file), kept) << "the old file stays whole";
    EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 1)
        << "no temporary file is left";
    // Confirms that the second flush really changed the file, so the comparison with kept is not
    // one with the first text.
    EXPECT_NE(saved, kept);
}

// A newline at the end adds no empty line, but a blank line within the text is kept as an empty
// string.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wistringstream stream(text);
    for (std::wstring line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(SettingsGroups, AGroupGivenTwiceBecomesOneAndEveryOtherLineStays)
{
    struct Case {
        const char* what;
        std::wstring text;
        std::wstring joined;  // empty: left as it is
    };
    // In the case of the key given twice, "COM3=a" gives way to "  com3 = b", which keeps its
    // blanks and case. The comment "; mine" and the blank line follow the last key of their
    // section, so they are not part of the moved body and come after the joined keys.
    const Case cases[] = {
        {"each group once", L"[Ports]\nCOM3=a\n[Ports/Sub]\nk=1\n[DriveLink]\nTcpServicePort=5020\n", L""},
        {"names differ by their blanks", L"[X]\nk=1\n[ X ]\nk=2\n", L""},
        {"the root group may repeat", L"a=1\n[]\nb=2\n[]\nc=3\n", L""},
        {"the README's set-up lines, the program's own group between them",
         L"[Ports]\nCOM3=/home/u/dravik-com3\n[LastRun/App]\nAccessLevel=2\n[DriveLink]\nTcpServicePort=5020\n"
         L"[Ports]\nCOM4=/home/u/solvane-com4\n",
         L"[Ports]\nCOM3=/home/u/dravik-com3\nCOM4=/home/u/solvane-com4\n[LastRun/App]\nAccessLevel=2\n"
         L"[DriveLink]\nTcpServicePort=5020\n"},
        {"a key given twice: the later line, whatever the case",
         L"[Ports]\nCOM3=a\nCOM5=c\n; mine\n\n[ports]\n  com3 = b\n", L"[Ports]\nCOM5=c\n  com3 = b\n; mine\n\n"},
        {"comments among the keys move with them, those before a header stay",
         L"top=1\n[A]\nk=1\n[B]\nx=1\n# about A\n[A]\n# two\nj=2\n\n# next\n[C]\n",
         L"top=1\n[A]\nk=1\n# two\nj=2\n[B]\nx=1\n# about A\n\n# next\n[C]\n"},
        {"paths resolve as the store resolves them", L"[a/b]\nk=1\n[/A//./B/]\nk=2\n[c/../a/b]\nm=3\n",
         L"[a/b]\nk=2\nm=3\n"},
        {"a later header with no keys goes", L"[A]\nk=1\n[A]\n; nothing\n[B]\n", L"[A]\nk=1\n; nothing\n[B]\n"},
        {"escaped names and lines that are no key", L"[a\\]b]\nk\\=1=x\nno key here\n[A\\]B]\nK\\=1=y\n",
         L"[a\\]b]\nK\\=1=y\nno key here\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::vector<std::wstring>> joined = JoinRepeatedGroups(Lines(c.text));
        // An empty expectation asks for no result at all, which is how JoinRepeatedGroups says
        // that the lines can stay as they are.
        if (c.joined.empty())
            EXPECT_FALSE(joined.has_value());
        else
            EXPECT_EQ(joined, Lines(c.joined));
    }
}

TEST(SettingsFile, AGroupAppearingTwiceReadsAsOneGroupAndIsWrittenBackSo)
{
    wxInitializer wx;
    // Static because the handler is a plain function pointer, so its lambda cannot capture a local
    // variable.
    static int assertions = 0;
    // Installed before the file is opened, as the store reads its groups while it is being
    // constructed.
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++assertions; });
    const fs::path config = fs::path(std::getenv("HOME")) / "twice";
    fs::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path file = config / "Inverter.conf";
    std::ofstream(file) << "# my drives\n[Ports]\nCOM3=/dev/a\n[DriveLink]\nTcpServicePort=5020\n"
                           "[Ports]\nCOM4=/dev/b\nCOM3=/dev/c\n";

    {
        // Opening joins the two [Ports] groups in the file before the store reads it, so COM3 has
        // the value of its later line.
        const auto settings = OpenSettingsFile("Inverter");
        EXPECT_EQ(settings->Read("/Ports/COM3", ""), "/dev/c");
        EXPECT_EQ(settings->Read("/Ports/COM4", ""), "/dev/b");
        EXPECT_EQ(settings->Read("/DriveLink/TcpServicePort", 0L), 5020);
        settings->Write("/Ports/COM5", "/dev/d");
        EXPECT_TRUE(settings->Flush());
    }
    // Restored only after the store is destroyed, so assertions during its last write are counted
    // too.
    wxSetAssertHandler(previous);
    EXPECT_EQ(assertions, 0) << "the toolkit's store asserts on a group it meets twice";
    // COM5 was written through the store and follows the joined keys, while the comment at the top
    // and the other group are unchanged.
    EXPECT_EQ(ReadText(file), "# my drives\n[Ports]\nCOM4=/dev/b\nCOM3=/dev/c\nCOM5=/dev/d\n[DriveLink]\n"
                              "TcpServicePort=5020\n");
}

} // namespace
} // namespace zkx
