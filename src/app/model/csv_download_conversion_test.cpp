/*
 * Runs the conversion of the CSV parameter tables on real files in a temporary folder and checks
 * what it returns and leaves on disk. The tables below share several row numbers on purpose, so
 * the loaded objects show which row won. Most tests write tables through the fixture, call Convert
 * and compare the result code, the error text and the files; where files are written, the app's
 * own loader reads them back. The fixture swaps the process-wide description sources for the
 * source tree's and puts the former ones back afterwards.
 */
#include "app/model/csv_download_conversion.h"

#include "app/model/download_file_rules.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
#include "support/file_bytes.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Every power and application row: number;group;pwl_rd;pwl_wr;ucsel;status;
// group_index;def_name;usr_name;unit;limit_lo;limit_hi;value_2;value.
const char* const kPower =
    "100;1;2;2;0;0;1;PowerFirst;User;V;0;500;1;2\n"
    "257;1;2;2;0;0;2;Mains;User;V;0;1000;400;400\n"
    "\n"
    "257;1;2;2;0;0;2;MainsLater;User;V;0;1000;1;1\n"
    "101;1;2;2;0;0;3;PowerOwn;User;A;0,5;20;1,5;2,5\n";
// These rows end in "\r\n" and the power rows in "\n", so both line ends are read. Numbers 100 and
// 257 also stand in the power table, 200 comes twice, 1500 lies beyond the 1023 limit, and both
// "10,25" and "-2.5" occur as decimals.
const char* const kApplication =
    "200;1;2;2;0;0;1;Ramp;Ramp user;s;0,5;100;10,25;10,25\r\n"
    "201;1;2;2;0;0;2;Address;Address;ipv4;1;2;3;42\r\n"
    "100;1;2;2;0;0;3;ApplWinsOver;User;V;0;500;7;7\r\n"
    "257;1;2;2;0;0;4;ApplMains;User;V;0;1000;9;9\r\n"
    "200;1;2;2;0;0;1;RampAgain;x;s;0;1;0;0\r\n"
    "1500;1;2;2;0;0;1;Beyond;x;s;0;1;0;0\r\n"
    "202;1;2;2;0;0;5;AVeryLongNameThatIsCut;u;s;-10;10;-2.5;-2.5\r\n";
// The title row is allowed here: its number counts as 0. The same title in the application table
// ends the conversion with kBadNumber. Row 5 spells 31 in three ways: "1Fh" and "1fH" are 1 * 16 +
// 15, and "31" is plain decimal.
const char* const kMmi =
    "Nr;Group;Rd;Wr;Ucsel;Status;Index;Name;User;Unit;Lo;Hi;Def;Value\n"
    "5;0;2;2;0;0;1;Panel;Panel;;1Fh;1fH;31;7\n"
    "31;0;2;2;0;0;1;Skipped;Skipped;;0;0;0;0\n";

// The order of the members matters: installation is built from services, so services has to be
// declared before it and is destroyed after it.
class CsvConversionTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so previous already holds the former sources
    // when they are replaced here.
    CsvConversionTest() : installation(services)
    {
        zkx::SetDescriptionSources(
            {fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(), L""});
        // Follows each change of the sources, so that no template taken from the former ones is
        // used again.
        dravik::InvalidateDravikTemplates();
    }
    ~CsvConversionTest() override
    {
        // The members still exist while the destructor body runs, so previous can be read here.
        zkx::SetDescriptionSources(previous);
        dravik::InvalidateDravikTemplates();
    }

    // The default base gives device type "M7", so the outputs to look for are "M7_0815.defaultm7"
    // and "M7_0815.invdownload".
    std::wstring Input(const std::string& base = "M7_0815")
    {
        return (folder.Path() / (base + "_Appl.csv")).wstring();
    }
    void Write(const std::string& name, const std::string& text) const
    {
        // Binary mode keeps "\n" and "\r\n" as the tables spell them. The temporary stream closes
        // at the end of the statement, so the file is complete before a conversion reads it, and
        // opening it again replaces the table of an earlier case.
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    }
    // Only the application table varies; the other two stay valid, so a refusal can only stem from
    // the text passed in.
    void WriteAll(const std::string& application = kApplication) const
    {
        Write("M7_0815_Power.csv", kPower);
        Write("M7_0815_Appl.csv", application);
        Write("M7_0815_HMI.csv", kMmi);
    }
    app::CsvConversion Convert(const std::wstring& input) { return app::ConvertCsvToDownloadFile(input, L"invdownload"); }
    // Tells only that the file exists, not which conversion wrote it, so it proves "nothing
    // written" only while no earlier step of the same test has made the file.
    bool Written(const std::string& name) const { return fs::exists(folder.Path() / name); }

    zktest::TempFolder folder;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation;
    const zkx::DescriptionSources previous = zkx::GetDescriptionSources();
};

