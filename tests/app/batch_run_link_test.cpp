// The built program run from the command line as a production line runs it:
// COM3 is one end of a socat pair in the port map, dravik-emu serves the
// other and logs every frame; the exit status, the standard streams, the
// log file and the files written tell the result.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/x11_windows.h"
#include "support/emulator_frame_log.h"
#include "support/file_bytes.h"
#include "support/spawned_process.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zktest::Contains;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One S-record line: type, byte count, address, data and checksum.
std::string SRecord(char type, unsigned address, int addressBytes, const std::vector<unsigned>& data)
{
    std::vector<unsigned> bytes;
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.push_back((address >> (8 * i)) & 0xFF);
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = static_cast<unsigned>(bytes.size() + 1);
    std::string line = std::string("S") + type;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    line += hex;
    for (unsigned byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02X", byte);
        line += hex;
        sum += byte;
    }
    std::snprintf(hex, sizeof hex, "%02X", ~sum & 0xFF);
    return line + hex + "\n";
}

// A small firmware image of device kind 1, which needs no special level.
std::string FirmwareFile()
{
    return SRecord('0', 0, 2, {'f', 'w'}) + SRecord('1', 0x1000, 2, {0x01, 0x22, 0x33, 0x44})
           + SRecord('1', 0x1004, 2, {0x55, 0x66}) + SRecord('9', 0x1000, 2, {});
}

class BatchRun : public ::testing::Test {
protected:
    BatchRun()
    {
        fs::create_directories(folder_);
        const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf";
        fs::create_directories(settings.parent_path());
        std::ofstream(settings) << "[Ports]\nCOM3=" << portA_ << "\n";
    }

    // The drive behind COM3 (a bare "M" at firmware 3.90, unless the test
    // names fixtures), then the emulator's switches.
    void StartDrive(const std::vector<std::string>& extra = {},
                    const std::vector<std::string>& fixtures = {"m-3.90.fixture"})
    {
        socat_ = std::make_unique<zktest::SpawnedProcess>(
            std::vector<std::string>{"socat", "pty,raw,echo=0,link=" + portA_, "pty,raw,echo=0,link=" + portB_});
        ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(portA_) && fs::exists(portB_); }, 5s));
        // Unpaced: these runs check what the jobs do, and a paced line only
        // makes every complete read wait on wire time.
        std::vector<std::string> arguments{DRAVIK_EMU, "--serial", portB_, "--baud", "0", "--log", frames_.string()};
        for (const std::string& fixture : fixtures)
            arguments.insert(arguments.end(), {"--fixture", FIXTURES "/" + fixture});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        emulator_ = std::make_unique<zktest::SpawnedProcess>(arguments);
        ASSERT_EQ(emulator_->ReadLine().rfind("listening", 0), 0u);
    }

    // A drive with a firmware loader, which hears the line speed only on a
    // pseudo-terminal the program opens itself: COM3 maps to the emulator's
    // own link, no socat pair between.
    void StartLoaderDrive(const std::vector<std::string>& extra = {})
    {
        const std::string link = (home_ / "loader-com3").string();
        const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf";
        std::ofstream(settings) << "[Ports]\nCOM3=" << link << "\n";
        std::vector<std::string> arguments{DRAVIK_EMU, "--pty", link, "--loader", "--flash-range", "0x1000:0x2000",
                                           "--log", frames_.string(), "--fixture", FIXTURES "/m-3.90.fixture"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        emulator_ = std::make_unique<zktest::SpawnedProcess>(arguments);
        ASSERT_EQ(emulator_->ReadLine().rfind("listening", 0), 0u);
    }

    // Runs the program to its end; its exit status.
    int Run(const std::vector<std::string>& arguments)
    {
        zktest::ProgramRun program(arguments, folder_);
        const int status = program.Wait(180s);
        output_ = program.Output();
        errors_ = program.Errors();
        EXPECT_FALSE(zktest::HasToolkitFault(errors_)) << errors_;
        return status;
    }

    std::string Log(const std::string& name = "Log-COM3.txt") const { return zktest::ReadBytes(folder_ / name); }
    std::string Frames() const { return zktest::ReadBytes(frames_); }
    fs::path File(const std::string& name) const { return folder_ / name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder_ / name) << text; }

    const fs::path home_ = std::getenv("HOME");
    const fs::path folder_ = home_ / "run";
    const fs::path frames_ = home_ / "frames.log";
    const std::string portA_ = (home_ / "ttyA").string();
    const std::string portB_ = (home_ / "ttyB").string();
    std::unique_ptr<zktest::SpawnedProcess> socat_;
    std::unique_ptr<zktest::SpawnedProcess> emulator_;
    std::string output_;
    std::string errors_;
};

