// The service windows of a drive the emulator plays on COM3, each with one
// check against what the drive holds.

#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/clipboard_text.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/image_search.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/shell_quoted.h"
#include "journeys/support/task_bar.h"
#include "journeys/support/window_input.h"
#include "support/emulator_frame_log.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::CountFrameLogLines;
using zktest::TestDisplay;
using WindowId = TestDisplay::WindowId;

// The drive's lookup table: a 32-byte header and 2312 bytes of data.
constexpr std::uint32_t kLookupTable = 0x100B000;
constexpr std::uint32_t kLookupTableBytes = 32 + 2312;
// The developer pane's Read and Write buttons in the main window, on one
// row whose height follows the pane's layout; the face left of Read's label
// shows the button's frame.
constexpr int kReadX = 281;
constexpr int kWriteX = 376;
constexpr int kButtonFaceX = 245;
constexpr zktest::Rgb kButtonTop{205, 199, 194};
constexpr zktest::Rgb kButtonBottom{191, 184, 177};
constexpr int kButtonTallest = 60;
// The gain's cell in the pane, above that row.
constexpr int kGainX = 370;
constexpr int kGainAboveButtons = 591;
// At the developer's level the task bar offers Cockpit, Parameter, Actual
// Values, Error, Control, Developer and Oscilloscope, once the drive's error
// history has been read.
constexpr int kDeveloperLevelTasks = 7;
constexpr int kDeveloperTask = 5;

// Drive memory by address as the emulator logged it: the bytes its page
// reads answered, or the bytes page writes brought.
using MemoryImage = std::map<std::uint32_t, std::string>;

void Store(MemoryImage& image, std::uint32_t address, const std::string& hex)
{
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        image[address + static_cast<std::uint32_t>(at / 2)] = hex.substr(at, 2);
}

std::string Field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(" " + name + "=");
    return at == std::string::npos ? std::string() : line.substr(at + name.size() + 2, line.find(' ', at + 1) - at - name.size() - 2);
}

std::string Payload(const std::string& line)
{
    const size_t at = line.find(" len=");
    const size_t space = line.find(' ', at + 1);
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

// Only what lies in the lookup table.
MemoryImage LookupTableImage(const fs::path& log, const std::string& service)
{
    MemoryImage image;
    std::ifstream file(log);
    std::uint32_t readAddress = 0;
    for (std::string line; std::getline(file, line);) {
        const bool request = line.find("> 0 " + service + " ") != std::string::npos;
        const bool answer = line.find("< 0 " + service + " result=0 ") != std::string::npos;
        if (request && service == "RD_PAGE")
            readAddress = static_cast<std::uint32_t>(std::stoul(Field(line, "address")));
        else if (request)
            Store(image, static_cast<std::uint32_t>(std::stoul(Field(line, "address"))), Payload(line));
        else if (answer && service == "RD_PAGE")
            Store(image, readAddress, Payload(line));
    }
    std::erase_if(image, [](const auto& byte) {
        return byte.first < kLookupTable || byte.first >= kLookupTable + kLookupTableBytes;
    });
    return image;
}

std::string FirstDifference(const MemoryImage& written, const MemoryImage& read)
{
    for (const auto& [address, byte] : written) {
        const auto found = read.find(address);
        if (found == read.end() || found->second != byte) {
            std::ostringstream text;
            text << "at 0x" << std::hex << address << ": written " << byte << ", read "
                 << (found == read.end() ? std::string("nothing") : found->second);
            return text.str();
        }
    }
    return "read holds more";
}

// The default drive's serial number and firmware version, as its
// identification and version tables hold them, and the same each with one
// digit changed.
constexpr const char* kSerialNumber = "DV07526030417";
constexpr const char* kFirmwareVersion = "03.90";
constexpr const char* kOtherSerialNumber = "DV07526080417";
constexpr const char* kOtherFirmwareVersion = "03.80";
// The device information's value fields: read-only grey.
constexpr zktest::Rgb kReadOnlyField{232, 232, 232};

// The middle row of the lowest button whose face crosses column x.
std::optional<int> LowestButtonMiddle(const zktest::WindowImage& image, int x)
{
    if (image.IsEmpty() || x >= image.Width())
        return std::nullopt;
    for (int bottom = image.Height() - 1; bottom > 0; --bottom) {
        if (!(image.At(x, bottom) == kButtonBottom))
            continue;
        for (int top = bottom - 1; top >= 0 && bottom - top < kButtonTallest; --top)
            if (image.At(x, top) == kButtonTop)
                return (top + bottom) / 2;
    }
    return std::nullopt;
}

// The sizes of the value fields, each once: the boxes around the colour's
// connected areas, which the fields' texts, drawn inside them, leave
// connected. Smaller areas are no fields.
std::vector<zktest::ImageArea> FieldSizes(const zktest::WindowImage& image, zktest::Rgb colour)
{
    constexpr int kSmallest = 12;
    std::vector<zktest::ImageArea> sizes;
    std::vector<bool> seen(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()), false);
    const auto at = [&](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(image.Width()) + x; };
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (seen[at(x, y)] || !(image.At(x, y) == colour))
                continue;
            int left = x, right = x, top = y, bottom = y;
            std::vector<std::pair<int, int>> open{{x, y}};
            seen[at(x, y)] = true;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
                const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& [nx, ny] : next) {
                    if (nx < 0 || ny < 0 || nx >= image.Width() || ny >= image.Height() || seen[at(nx, ny)] ||
                        !(image.At(nx, ny) == colour))
                        continue;
                    seen[at(nx, ny)] = true;
                    open.emplace_back(nx, ny);
                }
            }
            const zktest::ImageArea size{0, 0, right - left + 1, bottom - top + 1};
            const bool known = std::any_of(sizes.begin(), sizes.end(), [&](const zktest::ImageArea& s) {
                return s.width == size.width && s.height == size.height;
            });
            if (!known && size.width >= kSmallest && size.height >= kSmallest)
                sizes.push_back(size);
        }
    }
    return sizes;
}