TEST_F(CsvConversionTest, NamesFromTheNormalisedInput)
{
    // "x/.." cancels out and "." drops away. The base "X1_A" ends at the last "_" of
    // "X1_A_Appl.csv", while the device type "X1" ends at the first one; in lower case it
    // completes the extension "defaultx1".
    const app::CsvConversionNames names =
        app::MakeCsvConversionNames(L"/data/x/../sets/./X1_A_Appl.csv", L"invdownload");
    EXPECT_EQ(names.folder_, L"/data/sets");
    EXPECT_EQ(names.application_, L"/data/sets/X1_A_Appl.csv");
    EXPECT_EQ(names.power_, L"/data/sets/X1_A_Power.csv");
    EXPECT_EQ(names.mmi_, L"/data/sets/X1_A_HMI.csv");
    EXPECT_EQ(names.defaultFile_, L"/data/sets/X1_A.defaultx1");
    EXPECT_EQ(names.downloadFile_, L"/data/sets/X1_A.invdownload");
    EXPECT_EQ(names.deviceType_, L"X1");

    // A relative input is resolved against the current folder, and the extension passed in is used
    // without its point.
    const app::CsvConversionNames relative = app::MakeCsvConversionNames(L"sets/M7_0815_Appl.csv", L"pdl");
    EXPECT_EQ(relative.folder_, (fs::current_path() / "sets").wstring());
    EXPECT_EQ(relative.downloadFile_, (fs::current_path() / "sets" / "M7_0815.pdl").wstring());
    // The shell expands variables; a name that holds one literally keeps it.
    EXPECT_EQ(app::MakeCsvConversionNames(L"/d/$HOME_Appl.csv", L"x").defaultFile_, L"/d/$HOME.default$home");
}

TEST_F(CsvConversionTest, WrongInputNameIsRefusedWithAWord)
{
    WriteAll();
    // The content is valid, so the capital letters of ".CSV" are the only ground for the refusal.
    Write("X1_Appl.CSV", kApplication);
    const app::CsvConversion conversion = Convert((folder.Path() / "X1_Appl.CSV").wstring());
    EXPECT_EQ(conversion.result_, app::CsvConversionResult::kWrongName);
    EXPECT_EQ(conversion.errorText_, L"E10208 Invalid type. File = '" + (folder.Path() / "X1_Appl.CSV").wstring() +
                                         L"'!");
    EXPECT_FALSE(Written("X1.defaultx1"));
}