TEST_F(BatchRun, MissingInterfaceOrNothingToDoFailsBeforeAnyDrive)
{
    EXPECT_EQ(Run({"-b", "-q"}), 1) << errors_;
    EXPECT_TRUE(Contains(output_, "Switch to batch mode")) << output_;
    EXPECT_TRUE(Contains(errors_, "E130 Interface argument -i is missing!")) << errors_;
    EXPECT_TRUE(EndsWith(Log("Log-.txt"), "Return (1)\n") || EndsWith(Log("Log-.txt"), "Return (1)"))
        << Log("Log-.txt");

    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3"}), 1) << errors_;
    EXPECT_TRUE(Contains(errors_, "E131 Batch mode without anything to do!")) << errors_;
    EXPECT_TRUE(Contains(Log(), "Return (1)")) << Log();
}

TEST_F(BatchRun, AnUnmappedPortSaysWhereAndHowToMapIt)
{
    const std::string settings = (fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf").string();
    for (const std::string port : {"COM7", "FOO"}) {
        EXPECT_EQ(Run({"-b", "-q", "-i", port, "-r"}), 1) << errors_;
        EXPECT_TRUE(Contains(errors_, "E106 Port '" + port + "' was not found in [Ports] of '" + settings + "'!"))
            << errors_;
        EXPECT_FALSE(Contains(errors_, "E109")) << errors_;
    }
}

// The emulator on TCP is reached as tcp.ziv:NAME?HOST, at the port the
// settings give in place of 80.
TEST_F(BatchRun, ATcpPortStringReachesTheDriveOnTcp)
{
    emulator_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
        DRAVIK_EMU, "--tcp", "0", "--log", frames_.string(), "--fixture", FIXTURES "/m-3.90.fixture"});
    const std::string listening = emulator_->ReadLine();
    const auto colon = listening.rfind(':');
    ASSERT_EQ(listening.rfind("listening tcp 127.0.0.1:", 0), 0u) << listening;
    std::ofstream(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf")
        << "[DriveLink]\nTcpServicePort=" << listening.substr(colon + 1) << "\n";
    EXPECT_EQ(Run({"-b", "-q", "-i", "tcp.ziv:emu?127.0.0.1", "-r"}), 0) << errors_;
    EXPECT_GE(zktest::CountFrameLogLines(frames_, " > ", "table=133"), 1) << Frames();
    EXPECT_TRUE(Contains(Log("Log-EMU_127.0.0.1.txt"), "Return (0)")) << errors_;
}

TEST_F(BatchRun, UnknownDownloadFilesAreAllReportedBeforeAnyJobTouchesTheDrive)
{
    StartDrive();
    Write("a.rec", FirmwareFile());
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-d", "a.rec", "b.inv", "c.txt", "d.doc"}), 1) << errors_;
    EXPECT_TRUE(Contains(errors_, "E132 Invalid file type. File 'c.txt' not downloaded!")) << errors_;
    EXPECT_TRUE(Contains(errors_, "E132 Invalid file type. File 'd.doc' not downloaded!")) << errors_;
    EXPECT_FALSE(Contains(Log(), "Firmware update: 'a.rec'")) << Log();
    EXPECT_EQ(Frames(), "");
}