// Value fields rendered by a program of the test's own with the texts
// given, each text at each size given, in a window at the display's bottom
// right: field s * texts + t has text t at size s.
class RenderedFields {
public:
    RenderedFields(const fs::path& folder, const std::vector<zktest::ImageArea>& sizes,
                   const std::vector<std::string>& texts)
    {
        std::string command = "exec " + zktest::ShellQuoted(VALUE_FIELD_RENDERING) + " " + zktest::ShellQuoted(kTitle);
        for (const zktest::ImageArea& size : sizes) {
            for (const std::string& text : texts)
                command += " " + std::to_string(size.width) + " " + std::to_string(size.height) + " " +
                           zktest::ShellQuoted(text);
        }
        run_ = std::make_unique<zktest::ProgramRun>(command, folder, "rendering");
        count_ = sizes.size() * texts.size();
    }

    // The window's picture once every field shows; empty when it did not.
    zktest::WindowImage Capture(TestDisplay& display)
    {
        const WindowId window = display.WaitForWindow(kTitle, 60s);
        if (window == 0 || !zktest::WaitUntil([&] { return Places().size() == count_; }, 60s))
            return {};
        zktest::WindowImage image;
        zktest::WaitUntil(
            [&] {
                image = zktest::WindowImage::Capture(window);
                for (const zktest::ImageArea& field : Places()) {
                    if (image.IsEmpty() || !(image.At(field.x, field.y) == kReadOnlyField))
                        return false;
                }
                return true;
            },
            60s);
        return image;
    }

    // Each field's inside: the window's focus frame, on a field's edge, is
    // left out.
    std::vector<zktest::ImageArea> Insides()
    {
        std::vector<zktest::ImageArea> insides = Places();
        for (zktest::ImageArea& area : insides)
            area = {area.x + 2, area.y + 2, area.width - 4, area.height - 4};
        return insides;
    }

private:
    static constexpr const char* kTitle = "Expected value fields";

    // From the program's "field N X Y WIDTH HEIGHT" lines.
    std::vector<zktest::ImageArea> Places() const
    {
        std::vector<zktest::ImageArea> places;
        std::istringstream lines(run_->Output());
        for (std::string word; lines >> word;) {
            size_t index = 0;
            zktest::ImageArea area;
            if (word == "field" && lines >> index >> area.x >> area.y >> area.width >> area.height)
                places.push_back(area);
        }
        return places;
    }

    std::unique_ptr<zktest::ProgramRun> run_;
    size_t count_ = 0;
};

class ServiceWindowsJourney : public testing::Test {
protected:
    void SetUp() override { zktest::KeepScreenshotsIn(SCREENSHOTS); }

    // Escape closes the dialog titled so.
    bool CloseDialog(WindowId dialog, const std::string& title)
    {
        zktest::PressKeys(dialog, "Escape");
        return zktest::WaitUntil(
            [&] { return display_.WindowsTitled([&](const std::string& t) { return t == title; }).empty(); }, 60s);
    }

    const fs::path home_ = std::getenv("HOME");
    TestDisplay display_;
};

