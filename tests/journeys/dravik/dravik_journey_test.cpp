// A commissioning engineer's day with a Dravik drive, through the windows:
// the real program and dravik-emu as the README starts them, driven with
// the keyboard (and the mouse where a grid cell has to be picked) on the
// test display. What the drive holds is read from the emulator's frame log,
// what the grid shows from the table the parameter window exports.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/dravik/exported_table.h"
#include "journeys/support/emulator_process.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/patient_presses.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/user_settings.h"
#include "journeys/support/window_input.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;
using zktest::TestDisplay;
using WindowId = TestDisplay::WindowId;
using Title = std::function<bool(const std::string&)>;

// The parameter the journey changes: the first row of the grid. A drive at
// its defaults holds the factory value.
constexpr const char* kNumber = "1.001";
constexpr const char* kName = "Min. frequency";
constexpr const char* kFactoryText = "5.0";
constexpr const char* kNewText = "7.5";
constexpr float kNewValue = 7.5f;
// Where the first row's Value cell lies in a parameter window with the
// columns as wide as they start.
constexpr int kValueCellX = 320;
constexpr int kValueCellY = 128;
constexpr const char* kParameterWindow = "Parameter : Inverter";

std::string Hex(const void* bytes, size_t size)
{
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<const unsigned char*>(bytes)[i];
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// Whether one of the drive's answers after the log's first `from` bytes
// carries the parameter's record with the value: the record names the
// parameter in English and holds its values as little-endian floats.
bool DriveAnswersWith(const std::string& log, size_t from, const std::string& name, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const unsigned char little[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                     static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    const std::string nameHex = Hex(name.data(), name.size());
    const std::string valueHex = Hex(little, sizeof little);
    std::istringstream lines(log.substr(std::min(from, log.size())));
    for (std::string line; std::getline(lines, line);) {
        if (Contains(line, " < 0 ") && Contains(line, "result=0") && Contains(line, nameHex) &&
            Contains(line, valueHex))
            return true;
    }
    return false;
}

Title StartsAndEnds(const std::string& start, const std::string& end)
{
    return [=](const std::string& t) {
        return t.rfind(start, 0) == 0 && t.size() >= end.size() &&
               t.compare(t.size() - end.size(), end.size(), end) == 0;
    };
}

Title Exactly(const std::string& title)
{
    return [=](const std::string& t) { return t == title; };
}

bool IsMainWindowOf(const std::string& document, const std::string& title)
{
    return zktest::IsMainWindow(title) && title.rfind(document, 0) == 0;
}

// The parameters whose compare value differs from their value.
std::vector<std::string> DifferingFromCompare(const zktest::ExportedTable& table)
{
    std::vector<std::string> numbers;
    for (const auto& [number, cells] : table) {
        const auto value = cells.find("Value");
        const auto compare = cells.find("Compare 1");
        if (value != cells.end() && compare != cells.end() && value->second != compare->second)
            numbers.push_back(number);
    }
    return numbers;
}

class DravikJourney : public testing::Test {
protected:
    DravikJourney()
        : home_(std::getenv("HOME")),
          folder_(home_ / "run"),
          link_(home_ / "dravik-com3")
    {
        fs::create_directories(folder_);
        // The screenshots land in the build folder unless a person asked
        // for them elsewhere.
        fs::create_directories(SHOTS_FOLDER);
        setenv("ZKTEST_SCREENSHOTS", SHOTS_FOLDER, 0);
    }

    void StartDriveOnPty()
    {
        emulator_.reset();
        emulator_ = std::make_unique<zktest::EmulatorProcess>(DRAVIK_EMU, zktest::OnPty(link_, Frames()), home_,
                                                              "dravik-emu");
        ASSERT_TRUE(emulator_->WaitListening()) << emulator_->Output() << emulator_->Errors();
    }

    void StartProgram(const std::vector<std::string>& arguments = {})
    {
        ASSERT_TRUE(display_.IsOpen()) << "no X display";
        program_ = std::make_unique<zktest::ProgramRun>(arguments, folder_);
        ASSERT_TRUE(program_->Started());
    }

    fs::path Frames() const { return home_ / "frames.log"; }
    size_t LogSize() const { return emulator_->Log().size(); }

    WindowId WaitFor(const Title& title, std::chrono::milliseconds limit = 60s)
    {
        return display_.WaitForWindowTitled(title, limit);
    }

    bool Gone(const Title& title, std::chrono::milliseconds limit = 60s)
    {
        return zktest::WaitUntil([&] { return display_.WindowsTitled(title).empty(); }, limit);
    }

    // Presses the keys in the window until it is gone. A file dialog lets a
    // Return go by while it still takes in a typed path; pressed again, it
    // takes it. A press more does no harm: keys go only to the window, so
    // once it is gone they go nowhere; the waits between grow, as a second
    // Return cancels the dialog's lookup of the path.
    bool PressUntilGone(WindowId window, const Title& title, const std::string& keys)
    {
        return zktest::PressUntil([&] { return zktest::PressKeys(window, keys); },
                                  [&] { return display_.WindowsTitled(title).empty(); }, 120s);
    }

    // Names a file in the toolkit's file dialog: the open dialog takes a
    // typed path in its location field, the save dialog in its name field.
    bool AnswerFileDialog(const Title& title, const fs::path& file, bool open)
    {
        const WindowId dialog = WaitFor(title);
        if (dialog == 0)
            return false;
        if (open)
            zktest::PressKeys(dialog, "ctrl+l");
        zktest::TypeText(dialog, file.string());
        return PressUntilGone(dialog, title, "Return");
    }

    // The port chooser lists COM3, the one port mapped: picked with the
    // mouse (the first entry of its list) and confirmed.
    bool ChooseCom3()
    {
        const Title chooser = Exactly("Connect to Device");
        const WindowId dialog = WaitFor(chooser);
        if (dialog == 0)
            return false;
        // The list fills as the chooser probes the ports: picked again
        // until the choice takes.
        const bool taken = zktest::WaitUntil(
            [&] {
                zktest::ClickAt(dialog, 35, 48);
                zktest::PressKeys(dialog, "Return");
                return Gone(chooser, 3s);
            },
            120s);
        if (!taken)
            zktest::SaveScreenshot("dravik-chooser-kept");
        return taken;
    }

    // Device > Connect in the main window, COM3 in the chooser, and the read
    // that follows to its end: the drive's window ready with no box open.
    WindowId ConnectCom3()
    {
        const WindowId main = WaitFor(zktest::IsMainWindow);
        if (main == 0)
            return 0;
        // A window that has just shown may let its first menu key go by.
        const Title chooser = Exactly("Connect to Device");
        bool chosen = false;
        for (int tries = 0; !chosen && tries < 4; ++tries)
            chosen = zktest::ChooseMenuItem(main, {"alt+d", "o"}) && WaitFor(chooser, 15s) != 0;
        if (!chosen || !ChooseCom3()) {
            zktest::SaveScreenshot("dravik-not-connected");
            return 0;
        }
        return WaitForReadDrive(zktest::IsPortWindow);
    }

    // The drive's main window, read to the end with no box open.
    WindowId WaitForReadDrive(const Title& title = zktest::IsMainWindow)
    {
        const WindowId drive = WaitFor(title);
        const bool ready =
            drive != 0 &&
            zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display_, drive) && Boxes().empty(); }, 300s);
        return ready ? drive : 0;
    }

    // Selection > Parameter in the document's main window: its parameter window.
    WindowId OpenParameterWindow(WindowId main, const std::string& document)
    {
        if (!zktest::ChooseMenuItem(main, {"alt+s", "p"}))
            return 0;
        return WaitFor(StartsAndEnds(document, kParameterWindow));
    }

    // The boxes a person would have to answer, without the parameter
    // windows, which are frames of their own.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        for (const std::string& title : zktest::BoxTitles(display_)) {
            if (!StartsAndEnds("", kParameterWindow)(title))
                boxes.push_back(title);
        }
        return boxes;
    }

    // The grid's table as the window's Export writes it.
    zktest::ExportedTable Export(WindowId parameters, const std::string& name)
    {
        const fs::path file = home_ / (name + ".txt");
        EXPECT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+p", "e"})) << name;
        EXPECT_TRUE(AnswerFileDialog(Exactly("Select export file name"), file, false)) << name;
        EXPECT_TRUE(zktest::WaitUntil([&] { return fs::exists(file); }, 30s)) << name;
        return zktest::ReadExportedTable(file);
    }

    // Types the new value into the first row's Value cell.
    void ChangeFirstValue(WindowId parameters)
    {
        // The cell editor pops up a moment after F2: keys typed before it
        // shows would go to the grid.
        zktest::ClickAt(parameters, kValueCellX, kValueCellY);
        EXPECT_TRUE(zktest::PressKeysForPopup("F2")) << "the cell editor";
        // The fault "mistyped" types 6.5, a value the drive takes, which the
        // check of the value the drive holds must notice.
        zktest::TypeTextInFocus(zktest::JourneyFault("mistyped") ? "6.5" : kNewText);
        zktest::PressKeysInFocus("Return");
    }

    // The drive's parameter window, with the new value typed into the grid:
    // the window writes it at once (its AutoWrite starts checked), and the
    // drive answers with the parameter's record holding it. 0 when the
    // window did not open.
    WindowId ChangeOnTheDrive(WindowId drive, const std::string& document)
    {
        const WindowId parameters = OpenParameterWindow(drive, document);
        if (parameters == 0)
            return 0;
        const size_t beforeChange = LogSize();
        ChangeFirstValue(parameters);
        EXPECT_TRUE(zktest::WaitUntil(
            [&] { return DriveAnswersWith(emulator_->Log(), beforeChange, kName, kNewValue); }, 60s))
            << "the drive holds the new value";
        EXPECT_EQ(Boxes(), std::vector<std::string>{}) << "the write was refused";
        return parameters;
    }

    // A new emulator's drive on TCP in place of the running one, its port
    // added to the settings as a user adds it: the later line is the one read.
    void ReplaceTcpDrive()
    {
        emulator_.reset();
        emulator_ = std::make_unique<zktest::EmulatorProcess>(DRAVIK_EMU, zktest::OnTcp(Frames()), home_, "dravik-emu");
        ASSERT_TRUE(emulator_->WaitListening()) << emulator_->Output() << emulator_->Errors();
        ASSERT_TRUE(zktest::AddSetting("DriveLink", "TcpServicePort", std::to_string(emulator_->TcpPort())));
    }

    // Closes the document of the main window; a question about its data is
    // answered without saving.
    bool CloseDocument(WindowId main, const Title& mainTitle)
    {
        zktest::PressKeys(main, "ctrl+w");
        return zktest::WaitUntil(
            [&] {
                zktest::DiscardOnClose(display_);
                return display_.WindowsTitled(mainTitle).empty();
            },
            60s);
    }

    fs::path home_;
    fs::path folder_;
    fs::path link_;
    TestDisplay display_;
    std::unique_ptr<zktest::EmulatorProcess> emulator_;
    std::unique_ptr<zktest::ProgramRun> program_;
};