TEST_F(BatchRun, ResetErrorAnswersByTheDrivesReply)
{
    StartDrive();
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-r"}), 0) << errors_;
    EXPECT_TRUE(Contains(Log(), "Reset error")) << Log();
    EXPECT_GE(zktest::CountFrameLogLines(frames_, " > ", "table=133"), 1) << Frames();
}

TEST_F(BatchRun, ARefusedAcknowledgementFailsTheRun)
{
    StartDrive({"--answer", "133=49"});
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-r"}), 1) << errors_;
    EXPECT_TRUE(Contains(Log(), "Return (1)")) << Log();
}

TEST_F(BatchRun, ExportsWriteTheFormTheTargetNames)
{
    // A drive with parameters and panel records, which answers every value
    // a complete read asks for.
    StartDrive({}, {"default.fixture"});
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-x", "::all.xml"}), 0) << errors_ << Log();
    EXPECT_TRUE(Contains(zktest::ReadBytes(File("all.xml")), "<DevParameterVector>"));
    // Value tables and all: a strict parser takes the whole file.
    EXPECT_EQ(std::system(("xmllint --noout " + File("all.xml").string()).c_str()), 0);

    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-x", "values.csv"}), 0) << errors_ << Log();
    const std::string readCsv = "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], newline=''), "
                                "delimiter=';')); sys.exit(0 if rows[0][0] == 'Number' and len(rows) > 10 else 1)\" ";
    EXPECT_EQ(std::system((readCsv + File("values.csv").string()).c_str()), 0);

    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-x", ":d:set.invdownload"}), 0) << errors_ << Log();
    EXPECT_TRUE(Contains(zktest::ReadBytes(File("set.invdownload")).substr(0, 64), "*U2*"));

    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-e", "eol.txt"}), 0) << errors_ << Log();
    const std::string eol = zktest::ReadBytes(File("eol.txt"));
    EXPECT_TRUE(Contains(eol, "DATETIME") && Contains(eol, "PCSVERSION")) << eol;

    // Nothing of a file that is no parameter file reaches the drive.
    Write("broken.inv", "no parameters here");
    const int framesBefore = zktest::CountFrameLogLines(frames_, " > ", "");
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-d", "broken.inv"}), 1) << errors_ << Log();
    EXPECT_EQ(zktest::CountFrameLogLines(frames_, " > ", ""), framesBefore);
}

// Each connection the emulator saw, opened by its Online, and how often it
// answered each request in it: service, table, address, mode and payload
// tell one record of a table from another.
std::vector<std::map<std::string, int>> RequestsPerConnection(const fs::path& frames)
{
    std::vector<std::map<std::string, int>> connections;
    std::ifstream log(frames);
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        std::string time, direction, address, service, sequence;
        if (!(words >> time >> direction >> address >> service >> sequence) || direction != ">")
            continue;
        if (service == "ONLINE")
            connections.emplace_back();
        if (connections.empty())
            continue;
        std::string request = service;
        for (std::string word; words >> word;) {
            if (word.rfind("wanted=", 0) != 0)
                request += " " + word;
        }
        ++connections.back()[request];
    }
    return connections;
}