TEST_F(ServiceWindowsJourney, APROFINETNameWrittenReachesTheDriveAndReadsBack)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    zktest::DriveSession session(display_);
    const WindowId window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();

    // The drive keeps the name's labels apart, each in its own place in its
    // memory: the default drive's are "halle3" and "pumpe1".
    const std::string title = "PROFINET Name : Inverter";
    const std::string halle4 = "68616c6c6534";
    const std::string pumpe2 = "70756d706532";
    const auto onceEach = [&](const std::string& frame) {
        return CountFrameLogLines(session.Log(), frame, halle4) == 1 &&
               CountFrameLogLines(session.Log(), frame, pumpe2) == 1;
    };
    zktest::ChooseMenuItem(window, {"alt+e", "p"});
    WindowId dialog = display_.WaitForWindow(title, 60s);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return CountFrameLogLines(session.Log(), "< 0 RD_PAGE result=0", "70756d706531") > 0; }, 60s))
        << "the name read when the dialog opens";
    // The field takes the name once the program has the drive's answer,
    // which may be a moment after the drive gave it: a name typed before
    // then is overwritten. The field is read as a person would copy it.
    const auto fieldText = [&] {
        zktest::PressKeys(dialog, "ctrl+a ctrl+c");
        return zktest::ClipboardText().value_or("");
    };
    ASSERT_TRUE(zktest::WaitUntil([&] { return fieldText() == "halle3.pumpe1"; }, 60s)) << "the name shows";
    // The fault "other-name" types another second label, which the check of
    // the labels written must notice.
    const std::string typed = zktest::JourneyFault("other-name") ? "halle4.pumpe3" : "halle4.pumpe2";
    ASSERT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::PressKeys(dialog, "ctrl+a");
            zktest::TypeText(dialog, typed);
            return fieldText() == typed;
        },
        60s))
        << "the new name typed";
    zktest::PressKeys(dialog, "alt+w");
    EXPECT_TRUE(zktest::WaitUntil([&] { return onceEach("> 0 WR_PAGE"); }, 60s)) << "both labels written";
    zktest::SaveScreenshot("service-profinet-name");
    ASSERT_TRUE(CloseDialog(dialog, title));

    // Opened again, the dialog reads the new name from the drive.
    zktest::ChooseMenuItem(window, {"alt+e", "p"});
    dialog = display_.WaitForWindow(title, 60s);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(zktest::WaitUntil([&] { return onceEach("< 0 RD_PAGE result=0"); }, 60s)) << "both labels read back";
    ASSERT_TRUE(CloseDialog(dialog, title));

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

TEST_F(ServiceWindowsJourney, TheDevelopersLookupTableGoesBackToTheDriveAsItWasRead)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    // The README's drive with a lookup table.
    zktest::DriveSession session(display_, {"--fixture", FIXTURES "/lookup-table.fixture"});
    WindowId window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();
    // The developer's tools need the developer's access level: Extra >
    // Access Level, from 2 : User down to 5 : Developer. The main window is
    // built anew with the level's tasks.
    zktest::ChooseMenuItem(window, {"alt+e", "a"});
    const WindowId levels = display_.WaitForWindow("Access Level : Inverter", zktest::kStepLimit);
    ASSERT_NE(levels, 0u) << "the access level dialog";
    zktest::PressKeys(levels, "Down Down Down alt+o");
    window = session.WaitForDriveWindowAfter(window);
    ASSERT_NE(window, 0u) << "the main window at the developer's level";

    // Maximised, tall enough to show the developer pane's buttons; its task
    // opens it, and it reads the drive at once. Clicked before the bar is
    // whole, the sixth entry could be another task.
    ASSERT_TRUE(zktest::MaximizeWindow(display_, window));
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return zktest::TaskEntryCount(zktest::WindowImage::Capture(window)) == kDeveloperLevelTasks; },
        zktest::kStepLimit))
        << "the developer's level's tasks";
    ASSERT_TRUE(zktest::ClickTaskEntry(window, kDeveloperTask)) << "the developer's task";
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return LookupTableImage(session.Log(), "RD_PAGE").size() == kLookupTableBytes; }, 60s))
        << "the whole lookup table read";
    // Read again, by its button, then Write. A click right after the pane's
    // own read can go unanswered; a person clicks again, and so does this.
    const std::string header = "address=" + std::to_string(kLookupTable) + " ";
    std::optional<int> buttonsY;
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return (buttonsY = LowestButtonMiddle(zktest::WindowImage::Capture(window), kButtonFaceX)).has_value(); },
        60s))
        << "the pane's buttons";
    const auto clickUntil = [&](int x, const std::string& frame, int count) {
        return zktest::WaitUntil(
            [&] {
                zktest::ClickAt(window, x, *buttonsY);
                return zktest::WaitUntil([&] { return CountFrameLogLines(session.Log(), frame, header) >= count; }, 2s);
            },
            60s);
    };
    ASSERT_TRUE(clickUntil(kReadX, "> 0 RD_PAGE", 2)) << "read again";
    zktest::SaveScreenshot("service-developer-read");
    // The fault "gain-typed" types another gain into its cell (the first
    // key opens its editor) before the write, which then writes it.
    if (zktest::JourneyFault("gain-typed")) {
        zktest::ClickAt(window, kGainX, *buttonsY - kGainAboveButtons);
        zktest::TypeTextInFocus("0.75");
        zktest::PressKeysInFocus("Return");
    }
    ASSERT_TRUE(clickUntil(kWriteX, "> 0 WR_PAGE", 1)) << "written";
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return LookupTableImage(session.Log(), "WR_PAGE").size() == kLookupTableBytes; }, 60s))
        << "the whole lookup table written";
    const MemoryImage written = LookupTableImage(session.Log(), "WR_PAGE");
    const MemoryImage read = LookupTableImage(session.Log(), "RD_PAGE");
    EXPECT_TRUE(written == read) << FirstDifference(written, read);

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