TEST_F(DravikJourney, OverASerialLineFromChangingAValueToWritingItsFileBack)
{
    StartDriveOnPty();
    ASSERT_TRUE(zktest::MapPort("COM3", link_));
    StartProgram();

    const WindowId drive = ConnectCom3();
    ASSERT_NE(drive, 0u) << "connected and read: " << program_->Errors();
    zktest::SaveScreenshot("dravik-1-main-window");

    WindowId parameters = ChangeOnTheDrive(drive, "COM3");
    ASSERT_NE(parameters, 0u);
    // The mistyped value's run ends once its check has spoken: the download
    // below would wait five minutes for a value the drive never had.
    if (zktest::JourneyFault("mistyped"))
        return;

    // The receipt: writing the values now finds nothing left to write. A
    // write chosen while the change's own transfer is still ending (its
    // progress still in the status bar) shows none: a person chooses it
    // again.
    const Title receipt = Exactly("Write parameter values");
    const WindowId receiptBox = zktest::ChooseMenuItemUntil(
        parameters, {"alt+d", "w"}, [&](std::chrono::milliseconds wait) { return WaitFor(receipt, wait); }, 120s);
    ASSERT_NE(receiptBox, 0u) << "no receipt";
    zktest::SaveScreenshot("dravik-2-write-receipt");
    EXPECT_TRUE(PressUntilGone(receiptBox, receipt, "alt+n"));

    // Saved to a file and closed.
    const fs::path file = home_ / "changed.inv";
    zktest::PressKeys(parameters, "ctrl+s");
    ASSERT_TRUE(AnswerFileDialog(Exactly("Save As"), file, false));
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(file); }, 30s));
    const Title savedDrive = [](const std::string& t) { return IsMainWindowOf("COM3|changed.inv", t); };
    const WindowId saved = WaitFor(savedDrive);
    ASSERT_NE(saved, 0u) << "titled with the port and the file";
    ASSERT_TRUE(CloseDocument(saved, savedDrive));

    // A drive at its defaults in its place: compared with the file, exactly
    // the changed parameter differs.
    StartDriveOnPty();
    const WindowId fresh = ConnectCom3();
    ASSERT_NE(fresh, 0u) << "the second drive";
    parameters = OpenParameterWindow(fresh, "COM3");
    ASSERT_NE(parameters, 0u);
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+p", "c", "f"}));
    ASSERT_TRUE(AnswerFileDialog(Exactly("Select compare file"), file, true));
    zktest::ExportedTable table = Export(parameters, "drive-with-file");
    EXPECT_EQ(DifferingFromCompare(table), std::vector<std::string>{kNumber});
    EXPECT_EQ(table[kNumber]["Value"], kFactoryText);
    EXPECT_EQ(table[kNumber]["Compare 1"], kNewText);
    ASSERT_TRUE(CloseDocument(fresh, zktest::IsPortWindow));

    // The file offline, compared with the factory settings: its changed
    // value beside the factory value.
    const WindowId main = WaitFor(zktest::IsMainWindow);
    ASSERT_NE(main, 0u);
    zktest::PressKeys(main, "ctrl+o");
    ASSERT_TRUE(AnswerFileDialog(StartsAndEnds("Open", ""), file, true));
    const Title offline = [](const std::string& t) { return IsMainWindowOf("changed.inv", t); };
    const WindowId document = WaitFor(offline);
    ASSERT_NE(document, 0u) << "the file opened";
    parameters = OpenParameterWindow(document, "changed.inv");
    ASSERT_NE(parameters, 0u);
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+p", "c", "s"}));
    table = Export(parameters, "file-with-factory-settings");
    EXPECT_EQ(table[kNumber]["Value"], kNewText);
    EXPECT_EQ(table[kNumber]["Compare 1"], kFactoryText);

    zktest::SaveScreenshot("dravik-3-parameter-grid");

    // Written back: Device > File Download of the file to COM3.
    const size_t beforeDownload = LogSize();
    ASSERT_TRUE(zktest::ChooseMenuItem(document, {"alt+d", "f"}));
    ASSERT_TRUE(AnswerFileDialog(StartsAndEnds("Select download file", ""), file, true));
    ASSERT_TRUE(ChooseCom3());
    // Every record of the file goes to the drive, one by one: long enough
    // for its transfer window to be seen before it ends.
    EXPECT_NE(WaitFor(Exactly("Data Transfer")), 0u) << "the download";
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            return zktest::NoDataTransfer(display_) &&
                   DriveAnswersWith(emulator_->Log(), beforeDownload, kName, kNewValue);
        },
        300s))
        << "the file's value on the drive";
    EXPECT_EQ(Boxes(), std::vector<std::string>{});

    EXPECT_TRUE(zktest::CloseMainWindows(display_));
    EXPECT_EQ(program_->Wait(60s), 0) << program_->Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(program_->Errors())) << program_->Errors();
}

TEST_F(DravikJourney, OverTcpTheChangedValueReadsBackFromTheDrive)
{
    emulator_ = std::make_unique<zktest::EmulatorProcess>(DRAVIK_EMU, zktest::OnTcp(Frames()), home_, "dravik-emu");
    ASSERT_TRUE(emulator_->WaitListening()) << emulator_->Output() << emulator_->Errors();
    ASSERT_GT(emulator_->TcpPort(), 0) << emulator_->Output();
    ASSERT_TRUE(zktest::AddSetting("DriveLink", "TcpServicePort", std::to_string(emulator_->TcpPort())));
    const std::vector<std::string> port{"tcp.ziv:emu?127.0.0.1"};

    StartProgram(port);
    WindowId drive = WaitForReadDrive();
    ASSERT_NE(drive, 0u) << program_->Errors();
    zktest::SaveScreenshot("dravik-tcp-1-main-window");
    WindowId parameters = ChangeOnTheDrive(drive, "");
    ASSERT_NE(parameters, 0u);
    EXPECT_TRUE(zktest::CloseMainWindows(display_));
    EXPECT_EQ(program_->Wait(60s), 0) << program_->Errors();

    // The fault "drive-at-defaults" puts a drive at its defaults in the
    // changed one's place, which must not read back the change.
    if (zktest::JourneyFault("drive-at-defaults")) {
        ASSERT_NO_FATAL_FAILURE(ReplaceTcpDrive());
    }

    // Read back by a program that knows nothing of the change.
    const size_t beforeRead = LogSize();
    StartProgram(port);
    drive = WaitForReadDrive();
    ASSERT_NE(drive, 0u) << program_->Errors();
    EXPECT_TRUE(DriveAnswersWith(emulator_->Log(), beforeRead, kName, kNewValue))
        << "the changed value read back from the drive";
    parameters = OpenParameterWindow(drive, "");
    ASSERT_NE(parameters, 0u);
    EXPECT_EQ(Export(parameters, "tcp-read-back")[kNumber]["Value"], kNewText);
    zktest::SaveScreenshot("dravik-tcp-2-read-back");

    EXPECT_TRUE(zktest::CloseMainWindows(display_));
    EXPECT_EQ(program_->Wait(60s), 0) << program_->Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(program_->Errors())) << program_->Errors();
}

} // namespace