// A complete export logs in for the document's own link and for the panel
// dialog's, and the document, deleted once the file is written, does not
// log in again after the panel read. Nothing is read twice in a link but
// what the connect reads and the complete read asks for again (the
// identification and versions tables), and the two values the shipped
// tables keep in one drive table.
TEST_F(BatchRun, AnExportLogsInOnlyForItsTwoLinks)
{
    StartDrive({}, {"default.fixture"});
    ASSERT_EQ(Run({"-b", "-q", "-i", "COM3", "-x", "::all.xml"}), 0) << errors_ << Log();
    EXPECT_EQ(zktest::CountFrameLogLines(frames_, " > 0 LOGIN ", ""), 2) << Frames();

    const std::vector<std::map<std::string, int>> connections = RequestsPerConnection(frames_);
    ASSERT_EQ(connections.size(), 2u) << Frames();
    const std::set<std::string> connectAndFullRead{"RD_TABLE table=2 address=0 mode=0 len=0",
                                                   "RD_TABLE table=89 address=0 mode=0 len=0",
                                                   "RD_TABLE table=107 address=0 mode=0 len=0"};
    std::set<std::string> twice;
    for (const auto& [request, count] : connections[0]) {
        EXPECT_LE(count, 2) << request;
        if (count > 1)
            twice.insert(request);
    }
    EXPECT_EQ(twice, connectAndFullRead);
    int tableReads = 0;
    for (const auto& [request, count] : connections[0])
        tableReads += request.rfind("WR_RD_TABLE table=9 ", 0) == 0 ? count : 0;
    EXPECT_EQ(tableReads, 600) << "each parameter record once";

    // The panel dialog's link: its connect, then the panel records, each once.
    for (const auto& [request, count] : connections[1])
        EXPECT_EQ(count, 1) << request;
    EXPECT_EQ(connections[1].count("LOGIN table=0 address=0 mode=0 len=6 4b4f4c42494e"), 1u);
}

// How the emulator logs a parameter record sent to the drive.
constexpr char kParameterWrite[] = "table=9 address=0 mode=0";

// A download file read back from a drive goes into it again; one made for
// another kind of drive is refused there without a person to ask.
TEST_F(BatchRun, ADownloadFileReadBackGoesIntoTheDriveOfItsType)
{
    StartDrive({}, {"default.fixture"});
    ASSERT_EQ(Run({"-b", "-q", "-i", "COM3", "-x", ":d:set.invdownload"}), 0) << errors_ << Log();
    const int writesBefore = zktest::CountFrameLogLines(frames_, " > ", kParameterWrite);
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-d", "set.invdownload"}), 0) << errors_ << Log();
    EXPECT_GT(zktest::CountFrameLogLines(frames_, " > ", kParameterWrite), writesBefore + 10) << Frames();

    emulator_.reset();
    socat_.reset();
    StartDrive({}, {"default.fixture", "mp-1.40.fixture"});
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-d", "set.invdownload"}), 1) << errors_ << Log();
    EXPECT_TRUE(Contains(Log(), "E700")) << Log();
}

TEST_F(BatchRun, LanguageTextsGoIntoTheDrive)
{
    StartDrive({}, {"default.fixture"});
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-m", "de_DE"}), 0) << errors_ << Log();
    EXPECT_TRUE(Contains(Log(), "Language text download: 'de_DE'")) << Log();
    // The German label of parameter 70, which the drive held in another form.
    std::string name;
    for (const char c : std::string("Benutzertext 1")) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        name += hex;
    }
    // The text field is padded with NUL.
    EXPECT_EQ(zktest::CountFrameLogLines(frames_, kParameterWrite, name + "0000"), 1) << Frames();
}