TEST_F(ServiceWindowsJourney, DeviceInformationShowsTheSerialNumberAndFirmwareVersion)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    // The fault "other-serial-number" plays a drive whose serial number has
    // one digit changed, which the check of the number shown must notice.
    std::vector<std::string> drive;
    if (zktest::JourneyFault("other-serial-number")) {
        const fs::path other = home_ / "other-serial-number.fixture";
        std::ofstream(other) << "table 2 = 01 10 03 90 02 05 12 20 26 01 15 \"DV075\":5 \"26080417\":8 zeros:4 01 20 26 03\n";
        drive = {"--fixture", FIXTURES "/default.fixture", other.string()};
    }
    zktest::DriveSession session(display_, drive);
    const WindowId window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();

    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "d"}));
    const WindowId info = session.WaitForWindowTitled("Device Info : Inverter");
    ASSERT_NE(info, 0u) << "Selection, Device Info";
    // Moved into the screen's top left corner, where the fields rendered for
    // comparison at the bottom right leave it whole, as a person moves a
    // window to read it.
    ASSERT_TRUE(zktest::MoveWindow(info, 0, 0));
    // Its values are painted text: a field must equal, pixel for pixel, a
    // field of the same kind and size rendered with the expected text. Each
    // field is as wide as its widest value needs, so each size is tried.
    std::vector<zktest::ImageArea> sizes;
    ASSERT_TRUE(zktest::WaitUntil(
        [&] {
            sizes = FieldSizes(zktest::WindowImage::Capture(info), kReadOnlyField);
            return !sizes.empty();
        },
        60s))
        << "the value fields";
    const std::vector<std::string> texts{kSerialNumber, kFirmwareVersion, kOtherSerialNumber, kOtherFirmwareVersion};
    RenderedFields rendered(home_, sizes, texts);
    const zktest::WindowImage expected = rendered.Capture(display_);
    ASSERT_FALSE(expected.IsEmpty()) << "the rendering";
    const std::vector<zktest::ImageArea> fields = rendered.Insides();
    ASSERT_EQ(fields.size(), sizes.size() * texts.size());
    const auto holds = [&](const zktest::WindowImage& shown, size_t text) {
        for (size_t size = 0; size < sizes.size(); ++size) {
            if (zktest::HoldsArea(shown, expected, fields[size * texts.size() + text]))
                return true;
        }
        return false;
    };

    zktest::WindowImage shown;
    // Another number shown ends the wait too: it will not turn into the right one.
    zktest::WaitUntil(
        [&] {
            zktest::FocusWindow(info);
            shown = zktest::WindowImage::Capture(info);
            return (holds(shown, 0) && holds(shown, 1)) || holds(shown, 2) || holds(shown, 3);
        },
        zktest::kStepLimit);
    zktest::SaveScreenshot("service-device-info");
    EXPECT_TRUE(holds(shown, 0) && holds(shown, 1)) << "the serial number and the firmware version";
    EXPECT_FALSE(holds(shown, 2)) << "another serial number";
    EXPECT_FALSE(holds(shown, 3)) << "another firmware version";

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace
