#include "zkx/scope/scope_data_export.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/user_locale.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string Utf16LeToAscii(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    return text;
}

// Two used channels of three, the middle one unused.
class ScopeExportTest : public ::testing::Test {
protected:
    ScopeExportTest()
    {
        data.SetInvalidID(-1);
        data.SetChannelID(0, 1);
        data.SetChannelID(2, 3);
        data.SetChannelInfo(0, {L"Speed", L"rpm", 0, L"", {}, 1.0, 0.0});
        data.SetChannelInfo(2, {L"Torque", L"", 0, L"", {}, 1.0, 0.0});
    }

    void Add(std::int64_t stamp, double first, double second)
    {
        std::array<double, 2> values{first, second};
        ASSERT_TRUE(raw.AddSampleAt(values, stamp));
    }

    std::string Export(const std::wstring& separator)
    {
        data.UpdatePlotPoints();
        const std::filesystem::path path = folder.Path() / "export.csv";
        const zkx::ScopeExportResult result =
            zkx::WriteScopeDataExport(path.wstring(), data, separator, L"start", L"note", L"Timestamp");
        EXPECT_TRUE(result.Ok()) << result.systemError;
        return zktest::ReadBytes(path);
    }

    zktest::TempFolder folder{"scope-export"};
    zk::ScopeRawData raw{4096 * 2 + 10, 3, true};
    zkx::ScopeData data{raw};
};

// Times and values as "%f" writes them in the "C" locale: six decimals,
// rounded, float noise gone; the heading lines end with CR LF, the rows with
// a line feed alone.
TEST_F(ScopeExportTest, RowsAreWrittenAsPercentF)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Row {
        std::int64_t ticks;  // after the first sample
        double value;
        const char* text;  // the time, the value and its negation
    };
    const Row rows[] = {
        {0, static_cast<double>(11.9f), "0.000000\t11.900000\t-11.900000"},
        {12'345'678, 1.23456789, "1.234568\t1.234568\t-1.234568"},
        {24'691'356, 4e-7, "2.469136\t0.000000\t-0.000000"},
        {37'037'034, 1e22, "3.703703\t10000000000000000000000.000000\t-10000000000000000000000.000000"},
        {49'382'712, 0.1 + 0.2, "4.938271\t0.300000\t-0.300000"},
        {61'728'390, infinity, "6.172839\tinf\t-inf"},
        {74'074'068, -2.5, "7.407407\t-2.500000\t2.500000"},
        {-1, 2.0, "0.000000\t2.000000\t-2.000000"},  // a stamp that steps back
    };
    const std::int64_t start = 133'000'000'000'000'000;
    for (const Row& row : rows)
        Add(start + row.ticks, row.value, -row.value);

    const std::string text = Utf16LeToAscii(Export(L"\t"));
    std::string expected = "start\tnote\r\nTimestamp\tSpeed [rpm]\tTorque\r\n";
    for (const Row& row : rows)
        expected += std::string(row.text) + "\n";
    EXPECT_EQ(text, expected);
}

// More rows than one block, written with a comma separator while the user's
// locale writes decimal commas: the bytes do not change.
TEST_F(ScopeExportTest, ACommaLocaleChangesNoByte)
{
    for (std::int64_t i = 0; i < 4096 + 7; ++i)
        Add(i * 3, 0.5 + static_cast<double>(i), 1.5e-3);
    const std::string plain = Export(L",");
    const std::string text = Utf16LeToAscii(plain);
    EXPECT_NE(text.find("\n0.000001,4.500000,0.001500\n"), std::string::npos);
    EXPECT_NE(text.find("\n0.001231,4102.500000,0.001500\n"), std::string::npos);
    ASSERT_EQ(text.substr(text.size() - 1), "\n");
    ZK_USE_GERMAN_LOCALE(german);
    EXPECT_EQ(Export(L","), plain);
}

TEST_F(ScopeExportTest, AFolderThatDoesNotExistIsReported)
{
    Add(0, 1.0, 2.0);
    data.UpdatePlotPoints();
    const zkx::ScopeExportResult result = zkx::WriteScopeDataExport(
        (folder.Path() / "missing" / "x.csv").wstring(), data, L",", L"", L"", L"Timestamp");
    EXPECT_EQ(result.code, zkx::ScopeExportCode::kCannotCreate);
    EXPECT_EQ(result.systemError, ENOENT);
}

TEST_F(ScopeExportTest, TheInMemoryTextHasTheSameRows)
{
    Add(0, 1.0, 2.0);
    Add(12, 0.25, -3.0);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetCsvText(L";", L"\""), L"0.000000;1.000000;2.000000\n0.000001;0.250000;-3.000000\n");
}

} // namespace