TEST_F(CsvConversionTest, RowsBecomeObjectsUnderEveryLocale)
{
    WriteAll();
    // German writes the decimal sign as ",", so a reader that followed the user's locale would
    // stop at the point of "-2.5", and one bound to "C" without replacing commas would stop at
    // that of "0,5". A locale the machine does not have is skipped.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        const zktest::UserLocale user(locale);
        if (!user.Available())
            continue;
        const app::CsvConversion conversion = Convert(Input());
        ASSERT_EQ(conversion.result_, app::CsvConversionResult::kWritten) << locale << conversion.errorText_;
        EXPECT_TRUE(conversion.missingFiles_.empty());
        // The streamed text is evaluated only when the expectation fails, so front() is reached
        // only with at least one box recorded.
        EXPECT_TRUE(services.messageBoxes.empty()) << services.messageBoxes.front().message;

        const app::LoadedDownloadFile file =
            app::LoadDownloadFile((folder.Path() / "M7_0815.defaultm7").wstring(), 5);
        ASSERT_EQ(file.result_, app::DownloadFileLoad::kLoaded) << file.errorText_;
        EXPECT_EQ(file.kind_, app::DownloadFileKind::kDravik);
        const zkx::InverterParameterObjectVector& v = *file.vector_;
        // The device type keeps its capital letter in the document; only the file extension is put
        // in lower case.
        EXPECT_EQ(v.GetString(0x5000C, L"value", L""), L"M7") << locale;
        // Row 257 comes from the power file's first such row.
        EXPECT_EQ(v.GetString(0x20101, L"def_name", L""), L"Mains") << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x20101, L"value", 0), 400) << locale;
        // The first row of a number wins, in the same file or a later pass.
        EXPECT_EQ(v.GetString(0x200C8, L"def_name", L""), L"Ramp") << locale;
        // Parameter objects sit at 0x20000 plus the row number: 100 is 0x64, hence 0x20064. The
        // application row is kept for 100 although the power table has one too, while 257 above is
        // kept from the power table.
        EXPECT_EQ(v.GetString(0x20064, L"def_name", L""), L"ApplWinsOver") << locale;
        EXPECT_EQ(v.GetString(0x20065, L"def_name", L""), L"PowerOwn") << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x200C8, L"limit_lo", 0), 0.5) << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x200C8, L"value", 0), 10.25) << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x20065, L"limit_lo", 0), 0.5) << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x20065, L"value", 0), 2.5) << locale;
        // An address spans the unsigned range whatever its row says.
        EXPECT_DOUBLE_EQ(v.GetDouble(0x200C9, L"limit_lo", -1), 0) << locale;
        // The row itself gives the limits 1 and 2; they give way to 0 and 2^32 - 1, while its
        // value 42 is kept.
        EXPECT_DOUBLE_EQ(v.GetDouble(0x200C9, L"limit_hi", 0), 4294967295.0) << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x200C9, L"value", 0), 42) << locale;
        // The name is cut to its first 16 characters.
        EXPECT_EQ(v.GetString(0x200CA, L"def_name", L""), L"AVeryLongNameTha") << locale;
        EXPECT_DOUBLE_EQ(v.GetDouble(0x200CA, L"value", 0), -2.5) << locale;
        // 1500 is 0x5DC: the row is read but makes no object.
        EXPECT_FALSE(v.Contains(0x205DC)) << locale;
        // MMI data: "h" in any case reads hexadecimal, the rest decimal; rows
        // 31 and 32 are skipped; a title row makes number 0.
        for (const wchar_t* key : {L"mmi_limit_lo", L"mmi_limit_hi", L"mmi_value_def"})
            EXPECT_EQ(v.GetValue(0xE0005, key, {}), zk::VariantValue(int32_t{31})) << locale << key;
        EXPECT_FALSE(v.Contains(0xE001F)) << locale;
        EXPECT_TRUE(v.Contains(0xE0000)) << locale;

        const app::LoadedDownloadFile download =
            app::LoadDownloadFile((folder.Path() / "M7_0815.invdownload").wstring(), 2);
        ASSERT_EQ(download.result_, app::DownloadFileLoad::kLoaded) << download.errorText_;
        EXPECT_EQ(download.kind_, app::DownloadFileKind::kUpdate);
        EXPECT_DOUBLE_EQ(download.vector_->GetDouble(0x200C8, L"value", 0), 10.25) << locale;
    }
}

TEST_F(CsvConversionTest, UnreadableNumbersStopBeforeAnyFile)
{
    // The bad field is a different one in nearly every case: a word for the row number, a dotted
    // address as a limit, "zero" in a row that would make no object, a row of 13 fields instead of
    // 14, and "1x", where digits are followed by other text.
    const struct {
        const char* name;
        std::string application;
    } cases[] = {
        {"a title row", "Nr;Group;Rd;Wr;Ucsel;Status;Index;Name;User;Unit;Lo;Hi;Def;Value\n"},
        {"a dotted address", "201;1;2;2;0;0;2;Address;Address;ipv4;192.168.0.1;2;3;42\n"},
        {"a number beyond 1023 is still read", "1500;1;2;2;0;0;1;Beyond;x;s;zero;1;0;0\n"},
        {"a missing field", "200;1;2;2;0;0;1;Ramp;Ramp user;s;0;100;10\n"},
        {"a repeated row is still read", "200;1;2;2;0;0;1;R;R;s;0;1;0;0\n200;1;2;2;0;0;1;R;R;s;0;1;0;1x\n"},
    };
    for (const auto& c : cases) {
        WriteAll(c.application);
        const app::CsvConversion conversion = Convert(Input());
        EXPECT_EQ(conversion.result_, app::CsvConversionResult::kBadNumber) << c.name;
        EXPECT_NE(conversion.errorText_.find(L"E10206"), std::wstring::npos) << c.name;
        // All cases share one folder, so this also relies on none of the earlier cases having
        // written a file.
        EXPECT_FALSE(Written("M7_0815.defaultm7")) << c.name;
        EXPECT_FALSE(Written("M7_0815.invdownload")) << c.name;
    }
}

TEST_F(CsvConversionTest, AnInputWithoutParametersLeavesTheOldFilesAlone)
{
    const struct {
        const char* name;
        std::string application;
    } cases[] = {
        {"an empty file", ""},
        {"blank lines", "\n\n\n"},
        {"blank Windows lines", "\r\n\r\n"},
        {"a byte-order mark and a blank line", "\xEF\xBB\xBF\n"},
    };
    for (const auto& c : cases) {
        WriteAll(c.application);
        // Written anew for each case, so that damage done by one case cannot carry over. The
        // contents are compared below, since mere existence would not show an overwrite.
        Write("M7_0815.defaultm7", "good default");
        Write("M7_0815.invdownload", "good download");
        const app::CsvConversion conversion = Convert(Input());
        EXPECT_EQ(conversion.result_, app::CsvConversionResult::kNoParameters) << c.name;
        // The number E10206 also opens the bad-number text; result_ is what tells the two apart.
        EXPECT_EQ(conversion.errorText_, L"E10206 Invalid format. File = '" + Input() + L"'!") << c.name;
        EXPECT_EQ(zktest::ReadBytes(folder.Path() / "M7_0815.defaultm7"), "good default") << c.name;
        EXPECT_EQ(zktest::ReadBytes(folder.Path() / "M7_0815.invdownload"), "good download") << c.name;
    }
}

TEST_F(CsvConversionTest, MissingCompanionsAreNamedAndLeftOut)
{
    Write("M7_0815_Appl.csv", kApplication);
    const app::CsvConversion conversion = Convert(Input());
    ASSERT_EQ(conversion.result_, app::CsvConversionResult::kWritten);
    // The order counts in this comparison: the power file is reported before the HMI file.
    const std::vector<std::wstring> missing = {(folder.Path() / "M7_0815_Power.csv").wstring(),
                                               (folder.Path() / "M7_0815_HMI.csv").wstring()};
    EXPECT_EQ(conversion.missingFiles_, missing);
    const app::LoadedDownloadFile file = app::LoadDownloadFile((folder.Path() / "M7_0815.defaultm7").wstring(), 5);
    ASSERT_EQ(file.result_, app::DownloadFileLoad::kLoaded);
    // With no power table, 257 (0x101) falls to the application row.
    EXPECT_EQ(file.vector_->GetString(0x20101, L"def_name", L""), L"ApplMains");
    EXPECT_FALSE(file.vector_->Contains(0xE0005));
}

// "link/.." leads where the system takes it, out of the link's target, not
// back to the folder that holds the link: the tables found there convert.
TEST_F(CsvConversionTest, AFolderReachedThroughALinkAndItsParentIsTheOneTheSystemFinds)
{
    const fs::path real = folder.Path() / "real";
    fs::create_directories(real / "inner");
    fs::create_directories(real / "sets");
    fs::create_directory_symlink(real / "inner", folder.Path() / "link");
    // The first element names std::pair to fix the element type; the braced ones after it could
    // not be deduced alone.
    for (const auto& [name, text] : {std::pair{"M7_0815_Appl.csv", kApplication}, {"M7_0815_Power.csv", kPower},
                                     {"M7_0815_HMI.csv", kMmi}})
        std::ofstream(real / "sets" / name, std::ios::binary) << text;

    // Joining paths with "/" does not resolve "..", so the conversion receives it. By the text
    // alone the folder would be "sets" beside the link, which does not exist.
    const app::CsvConversion conversion = Convert((folder.Path() / "link" / ".." / "sets" / "M7_0815_Appl.csv").wstring());
    ASSERT_EQ(conversion.result_, app::CsvConversionResult::kWritten) << conversion.errorText_;
    EXPECT_TRUE(conversion.missingFiles_.empty());
    // canonical also resolves links in the path of the temporary folder itself.
    EXPECT_EQ(conversion.names_.folder_, fs::canonical(real / "sets").wstring());
    EXPECT_TRUE(fs::exists(real / "sets" / "M7_0815.defaultm7"));
    EXPECT_TRUE(fs::exists(real / "sets" / "M7_0815.invdownload"));
}

TEST_F(CsvConversionTest, AnInputThatCannotBeReadIsAnErrorNamingItsCause)
{
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ needs that; a failed assertion leaves only this function,
        // and the loop goes on.
        void (*make)(const fs::path& input);
        const wchar_t* cause;
    };
    // Opening a FIFO for reading normally waits for a writer, so the file type has to be checked
    // before the open or this case would hang.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, L"(no such file)"},
        {"a FIFO", [](const fs::path& input) { ASSERT_EQ(mkfifo(input.c_str(), 0600), 0); }, L"(not a regular file)"},
        {"a folder", [](const fs::path& input) { fs::create_directory(input); }, L"(not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the FIFO or folder of the case before; a path that does not exist is no error
        // here.
        fs::remove_all(Input());
        c.make(Input());
        const app::CsvConversion conversion = Convert(Input());
        EXPECT_EQ(conversion.result_, app::CsvConversionResult::kInputUnreadable);
        EXPECT_TRUE(conversion.errorText_.starts_with(L"E10203 ")) << conversion.errorText_;
        EXPECT_TRUE(conversion.errorText_.ends_with(c.cause)) << conversion.errorText_;
        EXPECT_FALSE(Written("M7_0815.defaultm7"));
    }
}

} // namespace