// The conversion needs no drive and no interface; a wrong name or a header
// row fails the run without writing anything.
TEST_F(BatchRun, CsvTablesBecomeAParameterAndADownloadFile)
{
    fs::create_directories(File("sets"));
    Write("sets/M7_0815_Power.csv", "257;2;2;2;0;0;1;Power;Power;kW;0;100;1,5;1,5\n");
    Write("sets/M7_0815_Appl.csv", "1;2;2;2;0;0;1;Min freq;Min freq;Hz;0;400;5;5\n");
    Write("sets/M7_0815_HMI.csv", "5;14;2;2;0;0;1;Panel;Panel;;0;1Fh;0;3\n");
    EXPECT_EQ(Run({"-b", "-q", "-c", "sets/M7_0815_Appl.csv"}), 0) << errors_;
    EXPECT_TRUE(fs::exists(File("sets/M7_0815.defaultm7")));
    EXPECT_TRUE(fs::exists(File("sets/M7_0815.invdownload")));
    // The log names the files written, not the input as if it were saved.
    const std::string log = Log("Log-.txt");
    EXPECT_TRUE(Contains(log, "\nSave file: '" + File("sets/M7_0815.defaultm7").string() + "'\n")) << log;
    EXPECT_TRUE(Contains(log, "\nSave file: '" + File("sets/M7_0815.invdownload").string() + "'\n")) << log;
    EXPECT_FALSE(Contains(log, "_Appl.csv")) << log;
    // Nobody placed the window and nothing was opened: the user's settings
    // get neither geometry nor empty recent-file slots.
    const std::string settings = zktest::ReadBytes(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf");
    for (const char* key : {"Width=", "Height=", "XPosition=", "file1="})
        EXPECT_FALSE(Contains(settings, key)) << key << " in " << settings;

    // A table that is not there is named once.
    Write("sets/X2_B_Appl.csv", "1;2;2;2;0;0;1;Min freq;Min freq;Hz;0;400;5;5\n");
    EXPECT_EQ(Run({"-b", "-q", "-c", "sets/X2_B_Appl.csv"}), 0) << errors_;
    const std::string alone = Log("Log-.txt");
    for (const char* table : {"sets/X2_B_Power.csv", "sets/X2_B_HMI.csv"}) {
        const std::string line = "E10203 Unable to open file '" + File(table).string() + "'!\n";
        const auto first = alone.find(line);
        EXPECT_NE(first, std::string::npos) << alone;
        EXPECT_EQ(alone.find(line, first + 1), std::string::npos) << "once: " << alone;
    }

    Write("sets/X1_A_Appl.csv", "Nr;Group;R;W;U;S;GI;Def;Usr;Unit;Lo;Hi;V2;V\n");
    EXPECT_EQ(Run({"-b", "-q", "-c", "sets/X1_A_Appl.csv"}), 1) << errors_;
    EXPECT_EQ(Run({"-b", "-q", "-c", "sets/X1_Appl.CSV"}), 1) << errors_;
    EXPECT_TRUE(Contains(errors_, "E10208 Invalid type.")) << errors_;
    EXPECT_FALSE(fs::exists(File("sets/X1_A.invdownload")));
}

TEST_F(BatchRun, FirmwareVersionCheckDecidesWithoutFlashing)
{
    StartDrive();
    Write("fw.rec", FirmwareFile());
    Write("broken.rec", "S1130000 this is no record\n");
    struct Case {
        std::string update;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"3.90;fw.rec", 0, "Firmware update not necessary."},
        {"3.89;fw.rec", 1, "is newer than firmware file ('3.89')"},
        {"x;fw.rec", 1, "E133 Invalid version: 'x'!"},
        {"broken.rec", 1, "E121 File broken.rec is not a valid SREC file!"},
        {"broken.rec", 1, "Line 1: a record is \"S\", a digit and at least 4 hexadecimal digits."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-u", c.update}), c.status) << c.update << errors_;
        EXPECT_TRUE(Contains(Log(), c.said)) << c.update << "\n" << Log();
    }
}

TEST_F(BatchRun, FirmwareDownloadWritesTheDriveOrSaysItIsIncomplete)
{
    Write("fw.rec", FirmwareFile());
    StartLoaderDrive();
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-u", "fw.rec"}), 0) << errors_ << Log();
    EXPECT_TRUE(Contains(Frames(), "WR_PAGE")) << Frames();
    EXPECT_TRUE(Contains(Log(), "Firmware update completed: '")) << Log();
    emulator_.reset();

    StartLoaderDrive({"--fail-write-at", "0x1010"});
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM3", "-u", "fw.rec"}), 1) << errors_;
    EXPECT_TRUE(Contains(Log(), "Programming at #00001004 failed.")) << Log();
    EXPECT_TRUE(Contains(Log(), "The firmware in the device is incomplete: run the update again.")) << Log();
}

TEST_F(BatchRun, APortWithoutDriveIsAConnectError)
{
    EXPECT_EQ(Run({"-b", "-q", "-i", "COM9", "-r"}), 1) << errors_;
    EXPECT_TRUE(Contains(Log("Log-COM9.txt"), "COM9")) << Log("Log-COM9.txt");
}

TEST_F(BatchRun, WarningsOnlyKeepsTheConsoleSilentAndTheWholeLogInTheFile)
{
    StartDrive();
    EXPECT_EQ(Run({"-b", "-q", "-w", "-i", "COM3", "-r"}), 0) << errors_;
    EXPECT_FALSE(Contains(output_, "Reset error")) << output_;
    EXPECT_TRUE(Contains(Log(), "Switch to batch mode")) << Log();
    EXPECT_TRUE(Contains(Log(), "Reset error")) << Log();
}

// The lines of text on the log list's white ground, counted as a person
// reads them: bands of rows that hold dark glyph pixels between white ones.
int TextLinesOnWhite(const zktest::WindowImage& image)
{
    constexpr zktest::Rgb kWhite{255, 255, 255};
    constexpr int kListRowWhite = 200;
    constexpr int kDark = 96;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.Height(); ++y) {
        int white = 0;
        int dark = 0;
        for (int x = 0; x < image.Width(); ++x) {
            const zktest::Rgb pixel = image.At(x, y);
            white += pixel == kWhite;
            dark += pixel.red < kDark && pixel.green < kDark && pixel.blue < kDark;
        }
        const bool textRow = white >= kListRowWhite && dark > 0;
        lines += textRow && !inLine;
        inLine = textRow;
    }
    return lines;
}

