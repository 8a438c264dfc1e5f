/*
 * Checks the parts of the batch model that turn command-line text into decisions: the run's plan
 * of steps, the kind of a download file, the target of an export, and the firmware version with
 * the decision to flash. None of them needs a window or a drive, so the tests are mostly tables of
 * input and expected result. The plan tests put the options into a BatchPlanInput, let
 * MakeBatchPlan order them, and compare each step as one line of text, so a wrong order shows up
 * as clearly as a wrong step.
 */
#include "app/model/batch_plan.h"
#include "app/model/export_target.h"
#include "app/model/firmware_version_check.h"

#include <gtest/gtest.h>

namespace {

using app::BatchOptions;

struct PlanCase {
    const char* name;
    bool batch;
    std::wstring interface_;
    BatchOptions options;
    // One DescribeBatchStep line for each step, in run order. An empty list means the plan itself
    // is empty, which differs from a plan that holds only the end step.
    std::vector<std::wstring> expected;
};

BatchOptions Downloads(std::vector<std::wstring> files)
{
    BatchOptions options;
    options.download_ = std::move(files);
    return options;
}

// Sets every option except the conversion, which would displace all the others; Import adds that
// one. The four download files stand in the reverse of the order they should run in and mix upper
// and lower case, so a plan that merely kept the given order would fail the comparison.
BatchOptions Everything()
{
    BatchOptions options;
    options.reset_ = true;
    options.mmi_language_ = L"de_DE";
    options.export_ = L"::o.xml";
    options.update_ = L"3.90;a.rec";
    options.eol_ = L"e.txt";
    options.download_ = {L"m.INVMOT", L"p.inv", L"d.invdownload", L"f.REC"};
    return options;
}

// Takes its options by value, so a case can lay a conversion over Everything() or over empty
// options without changing what it was given.
BatchOptions Import(BatchOptions options)
{
    options.import_ = L"sets/M7_0815_Appl.csv";
    return options;
}

BatchOptions Update(std::wstring text)
{
    BatchOptions options;
    options.update_ = std::move(text);
    return options;
}

// Builds the plan for one case and turns it into comparable text. hasOptions_ is derived from the
// options here, so a case cannot contradict itself.
std::vector<std::wstring> Describe(const PlanCase& c)
{
    app::BatchPlanInput input;
    input.batchMode_ = c.batch;
    input.hasOptions_ = !c.options.IsEmpty();
    input.interface_ = c.interface_;
    input.options_ = c.options;
    // Only the two Solvane extensions are set. The cases rely on the defaults of
    // DownloadExtensions for inv, invmot and invdownload.
    input.extensions_.solvane_ = L"svpar";
    input.extensions_.solvaneE_ = L"sveset";
    std::vector<std::wstring> lines;
    for (const app::BatchStep& step : app::MakeBatchPlan(input))
        lines.push_back(app::DescribeBatchStep(step));
    return lines;
}

TEST(BatchPlan, StepsInRunOrder)
{
    const std::wstring batch = L"log Switch to batch mode";
    // Batch mode starts its plan with the log line and finishes with close or fail; outside it a
    // plan that is not empty finishes with end. The checks are ranked: without an interface only
    // E130 appears, though c.txt would also earn an E132. With b.INV, a.rec and c.txt, batch mode
    // names c.txt and fails without a job, while outside batch mode a.rec and then b.INV still
    // run. On a Solvane port the E134 text lists the refused downloads in the order given and
    // leaves out p.inv, because parameter files are accepted there.
    const PlanCase cases[] = {
        {"nothing asked, no batch mode", false, L"", {}, {}},
        {"batch alone", true, L"COM3", {}, {batch, L"error E131 Batch mode without anything to do!", L"fail"}},
        {"no interface: E130 before anything", true, L"", Downloads({L"c.txt"}),
         {batch, L"error E130 Interface argument -i is missing!", L"fail"}},
        {"kinds ordered, case ignored, unknown named first and the run stops", true, L"COM3",
         Downloads({L"b.INV", L"a.rec", L"c.txt"}),
         {batch, L"error E132 Invalid file type. File 'c.txt' not downloaded!", L"fail"}},
        {"outside batch mode unknown files are named, the rest runs", false, L"",
         Downloads({L"b.INV", L"a.rec", L"c.txt", L"x"}),
         {L"error E132 Invalid file type. File 'c.txt' not downloaded!",
          L"error E132 Invalid file type. File 'x' not downloaded!", L"job firmware a.rec", L"job download b.INV",
          L"end"}},
        {"every job in its place", true, L"COM3", Everything(),
         {batch, L"job firmware a.rec version=3.90", L"job firmware f.REC", L"job download d.invdownload",
          L"job download p.inv", L"job download m.INVMOT", L"job reset", L"job language de_DE",
          L"job export ::o.xml", L"job eol e.txt", L"close"}},
        {"conversion alone whatever else is asked, without an interface", true, L"", Import(Everything()),
         {batch, L"job convert sets/M7_0815_Appl.csv", L"close"}},
        {"conversion ignored outside batch mode", false, L"", Import({}), {L"end"}},
        {"version before the first semicolon", true, L"COM3", Update(L"01.23;C:\\fw\\drive.rec;x"),
         {batch, L"job firmware C:\\fw\\drive.rec;x version=01.23", L"close"}},
        {"no semicolon: the whole text is the file", true, L"COM3", Update(L"fw.rec"),
         {batch, L"job firmware fw.rec", L"close"}},
        {"a Solvane port refuses the jobs for Dravik drives at once, naming them", true,
         L"serial.drivesupport:COM4", Everything(),
         {batch,
          L"error E134 Port 'serial.drivesupport:COM4' is a Solvane port, which takes parameter files (-d) only: "
          L"-u, -d m.INVMOT, -d d.invdownload, -d f.REC, -r, -m, -x, -e not possible!",
          L"fail"}},
        {"a Solvane port takes parameter files, its own and those that name their family", true,
         L"serial.drivesupport:COM4", Downloads({L"a.svpar", L"b.SVESET", L"c.inv"}),
         {batch, L"job download a.svpar", L"job download b.SVESET", L"job download c.inv", L"close"}},
        {"outside batch mode a Solvane port leaves the jobs for Dravik drives out", false,
         L"serial.drivesupport:COM4[2]", [] {
             // Two options are needed in one case, so a lambda called on the spot builds them. The
             // parameter file still runs, and only the reset is refused.
             BatchOptions options = Downloads({L"p.svpar"});
             options.reset_ = true;
             return options;
         }(),
         {L"error E134 Port 'serial.drivesupport:COM4[2]' is a Solvane port, which takes parameter files (-d) only: "
          L"-r not possible!",
          L"job download p.svpar", L"end"}},
        {"a folder's dot is no extension", true, L"COM3", Downloads({L"dir.rec/file", L".inv"}),
         {batch, L"error E132 Invalid file type. File 'dir.rec/file' not downloaded!",
          L"error E132 Invalid file type. File '.inv' not downloaded!", L"fail"}},
    };
    // The case name is printed on a mismatch, as the loop gives every failure the same source
    // line.
    for (const PlanCase& c : cases)
        EXPECT_EQ(Describe(c), c.expected) << c.name;
}

// Checks text_, the line the runner writes to the log before a job, and not the description used
// above. The two differ: for the update 3.90;a.rec the description splits off the version, while
// the log line quotes the argument whole.
TEST(BatchPlan, JobsCarryTheirLogLines)
{
    app::BatchPlanInput input;
    input.batchMode_ = true;
    input.hasOptions_ = true;
    input.interface_ = L"COM3";
    input.options_ = Everything();
    std::vector<std::wstring> lines;
    for (const app::BatchStep& step : app::MakeBatchPlan(input)) {
        // Error and closing steps are left out; a job added to Everything() needs its line in the
        // expected list at the place where it runs.
        if (step.kind_ == app::BatchStepKind::kJob)
            lines.push_back(step.text_);
    }
    const std::vector<std::wstring> expected = {
        L"Firmware update: '3.90;a.rec'", L"Firmware update: 'f.REC'",  L"File download: 'd.invdownload'",
        L"File download: 'p.inv'",        L"File download: 'm.INVMOT'", L"Reset error",
        L"Language text download: 'de_DE'", L"Save file: '::o.xml'",   L"Save EOL file: 'e.txt'"};
    EXPECT_EQ(lines, expected);
}

// The extensions come from the brand and replace the default ones, so x.inv is unknown here
// although it is a parameter file in the plan tests. Firmware is the exception: x.rec is
// recognised without the brand naming it. Case never matters, as x.PDL and x.Mot show.
TEST(BatchPlan, BrandExtensionsDecideTheKind)
{
    const app::DownloadExtensions brand{L"pdl", L"par", L"mot", L"sp", L""};
    EXPECT_EQ(app::ClassifyDownloadFile(L"x.PDL", brand), app::DownloadFileType::kDownload);
    EXPECT_EQ(app::ClassifyDownloadFile(L"x.par", brand), app::DownloadFileType::kParameter);
    EXPECT_EQ(app::ClassifyDownloadFile(L"x.Sp", brand), app::DownloadFileType::kParameter);
    EXPECT_EQ(app::ClassifyDownloadFile(L"x", brand), app::DownloadFileType::kUnknown) << "no extension of its own";
    EXPECT_EQ(app::ClassifyDownloadFile(L"x.Mot", brand), app::DownloadFileType::kMotor);
    EXPECT_EQ(app::ClassifyDownloadFile(L"x.inv", brand), app::DownloadFileType::kUnknown);
    EXPECT_EQ(app::ClassifyDownloadFile(L"x.rec", brand), app::DownloadFileType::kFirmware);
}

// A recognised prefix wins over the suffix and is cut from the path: ::o.csv is an export of all
// objects to o.csv, not a CSV export. Both prefix and suffix are compared with case, so :D: is no
// prefix and stays in the path, and o.CSV falls through to the plain parameter file.
TEST(ExportTarget, PrefixesBeforeSuffixWithCase)
{
    using Kind = app::ExportTargetKind;
    const struct {
        std::wstring text;
        Kind kind;
        std::wstring path;
    } cases[] = {
        {L"::o.xml", Kind::kAllObjectsXml, L"o.xml"},
        {L"::o.csv", Kind::kAllObjectsXml, L"o.csv"},
        {L":#:o.xml", Kind::kParametersXml, L"o.xml"},
        {L":d:o.invdownload", Kind::kDownloadFile, L"o.invdownload"},
        {L":D:o.invdownload", Kind::kParameterFile, L":D:o.invdownload"},
        {L"o.csv", Kind::kParameterCsv, L"o.csv"},
        {L"o.CSV", Kind::kParameterFile, L"o.CSV"},
        {L"o.inv", Kind::kParameterFile, L"o.inv"},
    };
    for (const auto& c : cases) {
        const app::ExportTarget target = app::ParseExportTarget(c.text);
        EXPECT_EQ(target.kind_, c.kind) << c.text;
        EXPECT_EQ(target.path_, c.path) << c.text;
        // Among these kinds the parameter CSV is the one that gets by without the MMI data.
        EXPECT_EQ(target.NeedsMmiData(), c.kind != Kind::kParameterCsv) << c.text;
    }
}

TEST(FirmwareVersion, ParseAndFormat)
{
    const struct {
        std::wstring text;
        std::optional<uint32_t> version;
    } cases[] = {
        {L"3.90", 0x3005A}, {L"01.23", 0x10017}, {L"0.0", 0}, {L"255.65535", 0xFFFFFF},
        {L"32768.5", 0x80000005}, {L"65535.65535", 0xFFFFFFFF},
        {L"3", std::nullopt}, {L"x", std::nullopt}, {L"3.", std::nullopt}, {L".5", std::nullopt},
        {L"3.9a", std::nullopt}, {L"65536.0", std::nullopt}, {L"", std::nullopt}, {L"-1.2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::ParseFirmwareVersion(c.text), c.version) << c.text;
    // Formatting pads the major part to two digits, so 3.90 comes back as 03.90 and text does not
    // survive a round trip unchanged.
    EXPECT_EQ(app::FormatFirmwareVersion(0x3005A), L"03.90");
    EXPECT_EQ(app::FormatFirmwareVersion(0x10017), L"01.23");
    EXPECT_EQ(app::FormatFirmwareVersion(0xFFFFFFFF), L"65535.65535");
}

// The file is 3.90 throughout. An equal device is skipped and an older one is flashed, whether or
// not somebody is there to answer. Only a newer device depends on that: 3.91 asks the user, or is
// refused in an unattended run. 0x2FFFF is 2.65535, older despite its larger minor part.
TEST(FirmwareVersion, Decisions)
{
    using D = app::FirmwareVersionDecision;
    const uint32_t file = 0x3005A;
    const struct {
        uint32_t device;
        bool unattended;
        D decision;
    } cases[] = {
        {0x3005A, true, D::kSkipEqual},    {0x3005A, false, D::kSkipEqual},
        {0x30059, true, D::kFlash},        {0x2FFFF, false, D::kFlash},
        {0x3005B, false, D::kAskOverwrite}, {0x3005B, true, D::kRefuseNewer},
        // Unsigned: the high bit is a large version, not a negative one.
        {0x80000000, true, D::kRefuseNewer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::DecideFirmwareUpdate(file, c.device, c.unattended), c.decision) << std::hex << c.device;
}

} // namespace