// A drive that answers slowly, though in time, holds the reset job in its
// connect wait for seconds: the log pane and the lines logged before the
// job are on screen meanwhile, not a blank grey centre.
TEST_F(BatchRun, TheLogPaneShowsItsLinesWhileAJobWaitsForTheDrive)
{
    StartDrive({"--slow", "500"});
    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"-b", "-q", "-i", "COM3", "-r"}, folder_);
    const auto window = display.WaitForWindowTitled(zktest::IsMainWindow, 60s);
    ASSERT_NE(window, 0u) << program.Errors();

    bool drawn = false;
    zktest::WaitUntil(
        [&] {
            drawn = TextLinesOnWhite(zktest::WindowImage::Capture(window)) >= 2;
            return drawn || !program.Running();
        },
        60s);
    // Still waiting when seen: the acknowledgement follows the connect.
    const int acknowledgements = zktest::CountFrameLogLines(frames_, " > ", "table=133");
    EXPECT_TRUE(drawn) << Log();
    EXPECT_EQ(acknowledgements, 0) << "seen only after the wait: " << Frames();
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors() << Log();
}

TEST_F(BatchRun, WithoutBatchModeFailuresLeaveTheWindowOpenAndTheStatusZero)
{
    StartDrive();
    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"-q", "-i", "COM3", "-d", "c.txt", "-r"}, folder_);
    const auto window = display.WaitForWindowTitled(
        [](const std::string& title) { return title.rfind("Inverter", 0) == 0; }, 60s);
    ASSERT_NE(window, 0u) << program.Errors();
    // The reset after the refused file still runs.
    EXPECT_TRUE(zktest::WaitUntil([&] { return Contains(Log(), "Reset error"); }, 60s)) << Log();
    EXPECT_TRUE(zktest::WaitUntil(
        [&] { return zktest::CountFrameLogLines(frames_, " > ", "table=133") >= 1; }, 60s))
        << Frames();
    zktest::RequestCloseUntil(display, window, [&] { return !program.Running(); });
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
    EXPECT_TRUE(Contains(Log(), "E132 Invalid file type. File 'c.txt' not downloaded!")) << Log();
}

} // namespace
